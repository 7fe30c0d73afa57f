// The Capablanca family on 10 x 8: chess with an Archbishop (bishop and
// knight) and a Chancellor (rook and knight). Gothic and Embassy chess are
// Capablanca chess with other start positions.

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb128_t;

game_t* create_capablanca(const char*) {
  auto* game = new_variant_game<B>(10, 8);
  movement_t words[std::size(chess_texts)];
  parse_texts(game, chess_texts, words);
  add_pieces(game, words, chess_officers(capablanca_values), capablanca_pieces(825, 875),
             chess_king_piece(), chess_pawn_piece("QACRBN"));
  add_pawn_double_step(game, words[chess_pawn_double]);
  add_castling_wings(game, {5, 8, 9}, {5, 2, 0}, 70);
  set_variant_texts(game, "rnabqkbcnr/pppppppppp/10/10/10/10/PPPPPPPPPP/RNABQKBCNR w KQkq -",
                    nullptr, "Capablanca chess");
  finalise_variant(game);
  return game;
}

// The castling stays Capablanca's: the king starts on f1 here too.
game_t* create_gothic(const char* name) {
  game_t* game = create_capablanca(name);
  if (!game) return nullptr;
  replace_text(game->start_fen, "rnbqckabnr/pppppppppp/10/10/10/10/PPPPPPPPPP/RNBQCKABNR w KQkq -");
  replace_text(game->variant_name, "Capablanca chess (Gothic)");
  return game;
}

// The king starts on e1; its castling moves join Capablanca's entries
// after finalisation.
game_t* create_embassy(const char* name) {
  game_t* game = create_capablanca(name);
  if (!game) return nullptr;
  replace_text(game->start_fen, "rnbqkcabnr/pppppppppp/10/10/10/10/PPPPPPPPPP/RNBQKCABNR w KQkq -");
  replace_text(game->xboard_pieces,
               "(PNBRQ..AC............Kpnbrq..ac............k) 10x8+0_capablanca");
  replace_text(game->variant_name, "Capablanca chess (Embassy)");
  add_castling_wings(game, {4, 1, 0}, {4, 7, 9}, 70);
  return game;
}
