#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

#include "game/finalise.h"
#include "game/move.h"
#include "game/movelist.h"
#include "game_fixture.h"
#include "game_width.h"
#include "movegen/legal.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

std::string error_text, xboard_text;

void capture_error(const char* format, ...) {
  char text[4096];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  error_text += text;
}

void capture_xboard(const char* format, ...) {
  char text[4096];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  xboard_text += text;
}

template <bitboard_width B>
test_game_ptr<B> started_game(const test_variant_options_t& options = {}) {
  test_game_ptr<B> game(create_test_variant<B>(options));
  game->hash_size = 4096;
  game->error_output = capture_error;
  game->xboard_output = capture_xboard;
  game->start_new_game();
  error_text.clear();
  xboard_text.clear();
  return game;
}

constexpr rule_flags_t drop_rules = rf_keep_capture | rf_allow_drop;

struct round_trip_case_t {
  rule_flags_t rules;
  std::vector<std::string> removed;
  bool castling;
  const char* fen;
};

// Positions whose FEN reads and writes back unchanged.
const round_trip_case_t round_trips[] = {
    {0, {}, true, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {0, {}, true, "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 0 12"},
    {0, {}, true, "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2"},
    {0, {}, true, "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1"},
    {0, {}, true, "4k3/8/8/8/8/8/8/4K3 b - - 57 80"},
    {0, {}, true, "1nbqkbn1/8/8/8/8/8/8/1NBQKBN1 w - - 0 1"},
    {0, {}, true, "4k3/8/8/8/8/8/8/4K3 w - - -56 3"},
    {drop_rules, {}, true, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[RRQpn] w KQkq - 0 1"},
    {drop_rules, {}, true, "4k3/8/8/8/8/8/8/4K3[-] b - - 3 40"},
    {0, {"a1", "h1", "a8", "h8", "d5"}, false,
     "*nbqkbn*/pppppppp/8/3*4/8/8/PPPPPPPP/*NBQKBN* w - 0 1"},
    {drop_rules, {"a8", "h1"}, false, "*nbqkbnr/8/8/8/8/8/8/RNBQKBN*[Pp] b - 0 9"},
    // A negative clock right after the one field written.
    {0, {"a1", "h1", "a8", "h8"}, false, "*nbqkbn*/pppppppp/8/8/8/8/PPPPPPPP/*NBQKBN* w - -56 9"},
};

TEST(FenTest, PositionsReadAndWriteBackUnchanged) {
  for (const round_trip_case_t& c : round_trips) {
    test_variant_options_t options;
    options.rules = c.rules;
    options.removed = c.removed;
    options.castling = c.castling;
    auto game = started_game<bb64_t>(options);
    game->setup_from_fen(c.fen, false);
    EXPECT_EQ(fen_of(*game), c.fen);
    EXPECT_EQ(error_text, "") << c.fen;
    // The keys are those of the placed pieces alone.
    EXPECT_EQ(game->board.key, game->board.piece_keys()) << c.fen;
    EXPECT_EQ(game->board.board_key, game->board.piece_keys()) << c.fen;
    EXPECT_EQ(game->repetition_count[game->board.key & 0xffff], 1) << c.fen;
  }
}

TEST(FenTest, ChessStartRebuildsCastlingAndUnmoved) {
  auto game = started_game<bb64_t>();
  const movegen_t<bb64_t>& m = game->movegen;
  EXPECT_EQ(m.castle_unmoved[0][0], squares_of<bb64_t>({"e1", "h1"}));
  EXPECT_EQ(m.castle_unmoved[1][0], squares_of<bb64_t>({"e1", "a1"}));
  EXPECT_EQ(m.castle_unmoved[0][1], squares_of<bb64_t>({"e8", "h8"}));
  EXPECT_EQ(m.castle_unmoved[1][1], squares_of<bb64_t>({"e8", "a8"}));
  EXPECT_EQ(m.castle_king_to[0][0], squares_of<bb64_t>({"g1"}));
  const bb64_t ranks_2_and_7 = board_geometry_t<bb64_t>::rank_mask[1] |
                               board_geometry_t<bb64_t>::rank_mask[6];
  EXPECT_EQ(game->board.unmoved,
            ranks_2_and_7 | squares_of<bb64_t>({"a1", "e1", "h1", "a8", "e8", "h8"}));
  EXPECT_EQ(game->board.side_to_move, 0);
  EXPECT_EQ(game->moves_played, 0);
  EXPECT_EQ(game->ply_offset, 0);
}

TEST(FenTest, KqFindsTheOutermostPartnerAndFileLettersNameIt) {
  auto game = started_game<bb64_t>();
  game->setup_from_fen("1r2k1r1/8/8/8/8/8/8/1R2K1R1 w KQkq - 0 1", false);
  EXPECT_EQ(game->movegen.castle_unmoved[0][0], squares_of<bb64_t>({"e1", "g1"}));
  EXPECT_EQ(game->movegen.castle_unmoved[1][0], squares_of<bb64_t>({"e1", "b1"}));
  EXPECT_EQ(fen_of(*game), "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w KQkq - 0 1");

  // File letters name the partner exactly: the rook on g1 is not a partner.
  game->setup_from_fen("1r2k1rr/8/8/8/8/8/8/1R2K1RR w Hh - 0 1", false);
  EXPECT_EQ(game->movegen.castle_unmoved[0][0], squares_of<bb64_t>({"e1", "h1"}));
  EXPECT_EQ(game->board.unmoved, squares_of<bb64_t>({"e1", "h1", "e8", "h8"}));
  EXPECT_EQ(fen_of(*game), "1r2k1rr/8/8/8/8/8/8/1R2K1RR w Kk - 0 1");

  // Only a piece of the partner type is a partner: not the king's own
  // file, a queen or an empty square; the castlings stay as they were.
  game->setup_from_fen("rnbqk3/8/8/8/8/8/8/3QK2R w KDBe - 0 1", false);
  EXPECT_EQ(game->movegen.castle_unmoved[0][1], squares_of<bb64_t>({"e8", "h8"}));
  EXPECT_EQ(game->movegen.castle_unmoved[1][0], squares_of<bb64_t>({"e1", "b1"}));
  EXPECT_EQ(fen_of(*game), "rnbqk3/8/8/8/8/8/8/3QK2R w K - 0 1");

  // Without a castling field every piece stays unmoved, but only a king
  // and partner on the squares of a castling entry keep a right (the
  // queen-side entry still names b1 from above).
  game->setup_from_fen("rrbnqnkb/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b 0 1", false);
  EXPECT_EQ(fen_of(*game), "rrbnqnkb/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b K - 0 1");
}

TEST(FenTest, GateDropLettersMarkBackRankPiecesUnmoved) {
  test_variant_options_t options;
  options.rules = rf_gate_drop;
  auto game = started_game<bb64_t>(options);
  game->setup_from_fen(
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[NNnn] w KGFDCBQkgfdcbq - 0 1", false);
  using G = board_geometry_t<bb64_t>;
  EXPECT_EQ(game->board.unmoved, G::rank_mask[0] | G::rank_mask[1] | G::rank_mask[6] | G::rank_mask[7]);
  EXPECT_EQ(game->board.holdings[test_knight][0], 2);
  EXPECT_EQ(game->board.holdings[test_knight][1], 2);
  // The writer names the gating rights that K and Q do not bring back.
  EXPECT_EQ(fen_of(*game),
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[NNnn] w KQBCDFGkqbcdfg - 0 1");
}

// Gating positions that write back unchanged and read back with the same
// unmoved pieces. Once the king has moved, the rooks keep their gating
// rights by their own file letters; an unmoved king whose rooks have moved
// keeps its letter.
const char* const gating_round_trips[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[NNnn] w KQBCDFGkqbcdfg - 0 1",
    "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R[NNnn] w KQBCDFkqbcdf - 4 3",
    "r1bqkbnr/pppppppp/2n5/8/8/8/PPPPPPPP/RNBQKBNR[Nn] w ABCDFGHkqcdfg - 0 1",
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[Nn] w BCDEFGkqbcdfg - 0 1",
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[Nn] b - - 0 1",
};

TEST(FenTest, GatingRightsSurviveARoundTrip) {
  using G = board_geometry_t<bb64_t>;
  test_variant_options_t options;
  options.rules = rf_gate_drop;
  auto game = started_game<bb64_t>(options);
  for (const char* fen : gating_round_trips) {
    game->setup_from_fen(fen, false);
    const bb64_t unmoved = game->board.unmoved;
    const std::string written = fen_of(*game);
    EXPECT_EQ(written, fen);
    game->setup_from_fen(written.c_str(), false);
    EXPECT_EQ(game->board.unmoved, unmoved) << fen;
  }
  // Without a castling piece every file letter names a back-rank square.
  options.castling = false;
  options.start_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[Nn] w ABCDEFGHbcdefg - 0 1";
  game = started_game<bb64_t>(options);
  EXPECT_EQ(game->board.unmoved & ~(G::rank_mask[1] | G::rank_mask[6]),
            G::rank_mask[0] | squares_of<bb64_t>({"b8", "c8", "d8", "e8", "f8", "g8"}));
  EXPECT_EQ(fen_of(*game), options.start_fen);
}

TEST(FenTest, NoCastleReadsPastTheRights) {
  auto game = started_game<bb64_t>();
  game->movegen.castle_unmoved[0][0] |= squares_of<bb64_t>({"d4"});
  game->setup_from_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true);
  // The castling entries are left alone and only pawns stay unmoved.
  EXPECT_EQ(game->movegen.castle_unmoved[0][0], squares_of<bb64_t>({"e1", "h1", "d4"}));
  using G = board_geometry_t<bb64_t>;
  EXPECT_EQ(game->board.unmoved, G::rank_mask[1] | G::rank_mask[6]);
}

TEST(FenTest, AbsentFieldsReadAsDefaults) {
  auto game = started_game<bb64_t>();
  // No side field: white to move, only pawns unmoved.
  game->setup_from_fen("4k3/4p3/8/8/8/8/8/R3K3", false);
  EXPECT_EQ(game->board.side_to_move, 0);
  EXPECT_EQ(game->board.unmoved, squares_of<bb64_t>({"e7"}));
  EXPECT_EQ(game->ply_offset, 0);
  // A digit after the side: no castling and en-passant fields, every piece
  // stays unmoved.
  game->setup_from_fen("4k3/4p3/8/8/8/8/8/R3K3 b 7 30", false);
  EXPECT_EQ(game->board.side_to_move, 1);
  EXPECT_EQ(game->board.unmoved, squares_of<bb64_t>({"e7", "e8", "a1", "e1"}));
  EXPECT_EQ(game->board.fifty, 7);
  EXPECT_EQ(game->ply_offset, 58);
  // An empty text is an empty board with white to move.
  game->setup_from_fen("", false);
  EXPECT_EQ(game->board.occupied(), 0u);
  EXPECT_EQ(fen_of(*game), "8/8/8/8/8/8/8/8 w - - 0 1");
  // A null text changes nothing.
  game->setup_from_fen("4k3/8/8/8/8/8/8/4K3 b - - 0 1", false);
  game->setup_from_fen(nullptr, false);
  EXPECT_EQ(fen_of(*game), "4k3/8/8/8/8/8/8/4K3 b - - 0 1");
}

TEST(FenTest, MoveNumberAndClock) {
  auto game = started_game<bb64_t>();
  game->setup_from_fen("4k3/8/8/8/8/8/8/4K3 w - - 0 0", false);
  EXPECT_EQ(game->ply_offset, 0);
  EXPECT_EQ(fen_of(*game), "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  // A clock of 128 or more is written as a negative number and read back.
  game->setup_from_fen("4k3/8/8/8/8/8/8/4K3 w - - 200 1", false);
  EXPECT_EQ(game->board.fifty, 200);
  EXPECT_EQ(fen_of(*game), "4k3/8/8/8/8/8/8/4K3 w - - -56 1");
  // Huge numbers neither overflow nor wrap the move number negative.
  game->setup_from_fen("4k3/8/8/8/8/8/8/4K3 w - - 99999999999999999999 99999999999999999999", false);
  EXPECT_GT(game->ply_offset, 0);
}

// Without castling and en-passant fields the clocks follow the side; a
// negative clock there is a clock too.
TEST(FenTest, NegativeClockRightAfterTheSide) {
  small_hash_t small;
  std::unique_ptr<game_t> game(create_variant_game("shogi"));
  ASSERT_TRUE(game);
  game->setup_from_fen("4k4/9/9/9/9/9/9/9/4K4[-] w 200 30", false);
  const std::string written = game->make_fen_string(nullptr);
  EXPECT_EQ(written, "4k4/9/9/9/9/9/9/9/4K4[-] w -56 30");
  game->setup_from_fen(written.c_str(), false);
  EXPECT_EQ(game->make_fen_string(nullptr), written);
}

// The writer names the victim when it does not stand next to the
// en-passant square, so that the text reads back as the position: a pawn
// of Omega that stepped three squares (the square is written by its name
// there, which is not its own cell), and a field that named its victim.
TEST(FenTest, EnPassantVictimAwayFromItsSquareIsWritten) {
  small_hash_t small;
  std::unique_ptr<game_t> omega(create_variant_game("omega"));
  ASSERT_TRUE(omega);
  omega->start_new_game();
  const move_t triple = omega->move_string_to_move("e3e6", nullptr);
  ASSERT_NE(triple, null_move);
  omega->make_move(triple);
  const std::string written = omega->make_fen_string(nullptr);
  EXPECT_NE(written.find(" b KQkq e4e6 0 1"), std::string::npos) << written;
  auto& wide = *as_width<bb128_t>(omega.get());
  const int victim = wide.board.ep_victim;
  omega->setup_from_fen(written.c_str(), false);
  EXPECT_EQ(omega->make_fen_string(nullptr), written);
  EXPECT_EQ(wide.board.ep_victim, victim);
  EXPECT_EQ(wide.board.ep, square_set<bb128_t>(bit_scan(wide.board.ep)));

  auto game = started_game<bb64_t>();
  game->setup_from_fen("4k3/8/8/3pP3/8/8/8/4K3 w - d1d5 0 1", false);
  EXPECT_EQ(fen_of(*game), "4k3/8/8/3pP3/8/8/8/4K3 w - d1d5 0 1");
  game->setup_from_fen(fen_of(*game).c_str(), false);
  EXPECT_EQ(error_text, "");
}

TEST(FenTest, EnPassantVictimDefaultsAndExplicit) {
  auto game = started_game<bb64_t>();
  // e3 with black to move: the victim is e4.
  game->setup_from_fen("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", false);
  EXPECT_EQ(game->board.ep, squares_of<bb64_t>({"e3"}));
  EXPECT_EQ(game->board.ep_victim, square_of<bb64_t>("e4"));
  // Four characters name the victim.
  game->setup_from_fen("4k3/8/8/3pp3/4P3/8/8/4K3 w - e6d5 0 1", false);
  EXPECT_EQ(game->board.ep, squares_of<bb64_t>({"e6"}));
  EXPECT_EQ(game->board.ep_victim, square_of<bb64_t>("d5"));
  // A victim square without a piece of the side that just moved grants
  // nothing.
  game->setup_from_fen("4k3/8/8/8/8/8/8/4K3 b - e3 0 1", false);
  EXPECT_EQ(game->board.ep, 0u);
  EXPECT_EQ(error_text, "");
}

TEST(FenTest, EnPassantOnARankAboveNine) {
  test_variant_options_t options;
  options.files = 10;
  options.ranks = 12;
  options.castling = false;
  options.start_fen = nullptr;
  auto game = started_game<bb128_t>(options);
  game->setup_from_fen("4k5/10/10/4p5/10/10/10/10/10/10/10/4K5 w - e10 0 1", false);
  EXPECT_EQ(error_text, "");
  EXPECT_EQ(game->board.ep, squares_of<bb128_t>({"e10"}));
  EXPECT_EQ(game->board.ep_victim, square_of<bb128_t>("e9"));
  // Without a castling piece "-" stands in for the castling field, so that
  // the en-passant square is read back as one.
  EXPECT_EQ(fen_of(*game), "4k5/10/10/4p5/10/10/10/10/10/10/10/4K5 w - e10 0 1");
}

TEST(FenTest, CountsOfTenAndMoreOnSixteenFiles) {
  test_variant_options_t options;
  options.files = 16;
  options.ranks = 8;
  options.castling = false;
  options.start_fen = nullptr;
  auto game = started_game<bb128_t>(options);
  game->setup_from_fen("10p5/12p3/21p12/16/16/16/16/4K11 w - - 0 1", false);
  EXPECT_EQ(error_text, "");
  EXPECT_TRUE(is_set(game->board.side[1], square_of<bb128_t>("k8")));
  EXPECT_TRUE(is_set(game->board.side[1], square_of<bb128_t>("m7")));
  EXPECT_TRUE(is_set(game->board.side[1], square_of<bb128_t>("d6")));
  EXPECT_EQ(fen_of(*game), "10p5/12p3/3p12/16/16/16/16/4K11 w - 0 1");
}

TEST(FenTest, LongestSymbolWinsOnTheBoardHoldingsCountCharacters) {
  test_variant_options_t options;
  options.rules = drop_rules;
  options.castling = false;
  options.start_fen = nullptr;
  test_game_ptr<bb64_t> game(create_test_variant<bb64_t>(options));
  const int promoted = add_test_piece(*game, "leap (1,0)|(1,1)", nullptr, 0, "Tokin", "+P,+p", "+P", 500);
  const int blackless = add_test_piece(*game, "leap (1,2)", nullptr, 0, "Odd", "O", "O", 300);
  game->hash_size = 4096;
  game->error_output = capture_error;
  game->start_new_game();

  game->setup_from_fen("4k3/8/8/8/8/8/+p7/P3K3[+PPNbnppp] w 0 1", false);
  EXPECT_EQ(game->board.piece[square_of<bb64_t>("a2")], promoted);
  EXPECT_TRUE(is_set(game->board.side[1], square_of<bb64_t>("a2")));
  EXPECT_EQ(game->board.piece[square_of<bb64_t>("a1")], test_pawn);
  // In the holdings "+" counts for the first type whose symbols hold it
  // (black, as both of its symbols do), every other character separately.
  EXPECT_EQ(game->board.holdings[promoted][1], 1);
  EXPECT_EQ(game->board.holdings[test_pawn][0], 2);
  EXPECT_EQ(game->board.holdings[test_knight][0], 1);
  EXPECT_EQ(game->board.holdings[test_bishop][1], 1);
  EXPECT_EQ(game->board.holdings[test_knight][1], 1);
  EXPECT_EQ(game->board.holdings[test_pawn][1], 3);

  // A type without a black symbol cannot be read on the board, but its
  // white symbol counts in the holdings.
  error_text.clear();
  game->setup_from_fen("4k3/8/8/8/8/8/8/O3K3 w 0 1", false);
  EXPECT_EQ(error_text, "Error: unknown piece type 'O' (bad FEN 4k3/8/8/8/8/8/8/O3K3 w 0 1)\n");
  game->setup_from_fen("4k3/8/8/8/8/8/8/4K3[O] w 0 1", false);
  EXPECT_EQ(game->board.holdings[blackless][0], 1);
}

struct bad_fen_case_t {
  const char* fen;
  const char* error;  // The reason between "Error: " and " (bad FEN".
};

const bad_fen_case_t bad_fens[] = {
    {"rnbqkbnr/ppppXppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "unknown piece type 'X'"},
    {"rnbqkbnrr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "too many files in a rank"},
    {"9/8/8/8/8/8/8/4K3 w - - 0 1", "too many files in a rank"},
    {"8/8/8/8/19/8/8/4K3 w - - 0 1", "too many files in a rank"},
    {"8/8/8/8/8/8/8/4K3/8 w - - 0 1", "too many ranks"},
    {"8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8 w", "too many ranks"},
    {"11111111111111111111111111111111111111111111111111111111111111111 w", "too many files in a rank"},
    {"4k3/8/8/8/8/8/8/4K3 w - e9 0 1", "bad en-passant square 'e9'"},
    {"4k3/8/8/8/8/8/8/4K3 w - z6 0 1", "bad en-passant square 'z6'"},
    {"4k3/8/8/8/8/8/8/4K3 w - e 0 1", "bad en-passant square 'e'"},
    {"4k3/8/8/8/8/8/8/4K3 w - E6 0 1", "bad en-passant square 'E6'"},
    {"4k3/8/8/8/8/8/8/4K3 w - e1 0 1", "bad en-passant square 'e1'"},
    {"4k3/8/8/8/8/8/8/4K3 w - e6e9 0 1", "bad en-passant square 'e6e9'"},
    {"4k3/8/4p3/4p3/8/8/8/4K3 w - e6 0 1", "bad en-passant square 'e6'"},
};

TEST(FenTest, RefusedTextsReportAndLeaveTheGameAsItWas) {
  for (const bad_fen_case_t& c : bad_fens) {
    auto game = started_game<bb64_t>();
    game->make_move(encode_normal_move(piece_code(test_knight, 0), square_of<bb64_t>("g1"),
                                       square_of<bb64_t>("f3")));
    const std::string before = fen_of(*game);
    const uint64_t key = game->board.key;
    game->setup_from_fen(c.fen, false);
    EXPECT_EQ(error_text, std::string("Error: ") + c.error + " (bad FEN " + c.fen + ")\n");
    EXPECT_EQ(xboard_text, std::string("tellusererror ") + c.error + " (bad FEN " + c.fen + ")\n\n");
    EXPECT_EQ(fen_of(*game), before) << c.fen;
    EXPECT_EQ(game->board.key, key);
    EXPECT_EQ(game->moves_played, 1);
    // The game goes on.
    game->unmake_move();
    EXPECT_EQ(fen_of(*game), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  }
}

TEST(FenTest, PieceOnACutOutSquareIsRefused) {
  test_variant_options_t options;
  options.removed = {"a1", "d4"};
  options.castling = false;
  options.start_fen = "4k3/8/8/8/8/8/8/*3K3 w - 0 1";
  auto game = started_game<bb64_t>(options);
  const char* fens[] = {"4k3/8/8/8/8/8/8/R3K3 w - 0 1", "4k3/8/8/8/3N4/8/8/*3K3 w - 0 1"};
  for (const char* fen : fens) {
    error_text.clear();
    game->setup_from_fen(fen, false);
    EXPECT_EQ(error_text, std::string("Error: piece on a missing square (bad FEN ") + fen + ")\n");
    EXPECT_EQ(fen_of(*game), "4k3/8/8/8/3*4/8/8/*3K3 w - 0 1");
  }
  // A piece where the display grid has no square is refused as well.
  game->fen_to_square[square_of<bb64_t>("h8")] = -1;
  error_text.clear();
  game->setup_from_fen("4k2r/8/8/8/3*4/8/8/*3K3 w - 0 1", false);
  EXPECT_NE(error_text.find("piece on a missing square"), std::string::npos);
}

TEST(FenTest, HoldingsCountsStopAt127) {
  test_variant_options_t options;
  options.rules = drop_rules;
  auto game = started_game<bb64_t>(options);
  const std::string board = "4k3/8/8/8/8/8/8/4K3[";
  game->setup_from_fen((board + std::string(127, 'P') + "] w - - 0 1").c_str(), false);
  EXPECT_EQ(error_text, "");
  EXPECT_EQ(game->board.holdings[test_pawn][0], 127);
  const std::string too_many = board + std::string(300, 'P') + "] w - - 0 1";
  game->setup_from_fen(too_many.c_str(), false);
  EXPECT_EQ(error_text, "Error: too many pieces in hand (bad FEN " + too_many + ")\n");
  EXPECT_EQ(game->board.holdings[test_pawn][0], 127);
}

// "[-]" is the writer's text for empty holdings, so it reads as empty even
// when a piece symbol holds a "-" (a variant file may give one).
TEST(FenTest, EmptyHoldingsMarkCountsNoPiece) {
  test_variant_options_t options;
  options.rules = drop_rules;
  test_game_ptr<bb64_t> game(create_unfinished_test_variant<bb64_t>(options));
  const int dash = add_test_piece(*game, "leap (1,0)", nullptr, 0, "Dash", "W-,w-", "W", 100);
  finish_test_variant(*game);
  game->error_output = capture_error;
  game->start_new_game();
  error_text.clear();
  const char* const fen = "4k3/8/8/8/8/8/8/4K3[-] w - - 0 1";
  game->setup_from_fen(fen, false);
  EXPECT_EQ(error_text, "");
  EXPECT_EQ(game->board.holdings[dash][0] + game->board.holdings[dash][1], 0);
  EXPECT_EQ(fen_of(*game), fen);
}

TEST(FenTest, OverlongTextsAreHarmless) {
  auto game = started_game<bb64_t>();
  // Text after the last field is ignored, however long.
  const std::string tail(200000, 'x');
  game->setup_from_fen(("4k3/8/8/8/8/8/8/4K3 w - - 0 1 " + tail).c_str(), false);
  EXPECT_EQ(fen_of(*game), "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  const std::string long_field = "4k3/8/8/8/8/8/8/4K3 w " + tail;
  game->setup_from_fen(long_field.c_str(), false);
  EXPECT_EQ(fen_of(*game), "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
}

TEST(FenTest, WriterStaysInsideItsBuffer) {
  test_variant_options_t options;
  options.rules = drop_rules;
  options.castling = false;
  options.start_fen = nullptr;
  test_game_ptr<bb64_t> game(create_test_variant<bb64_t>(options));
  for (int i = 0; i < 20; i++) {
    char symbols[32];
    std::snprintf(symbols, sizeof symbols, "X%03d,x%03d", i, i);
    add_test_piece(*game, "leap (1,2)", nullptr, 0, "Long", symbols, "X", 300);
  }
  for (int t = 0; t < game->piece_table.count; t++) game->board.holdings[t][0] = game->board.holdings[t][1] = 127;
  std::vector<char> buffer(2 * fen_buffer_size, 'Z');
  const char* text = game->make_fen_string(buffer.data());
  EXPECT_EQ(text, buffer.data());
  EXPECT_EQ(std::strlen(text), size_t(fen_buffer_size - 1));
  for (size_t i = fen_buffer_size; i < buffer.size(); i++) ASSERT_EQ(buffer[i], 'Z');
  // Without a buffer the static one is used.
  EXPECT_EQ(std::strlen(game->make_fen_string(nullptr)), size_t(fen_buffer_size - 1));
}

TEST(FenTest, FinalisedVariantStartsFromItsFen) {
  test_game_ptr<bb64_t> game(create_unfinished_test_variant<bb64_t>());
  finalise_variant(game.get());
  game->hash_size = 4096;
  game->error_output = capture_error;
  error_text.clear();
  game->start_new_game();
  EXPECT_EQ(error_text, "");
  EXPECT_EQ(fen_of(*game), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(game->movegen.castle_unmoved[1][1], squares_of<bb64_t>({"e8", "a8"}));
  EXPECT_TRUE(game->piece_table.flags[test_king] & pf_can_castle);
}

// A board drawn inside a larger display grid, the way a variant with extra
// corner squares draws it: 6 x 4 squares, shown on a 6 x 6 grid whose top
// and bottom rows hold only the corner squares; the other squares of the
// edge files are cut out.
TEST(FenTest, BoardInsideALargerDisplayGrid) {
  test_variant_options_t options;
  options.files = 6;
  options.ranks = 4;
  options.castling = false;
  options.removed = {"a2", "a3", "f2", "f3"};
  options.start_fen = "n****n/*pppp*/*4*/*4*/*PPPP*/N****N w - 0 1";
  test_game_ptr<bb64_t> game(create_unfinished_test_variant<bb64_t>(options));
  for (int cell = 0; cell < 256; cell++) game->fen_to_square[cell] = -1;
  for (int rank = 0; rank < 4; rank++)
    for (int file = 0; file < 6; file++) {
      int row = rank + 1;
      if (file == 0 || file == 5) {
        if (rank == 0) row = 0;
        if (rank == 3) row = 5;
      }
      game->fen_to_square[row * 6 + file] = rank * 6 + file;
    }
  game->fen_first_index = 30;
  game->virtual_files = 6;
  game->virtual_ranks = 6;
  finalise_variant(game.get());
  game->hash_size = 4096;
  game->error_output = capture_error;
  error_text.clear();
  game->start_new_game();
  EXPECT_EQ(error_text, "");
  EXPECT_EQ(fen_of(*game), options.start_fen);
  EXPECT_TRUE(is_set(game->board.side[1], square_of<bb64_t>("a4")));
  EXPECT_TRUE(is_set(game->board.side[0], square_of<bb64_t>("f1")));
  EXPECT_TRUE(is_set(game->board.side[1], square_of<bb64_t>("e4")));
  // A piece where the grid shows no square, or on a cut-out square.
  game->setup_from_fen("n*p**n/*pppp*/*4*/*4*/*PPPP*/N****N w - 0 1", false);
  EXPECT_NE(error_text.find("piece on a missing square"), std::string::npos);
  error_text.clear();
  game->setup_from_fen("n****n/*pppp*/*4*/P5/*PPPP*/N****N w - 0 1", false);
  EXPECT_NE(error_text.find("piece on a missing square"), std::string::npos);
  EXPECT_EQ(fen_of(*game), options.start_fen);
}

// A built-in variant's game with a small transposition table, started.
template <bitboard_width B>
test_game_ptr<B> variant_game(const char* name) {
  const uint64_t saved = default_hash_size;
  default_hash_size = 1024;
  test_game_ptr<B> game(static_cast<game_template_t<B>*>(create_variant_game(name)));
  default_hash_size = saved;
  game->error_output = capture_error;
  game->start_new_game();
  error_text.clear();
  return game;
}

// The legal moves of the position, with the one from one named square to
// another (the first when several share them, 0 when none) in move.
template <bitboard_width B>
int legal_moves(game_template_t<B>& game, const char* from = nullptr, const char* to = nullptr,
                move_t* move = nullptr) {
  movelist_t list;
  movelist_init(list);
  const int count = generate_legal_moves(game.movegen, list, game.board);
  if (move) *move = 0;
  for (int i = count - 1; move && i >= 0; i--)
    if (move_from(list.moves[i]) == square_of<B>(from) && move_to(list.moves[i]) == square_of<B>(to))
      *move = list.moves[i];
  movelist_release(list);
  return count;
}

template <bitboard_width B>
void play(game_template_t<B>& game, const char* from, const char* to) {
  move_t move;
  legal_moves(game, from, to, &move);
  ASSERT_NE(move, 0u) << from << to;
  game.make_move(move);
}

// Setting a game up from its own FEN keeps every legal move: gating rights
// in seirawan, the en-passant capture in grand chess (no castling field).
TEST(FenTest, VariantPositionsKeepTheirMovesThroughTheirFen) {
  auto seirawan = variant_game<bb64_t>("seirawan");
  play(*seirawan, "e2", "e4");
  play(*seirawan, "e7", "e5");
  EXPECT_EQ(legal_moves(*seirawan), 59);
  const std::string fen = fen_of(*seirawan);
  EXPECT_EQ(fen, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR[HEhe] w KQBCDFGkqbcdfg e6 0 2");
  seirawan->setup_from_fen(fen.c_str(), false);
  EXPECT_EQ(legal_moves(*seirawan), 59);

  auto grand = variant_game<bb128_t>("grand");
  grand->setup_from_fen("4k5/10/10/10/10/3p6/10/4P5/10/4K5 w - 0 1", false);
  EXPECT_EQ(fen_of(*grand), "4k5/10/10/10/10/3p6/10/4P5/10/4K5 w - 0 1");
  play(*grand, "e3", "e5");
  move_t capture;
  const int count = legal_moves(*grand, "d5", "e4", &capture);
  EXPECT_NE(capture, 0u);
  const std::string grand_fen = fen_of(*grand);
  EXPECT_EQ(grand_fen, "4k5/10/10/10/10/3pP5/10/10/10/4K5 b - e4 0 1");
  grand->setup_from_fen(grand_fen.c_str(), false);
  EXPECT_EQ(error_text, "");
  EXPECT_EQ(legal_moves(*grand, "d5", "e4", &capture), count);
  EXPECT_NE(capture, 0u);
}

// With ranks counted from 0 (xboard on ten-rank boards) the en-passant
// square is written and read in those names: the capture survives.
TEST(FenTest, EnPassantSquareReadsInTheRankNumbersItIsWrittenIn) {
  auto grand = variant_game<bb128_t>("grand");
  first_rank_number = 0;
  chess_square_names();
  const char* const fen = "4k5/10/10/10/10/3pP5/10/10/10/4K5 b - e3 0 1";
  grand->setup_from_fen(fen, false);
  const std::string written = fen_of(*grand);
  move_t capture;
  legal_moves(*grand, "d5", "e4", &capture);  // fixture names count from 1
  first_rank_number = 1;
  chess_square_names();
  EXPECT_EQ(error_text, "");
  EXPECT_EQ(written, fen);
  EXPECT_NE(capture, 0u);
}

// Under shogi square names ("4f" for e3) the writer names the en-passant
// square in them, and the reader takes that field for a square, not for
// the clock that would follow it.
TEST(FenTest, EnPassantSquareReadsUnderShogiNames) {
  auto chess = variant_game<bb64_t>("normal");
  chess->setup_from_fen("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", false);
  shogi_square_names();
  const std::string written = fen_of(*chess);
  chess->setup_from_fen(written.c_str(), false);
  const std::string again = fen_of(*chess);
  chess_square_names();
  move_t capture;
  legal_moves(*chess, "d4", "e3", &capture);
  EXPECT_EQ(error_text, "");
  EXPECT_EQ(written, "4k3/8/8/8/3pP3/8/8/4K3 b - 4f 0 1");
  EXPECT_EQ(again, written);
  EXPECT_NE(capture, 0u);
}

// With two kings of a side the castling letters belong to the king the
// castling entries start from (the one the writer wrote them for), not to
// the lowest: the position keeps its castling through its own FEN.
TEST(FenTest, CastlingWithTwoKingsKeepsTheEntriesKing) {
  auto chess = variant_game<bb64_t>("normal");
  const char* const fen = "4k3/8/8/8/8/8/8/1K2K2R w K - 0 1";
  chess->setup_from_fen(fen, false);
  move_t castling;
  const int count = legal_moves(*chess, "e1", "g1", &castling);
  EXPECT_NE(castling, 0u);
  EXPECT_EQ(fen_of(*chess), fen);
  chess->setup_from_fen(fen_of(*chess).c_str(), false);
  EXPECT_EQ(legal_moves(*chess, "e1", "g1", &castling), count);
  EXPECT_NE(castling, 0u);
  EXPECT_EQ(error_text, "");
}

}  // namespace
