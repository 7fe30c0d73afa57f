// Chess variants whose pieces enter the board from a hand: Crazyhouse and
// Chessgi (captured pieces change sides and may be dropped back) and
// Seirawan chess (two extra pieces in hand that enter by gating).

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb64_t;

namespace {

enum { diagonal, orthogonal, knight, king, pawn_step, pawn_capture, pawn_double };
const char* const chess_texts[] = {"slide (A,D)", "slide (H,V)", "leap (1,2)",
                                   "leap (1,0)|(1,1)", "step N", "step NE, NW", "step 2N"};

const char* const drop_chess_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [-] w KQkq - 0 1";

// A new 8 x 8 game with the chess texts parsed and the given pieces added,
// pawn double step and chess castling.
template <size_t P>
game_template_t<B>* build_chess_like(const piece_def_t (&pieces)[P]) {
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(chess_texts)];
  parse_texts(game, chess_texts, words);
  add_pieces(game, words, pieces);
  const B zones[2] = {rank_zone<B>(rank_bit(2)), rank_zone<B>(rank_bit(7))};
  game->piece_table.set_special_move_by_symbol("P", zones, words[pawn_double]);
  add_chess_castling(game);
  return game;
}

}  // namespace

// A promoted piece is a type of its own ("Q~" and the like) whose hand type
// is the pawn, so it returns to a hand as a pawn.
game_t* create_crazyhouse(const char*) {
  const piece_def_t pieces[] = {
      {"Knight", "N,n", "N", text_bit(knight), 0, 0, "", 0, 0, 162},
      {"Bishop", "B,b", "B", text_bit(diagonal), 0, 0, "", 0, 0, 162},
      {"Rook", "R,r", "R", text_bit(orthogonal), 0, 0, "", 0, 0, 225},
      {"Queen", "Q,q", "Q", text_bit(orthogonal) | text_bit(diagonal), 0, 0, "", 0, 0, 337},
      {"King", "K,k", "K", text_bit(king), 0, pf_royal, "", 0, 0, 0},
      {"Pawn", "P,p", " ", text_bit(pawn_step), text_bit(pawn_capture), pf_set_ep | pf_take_ep,
       "Q~R~B~N~", rank_bit(8), rank_bit(1), 75},
      {"Knight", "N~,n~", "N~", text_bit(knight), 0, 0, "", 0, 0, 187},
      {"Bishop", "B~,b~", "B~", text_bit(diagonal), 0, 0, "", 0, 0, 187},
      {"Rook", "R~,r~", "R~", text_bit(orthogonal), 0, 0, "", 0, 0, 250},
      {"Queen", "Q~,q~", "Q~", text_bit(orthogonal) | text_bit(diagonal), 0, 0, "", 0, 0, 362},
  };
  game_template_t<B>* game = build_chess_like(pieces);
  set_variant_texts(game, drop_chess_fen, nullptr, "Crazyhouse");
  game->set_rule_flags(rf_allow_drop | rf_keep_capture);
  finalise_variant(game);

  // Finalisation took from each side's pawn drop zone the rank where its
  // pawns cannot move; the common part keeps pawn drops off both last ranks.
  piece_table_t<B>& table = game->piece_table;
  for (int t = 0; t < table.count; t++)
    table.drop_zone[0][t] = table.drop_zone[1][t] = table.drop_zone[0][t] & table.drop_zone[1][t];
  return game;
}

// Chess with drops: a pawn may be dropped on its own first rank, and a
// captured promoted piece goes to the hand as what it is.
game_t* create_chessgi(const char*) {
  const piece_def_t pieces[] = {
      {"Knight", "N,n", "N", text_bit(knight), 0, 0, "", 0, 0, 325},
      {"Bishop", "B,b", "B", text_bit(diagonal), 0, 0, "", 0, 0, 325},
      {"Rook", "R,r", "R", text_bit(orthogonal), 0, 0, "", 0, 0, 500},
      {"Queen", "Q,q", "Q", text_bit(orthogonal) | text_bit(diagonal), 0, 0, "", 0, 0, 975},
      {"King", "K,k", "K", text_bit(king), 0, pf_royal, "", 0, 0, 0},
      {"Pawn", "P,p", " ", text_bit(pawn_step), text_bit(pawn_capture), pf_set_ep | pf_take_ep,
       "QRBN", rank_bit(8), rank_bit(1), 100},
  };
  game_template_t<B>* game = build_chess_like(pieces);
  set_variant_texts(game, drop_chess_fen, "(PNBRQKpnbrqk) 8x8+6_crazyhouse", "Chessgi");
  game->set_rule_flags(rf_allow_drop | rf_keep_capture);
  finalise_variant(game);
  return game;
}

// The Hawk and the Elephant wait in hand and enter the board on the square
// a back-rank piece leaves on its first move. The castling field names
// every back-rank file, so that all back-rank pieces start unmoved.
game_t* create_seirawan(const char*) {
  const piece_def_t pieces[] = {
      {"Knight", "N,n", "N", text_bit(knight), 0, 0, "", 0, 0, 325},
      {"Bishop", "B,b", "B", text_bit(diagonal), 0, 0, "", 0, 0, 325},
      {"Rook", "R,r", "R", text_bit(orthogonal), 0, 0, "", 0, 0, 500},
      {"Queen", "Q,q", "Q", text_bit(orthogonal) | text_bit(diagonal), 0, 0, "", 0, 0, 975},
      {"Hawk", "H,h", "H", text_bit(knight) | text_bit(diagonal), 0, 0, "", 0, 0, 825},
      {"Elephant", "E,e", "E", text_bit(knight) | text_bit(orthogonal), 0, 0, "", 0, 0, 875},
      {"King", "K,k", "K", text_bit(king), 0, pf_royal, "", 0, 0, 0},
      {"Pawn", "P,p", " ", text_bit(pawn_step), text_bit(pawn_capture), pf_set_ep | pf_take_ep,
       "QHERBN", rank_bit(8), rank_bit(1), 100},
  };
  game_template_t<B>* game = build_chess_like(pieces);
  set_variant_texts(game, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KGFDCBQkgfdcbq - 0 1",
                    nullptr, "Seirawan");
  game->set_rule_flags(rf_gate_drop);
  finalise_variant(game);
  return game;
}
