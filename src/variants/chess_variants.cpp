// Chess and its close relatives on boards of at most 64 squares: chess,
// Pocket Knight, Knightmate, Berolina, King of the hill, Los Alamos,
// Gardner minichess, Super Chess and Spartan chess.

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb64_t;

namespace {

const char* const chess_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Chess with the king's flags given: chess and King of the hill differ
// only there and in what follows the pieces.
game_template_t<B>* build_chess(piece_flags_t king_flags) {
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(chess_texts)];
  parse_texts(game, chess_texts, words);
  add_pieces(game, words, chess_officers(chess_values), chess_king_piece(0, king_flags),
             chess_pawn_piece("QRBN"));
  add_pawn_double_step(game, words[chess_pawn_double]);
  add_chess_castling(game);
  return game;
}

}  // namespace

game_t* create_chess(const char*) {
  game_template_t<B>* game = build_chess(pf_royal);
  set_variant_texts(game, chess_fen, nullptr, "Chess");
  finalise_variant(game);
  return game;
}

// Chess with a knight in each hand. The drop rule is switched on after
// finalisation, so everything finalisation derives stays as in chess.
game_t* create_pocketknight(const char* name) {
  game_t* game = create_chess(name);
  if (!game) return nullptr;
  replace_text(game->start_fen, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [Nn] w KQkq -");
  replace_text(game->xboard_pieces, "(PNBRQKpnbrqk) 8x8+2_bughouse");
  replace_text(game->variant_name, "Pocket Knight Chess");
  game->set_rule_flags(rf_allow_drop);
  return game;
}

game_t* create_knightmate(const char*) {
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(chess_texts)];
  parse_texts(game, chess_texts, words);
  add_pieces(game, words, plain_piece("Man", "M,m", "M", text_bit(chess_king), 300),
             plain_piece("Bishop", "B,b", "B", text_bit(chess_diagonal), 325),
             plain_piece("Rook", "R,r", "R", text_bit(chess_orthogonal), 450),
             plain_piece("Queen", "Q,q", "Q", text_bit(chess_orthogonal) | text_bit(chess_diagonal),
                         975),
             king_piece(text_bit(chess_knight)),
             chess_pawn_piece("QRBM"));
  add_pawn_double_step(game, words[chess_pawn_double]);
  add_chess_castling(game);
  set_variant_texts(game, "rmbqkbmr/pppppppp/8/8/8/8/PPPPPPPP/RMBQKBMR w KQkq - 0 1", nullptr,
                    "Knightmate");
  finalise_variant(game);
  return game;
}

// Pawns move diagonally forward and capture straight ahead: the pawn texts
// trade places.
game_t* create_berolina(const char*) {
  const char* const texts[] = {"slide (A,D)", "slide (H,V)", "leap (1,2)", "leap (1,0)|(1,1)",
                               "step NE, NW", "step N", "step 2NE, 2NW"};
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  add_pieces(game, words, chess_officers(chess_values), chess_king_piece(),
             chess_pawn_piece("QRBN"));
  add_pawn_double_step(game, words[chess_pawn_double]);
  add_chess_castling(game);
  set_variant_texts(game, chess_fen, nullptr, "Berolina Chess");
  finalise_variant(game);
  return game;
}

// A king that reaches one of the four centre squares wins.
game_t* create_kingofthehill(const char*) {
  game_template_t<B>* game = build_chess(pf_royal | pf_capture_flag);
  const B hill = square_set<B>(27) | square_set<B>(28) | square_set<B>(35) | square_set<B>(36);
  game->board.flag[0] |= hill;
  game->board.flag[1] |= hill;
  game->set_rule_flags(rf_capture_any_flag);
  set_variant_texts(game, chess_fen, "(PNBRQKpnbrqk) 8x8+0_fairy", "King of the hill");
  finalise_variant(game);
  return game;
}

// Chess without bishops on 6 x 6: no double step, no en passant, no castling.
game_t* create_losalamos(const char*) {
  auto* game = new_variant_game<B>(6, 6);
  movement_t words[std::size(chess_texts)];
  parse_texts(game, chess_texts, words, chess_pawn_double);
  add_pieces(game, words, plain_piece("Knight", "N,n", "N", text_bit(chess_knight), 575),
             plain_piece("Rook", "R,r", "R", text_bit(chess_orthogonal), 650),
             plain_piece("Queen", "Q,q", "Q", text_bit(chess_diagonal) | text_bit(chess_orthogonal),
                         1220),
             chess_king_piece(), chess_pawn_piece("QRN", rank_bit(6), rank_bit(1), 0));
  set_variant_texts(game, "rnqknr/pppppp/6/6/PPPPPP/RNQKNR w - -",
                    "(PN.RQ................Kpn.rq................k) 6x6+0_fairy",
                    "Los Alamos chess");
  finalise_variant(game);
  return game;
}

// Gardner's 5 x 5 minichess.
game_t* create_micro(const char*) {
  auto* game = new_variant_game<B>(5, 5);
  movement_t words[std::size(chess_texts)];
  parse_texts(game, chess_texts, words, chess_pawn_double);
  add_pieces(game, words, chess_officers(chess_values), chess_king_piece(),
             chess_pawn_piece("QRBN", rank_bit(5), rank_bit(1), 0));
  set_variant_texts(game, "kqbnr/ppppp/5/PPPPP/KQBNR w - -", "(PNBRQKpnbrqk) 5x5+0_fairy",
                    "Gardner minichess");
  finalise_variant(game);
  return game;
}

// Chess whose pawns may also promote to four compound pieces, each kind
// limited to the count a side starts with.
game_t* create_super(const char*) {
  // The chess texts with the Veteran's before the pawn's.
  enum { veteran = chess_pawn_step, pawn_step, pawn_capture, pawn_double };
  const char* const texts[] = {"slide (A,D)",      "slide (H,V)", "leap (1,2)",
                               "leap (1,0)|(1,1)", "leap (1,0)|(1,1)|(1,2)",
                               "step N",           "step NE, NW", "step 2N"};
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  const uint32_t knight = text_bit(chess_knight), rook = text_bit(chess_orthogonal),
                 bishop = text_bit(chess_diagonal);
  add_pieces(game, words, chess_officers(chess_values),
             plain_piece("Empress", "E,e", "E", knight | rook, 900),
             plain_piece("Princess", "S,s", "S", knight | bishop, 875),
             plain_piece("Amazon", "A,a", "A", rook | bishop | knight, 1225),
             plain_piece("Veteran", "V,v", "V", text_bit(veteran), 750), chess_king_piece(),
             pawn_piece(text_bit(pawn_step), text_bit(pawn_capture), pf_set_ep | pf_take_ep,
                        "QRBNAESV", rank_bit(8), rank_bit(1)));
  add_pawn_double_step(game, words[pawn_double]);
  add_chess_castling(game);
  const piece_limit_t limits[] = {{"Q", 1}, {"A", 1}, {"E", 1}, {"S", 1},
                                  {"V", 1}, {"R", 2}, {"N", 2}, {"B", 2}};
  set_piece_limits(game, limits);
  set_variant_texts(game, chess_fen,
                    "(PNBRQ..SE.......V.AKpnbrq..se.......v.ak) 8x8+9_fairy", "Super Chess");
  finalise_variant(game);
  return game;
}

// White's chess army against the Spartans, who have two kings and
// Hoplites that move diagonally and capture straight ahead.
game_t* create_spartan(const char*) {
  // The chess texts, then the Spartans'.
  enum {
    ferz = chess_pawn_double + 1, lieutenant_move, lieutenant_capture, captain, hoplite_move,
    hoplite_capture, alfil
  };
  const char* const texts[] = {
      "slide (A,D)", "slide (H,V)", "leap (1,2)", "leap (1,0)|(1,1)", "step N", "step NE, NW",
      "step 2N", "leap (1,1)",
      "aleap (-1,0)|(1,0)|(1,1)|(-1,1)|(1,-1)|(-1,-1)|(2,2)|(-2,2)|(2,-2)|(-2,-2)",
      "leap (1,1)|(2,2)", "leap (1,0)|(2,0)", "step NE,NW", "step N", "leap (2,2)"};
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  add_pieces(game, words, chess_officers(chess_values), chess_king_piece(475),
             plain_piece("General", "G,g", "G", text_bit(ferz) | text_bit(chess_orthogonal), 725),
             plain_piece("Warlord", "W,w", "W", text_bit(chess_knight) | text_bit(chess_diagonal),
                         825),
             piece_def_t{"Lieutenant", "L,l", "L", text_bit(lieutenant_move),
                         text_bit(lieutenant_capture), 0, "", 0, 0, 300},
             plain_piece("Captain", "C,c", "C", text_bit(captain), 300),
             chess_pawn_piece("QRBN", rank_bit(8), rank_bit(1), 0),
             piece_def_t{"Hoplite", "H,h", " ", text_bit(hoplite_move), text_bit(hoplite_capture),
                         0, "KGWLC", rank_bit(8), rank_bit(1), 100});
  game->piece_table.set_special_move("P", rank_zone<B>(rank_bit(2)), words[chess_pawn_double]);
  game->piece_table.set_special_move("h", rank_zone<B>(rank_bit(7)),
                                     words[alfil] | words[hoplite_move]);
  game->set_royal_limit(1, 2);
  game->add_castling(0, 4, 6, 7);
  game->add_castling(0, 4, 2, 0);
  game->set_rule_flags(rf_duplecheck);
  set_variant_texts(game, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ -", nullptr,
                    "Spartan chess");
  finalise_variant(game);
  return game;
}
