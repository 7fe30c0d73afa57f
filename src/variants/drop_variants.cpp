// Chess variants whose pieces enter the board from a hand: Crazyhouse and
// Chessgi (captured pieces change sides and may be dropped back) and
// Seirawan chess (two extra pieces in hand that enter by gating).

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb64_t;

namespace {

const char* const drop_chess_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [-] w KQkq - 0 1";

// A new 8 x 8 game with the chess texts parsed and the given pieces added,
// pawn double step and chess castling.
template <typename... Tables>
game_template_t<B>* build_chess_like(const Tables&... pieces) {
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(chess_texts)];
  parse_texts(game, chess_texts, words);
  add_pieces(game, words, pieces...);
  add_pawn_double_step(game, words[chess_pawn_double]);
  add_chess_castling(game);
  return game;
}

}  // namespace

// A promoted piece is a type of its own ("Q~" and the like) whose hand type
// is the pawn, so it returns to a hand as a pawn.
game_t* create_crazyhouse(const char*) {
  const uint32_t knight = text_bit(chess_knight), bishop = text_bit(chess_diagonal),
                 rook = text_bit(chess_orthogonal);
  game_template_t<B>* game = build_chess_like(
      chess_officers({162, 162, 225, 337}), chess_king_piece(),
      chess_pawn_piece("Q~R~B~N~", rank_bit(8), rank_bit(1), pf_set_ep | pf_take_ep, 75),
      plain_piece("Knight", "N~,n~", "N~", knight, 187),
      plain_piece("Bishop", "B~,b~", "B~", bishop, 187),
      plain_piece("Rook", "R~,r~", "R~", rook, 250),
      plain_piece("Queen", "Q~,q~", "Q~", rook | bishop, 362));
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
  game_template_t<B>* game =
      build_chess_like(chess_officers(chess_values), chess_king_piece(), chess_pawn_piece("QRBN"));
  set_variant_texts(game, drop_chess_fen, "(PNBRQKpnbrqk) 8x8+6_crazyhouse", "Chessgi");
  game->set_rule_flags(rf_allow_drop | rf_keep_capture);
  finalise_variant(game);
  return game;
}

// The Hawk and the Elephant wait in hand and enter the board on the square
// a back-rank piece leaves on its first move. The castling field names
// every back-rank file, so that all back-rank pieces start unmoved.
game_t* create_seirawan(const char*) {
  const uint32_t knight = text_bit(chess_knight);
  game_template_t<B>* game = build_chess_like(
      chess_officers(chess_values),
      plain_piece("Hawk", "H,h", "H", knight | text_bit(chess_diagonal), 825),
      plain_piece("Elephant", "E,e", "E", knight | text_bit(chess_orthogonal), 875),
      chess_king_piece(), chess_pawn_piece("QHERBN"));
  set_variant_texts(game, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KGFDCBQkgfdcbq - 0 1",
                    nullptr, "Seirawan");
  game->set_rule_flags(rf_gate_drop);
  finalise_variant(game);
  return game;
}
