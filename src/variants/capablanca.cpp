// The Capablanca family on 10 x 8: chess with an Archbishop (bishop and
// knight) and a Chancellor (rook and knight). Gothic and Embassy chess are
// Capablanca chess with other start positions.

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb128_t;

game_t* create_capablanca(const char*) {
  enum { diagonal, orthogonal, knight, king, pawn_step, pawn_capture, pawn_double };
  const char* const texts[] = {"slide (A,D)", "slide (H,V)", "leap (1,2)", "leap (1,0)|(1,1)",
                               "step N",      "step NE, NW", "step 2N"};
  auto* game = new_variant_game<B>(10, 8);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  const piece_def_t pieces[] = {
      {"Knight", "N,n", "N", text_bit(knight), 0, 0, "", 0, 0, 275},
      {"Bishop", "B,b", "B", text_bit(diagonal), 0, 0, "", 0, 0, 350},
      {"Rook", "R,r", "R", text_bit(orthogonal), 0, 0, "", 0, 0, 475},
      {"Queen", "Q,q", "Q", text_bit(orthogonal) | text_bit(diagonal), 0, 0, "", 0, 0, 950},
      {"Archbishop", "A,a", "A", text_bit(knight) | text_bit(diagonal), 0, 0, "", 0, 0, 825},
      {"Chancellor", "C,c", "C", text_bit(knight) | text_bit(orthogonal), 0, 0, "", 0, 0, 875},
      {"King", "K,k", "K", text_bit(king), 0, pf_royal, "", 0, 0, 0},
      {"Pawn", "P,p", " ", text_bit(pawn_step), text_bit(pawn_capture), pf_set_ep | pf_take_ep,
       "QACRBN", rank_bit(8), rank_bit(1), 100},
  };
  add_pieces(game, words, pieces);
  const B zones[2] = {rank_zone<B>(rank_bit(2)), rank_zone<B>(rank_bit(7))};
  game->piece_table.set_special_move_by_symbol("P", zones, words[pawn_double]);
  game->add_castling(0, 5, 8, 9);
  game->add_castling(0, 5, 2, 0);
  game->add_castling(1, 75, 78, 79);
  game->add_castling(1, 75, 72, 70);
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
  game->add_castling(0, 4, 1, 0);
  game->add_castling(0, 4, 7, 9);
  game->add_castling(1, 74, 71, 70);
  game->add_castling(1, 74, 77, 79);
  return game;
}
