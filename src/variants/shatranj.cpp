// The old chess family, with short-moving queens and bishops: shatranj,
// makruk, Ai-Wok, ASEAN chess, sittuyin and shatar. None has castling or
// a pawn double step.

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb64_t;

namespace {

const char* const silver_text = "aleap (0,1)|(1,1)|(1,-1)|(-1,-1)|(-1,1)";

}  // namespace

// Stalemating the opponent or baring its king wins.
game_t* create_shatranj(const char*) {
  enum { alfil, orthogonal, knight, king, ferz, pawn_step, pawn_capture };
  const char* const texts[] = {"leap (2,2)",  "slide (H,V)", "leap (1,2)", "leap (1,0)|(1,1)",
                               "leap (1,1)",  "step N",      "step NE, NW"};
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  const piece_def_t pieces[] = {
      plain_piece("Knight", "N,n", "N", text_bit(knight), 400),
      plain_piece("Bishop", "B,b", "B", text_bit(alfil), 100),
      plain_piece("Rook", "R,r", "R", text_bit(orthogonal), 800),
      plain_piece("Queen", "Q,q", "Q", text_bit(ferz), 200),
      king_piece(text_bit(king)),
      pawn_piece(text_bit(pawn_step), text_bit(pawn_capture), 0, "Q", rank_bit(8), rank_bit(1)),
  };
  add_pieces(game, words, pieces);
  set_result(game, result_stalemate, -16000);
  set_result(game, result_loneking, -16000);
  game->set_rule_flags(rf_bare_rule);
  set_variant_texts(game, "rnbkqbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKQBNR w 0 1", nullptr,
                    "Shatranj");
  finalise_variant(game);
  return game;
}

namespace {

// The makruk texts; the queen's square holds a piece whose own text comes
// third.
enum { makruk_orthogonal, makruk_knight, makruk_queen, makruk_king, makruk_silver,
       makruk_pawn_step, makruk_pawn_capture };

// The makruk texts with the Met's ferz move on the queen's place, which
// ASEAN chess and sittuyin use too.
const char* const makruk_texts[] = {"slide (H,V)", "leap (1,2)", "leap (1,1)", "leap (1,0)|(1,1)",
                                    silver_text,   "step N",     "step NE, NW"};

// The King and the pawn over the makruk texts.
constexpr piece_def_t makruk_king_piece = king_piece(text_bit(makruk_king));
constexpr piece_def_t makruk_pawn_piece(piece_flags_t flags, const char* choices,
                                        uint32_t zone_white, uint32_t zone_black, int value) {
  return pawn_piece(text_bit(makruk_pawn_step), text_bit(makruk_pawn_capture), flags, choices,
                    zone_white, zone_black, value);
}

// Makruk and Ai-Wok differ in the piece on the queen's square; pawns
// promote on the sixth rank, and always do.
game_t* build_makruk(const char* queen_text, const piece_def_t& queen, const char* promotion,
                     const char* fen, const char* xboard, const char* name) {
  const char* const texts[] = {"slide (H,V)", "leap (1,2)", queen_text, "leap (1,0)|(1,1)",
                               silver_text,   "step N",     "step NE, NW"};
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  const piece_def_t pieces[] = {
      plain_piece("Knight", "N,n", "N", text_bit(makruk_knight), 325),
      plain_piece("Silver general", "S,s", "S", text_bit(makruk_silver), 275),
      queen,
      plain_piece("Rook", "R,r", "R", text_bit(makruk_orthogonal), 500),
      makruk_king_piece,
      makruk_pawn_piece(0, promotion, rank_bit(6), rank_bit(3), 80),
  };
  add_pieces(game, words, pieces);
  set_variant_texts(game, fen, xboard, name);
  finalise_variant(game);
  clear_optional_zones(game);
  return game;
}

}  // namespace

game_t* create_makruk(const char*) {
  const piece_def_t met = plain_piece("Met", "M,m", "M", text_bit(makruk_queen), 150);
  return build_makruk("leap (1,1)", met, "M", "rnsmksnr/8/pppppppp/8/8/PPPPPPPP/8/RNSKMSNR w - -",
                      nullptr, "Makruk");
}

// The Ai-Wok moves as rook, ferz and knight together.
game_t* create_ai_wok(const char*) {
  const piece_def_t ai_wok = {"Ai-Wok", "A,a", "A",
                              text_bit(makruk_queen) | text_bit(makruk_orthogonal), 0, 0, "", 0,
                              0, 1050};
  return build_makruk("leap (1,1)|(1,2)", ai_wok, "A",
                      "rnsaksnr/8/pppppppp/8/8/PPPPPPPP/8/RNSKASNR w - -",
                      "(PN.R...A..SKpn.r...a..sk) 8x8+0_makruk", "Ai-Wok");
}

// Makruk pieces under chess names; pawns promote on the last rank.
game_t* create_asean(const char*) {
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(makruk_texts)];
  parse_texts(game, makruk_texts, words);
  const piece_def_t pieces[] = {
      plain_piece("Knight", "N,n", "N", text_bit(makruk_knight), 325),
      plain_piece("Bishop", "B,b", "B", text_bit(makruk_silver), 275),
      plain_piece("Queen", "Q,q", "Q", text_bit(makruk_queen), 150),
      plain_piece("Rook", "R,r", "R", text_bit(makruk_orthogonal), 500),
      makruk_king_piece,
      makruk_pawn_piece(0, "QRBN", rank_bit(8), rank_bit(1), 80),
  };
  add_pieces(game, words, pieces);
  set_variant_texts(game, "rnbqkbnr/8/pppppppp/8/8/PPPPPPPP/8/RNBQKBNR  w - -", nullptr, "ASEAN");
  finalise_variant(game);
  return game;
}

// Burmese chess: the pieces start in hand and are dropped onto the own
// three ranks before anything else moves; a pawn promotes to the ferz on
// the long diagonals of the far half, in place and only while its side
// has no ferz, and the last pawn may promote anywhere.
game_t* create_sittuyin(const char*) {
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(makruk_texts)];
  parse_texts(game, makruk_texts, words);
  const piece_def_t pieces[] = {
      plain_piece("Knight", "N,n", "N", text_bit(makruk_knight), 325),
      plain_piece("Silver general", "S,s", "S", text_bit(makruk_silver), 275),
      plain_piece("Ferz", "F,f", "F", text_bit(makruk_queen), 100),
      plain_piece("Rook", "R,r", "R", text_bit(makruk_orthogonal), 500),
      makruk_king_piece,
      makruk_pawn_piece(pf_last_promotes_anywhere, "F", 0, 0, 55),
  };
  add_pieces(game, words, pieces);

  using G = board_geometry_t<B>;
  piece_table_t<B>& table = game->piece_table;
  const int pawn = 5;
  const B long_diagonals = G::diagonal_mask[7] | G::anti_diagonal_mask[7];
  table.promotion_rules[pawn][0].zone[0] = long_diagonals & G::board_north_half;
  table.promotion_rules[pawn][0].zone[1] = long_diagonals & G::board_south_half;

  game->set_rule_flags(rf_force_drop | rf_promote_here | rf_quiet_promotion | rf_promote_by_move);
  game->set_piece_limit("F", 0, 1);
  game->set_piece_limit("F", 1, 1);
  const int rook = 3;
  for (int t = 0; t < table.count; t++) {
    const bool is_rook = t == rook;
    table.drop_zone[0][t] = rank_zone<B>(is_rook ? rank_bit(1) : rank_bits(1, 3));
    table.drop_zone[1][t] = rank_zone<B>(is_rook ? rank_bit(8) : rank_bits(6, 8));
  }
  table.entry_zone[0][pawn] = table.entry_zone[1][pawn] = 0;
  set_variant_texts(game, "8/8/4pppp/pppp4/4PPPP/PPPP4/8/8[KFRRSSNNkfrrssnn] w - - 0 1",
                    "(PN.R.F....SKpn.r.f....sk) 8x8+6_bughouse", "Sittuyin");
  finalise_variant(game);

  // Promotion is never compulsory.
  for (int t = 0; t < table.count; t++)
    for (int side = 0; side < 2; side++)
      table.optional_zone[side][t] = table.promotion_zone[side][t];
  return game;
}

// Mongolian chess: checkmate counts only after a check by a rook, berse or
// knight, and the knight may not give mate.
game_t* create_shatar(const char*) {
  enum { diagonal, orthogonal, knight, king, ferz, pawn_step, pawn_capture };
  const char* const texts[] = {"slide (A,D)", "slide (H,V)", "leap (1,2)", "leap (1,0)|(1,1)",
                               "leap (1,1)",  "step N",      "step NE, NW"};
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  const piece_def_t pieces[] = {
      {"Knight", "N,n", "N", text_bit(knight), 0, pf_no_mate | pf_shak, "", 0, 0, 325},
      plain_piece("Bishop", "B,b", "B", text_bit(diagonal), 325),
      {"Rook", "R,r", "R", text_bit(orthogonal), 0, pf_shak, "", 0, 0, 500},
      {"Berse", "J,j", "J", text_bit(ferz) | text_bit(orthogonal), 0, pf_shak, "", 0, 0, 725},
      king_piece(text_bit(king)),
      pawn_piece(text_bit(pawn_step), text_bit(pawn_capture), 0, "J", rank_bit(8), rank_bit(1)),
  };
  add_pieces(game, words, pieces);
  game->set_rule_flags(rf_shak_rule);
  set_variant_texts(game, "rnbjkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBJKBNR w - - 0 1",
                    "(PNBR..........J......Kpnbr..........j......k) 8x8+0_fairy", "Shatar");
  finalise_variant(game);
  return game;
}
