#include "game/piece_analysis.h"

#include <gtest/gtest.h>

#include "variant_fixture.h"

namespace {

template <typename B>
class piece_analysis_test : public ::testing::Test {};
using widths = ::testing::Types<bb64_t, bb128_t>;
TYPED_TEST_SUITE(piece_analysis_test, widths);

// What the analysis derives for each chess piece on 8 x 8.
struct chess_piece_case_t {
  const char* symbol;
  int centre_reach;
  int mobility_average, mobility_min, mobility_max;
  piece_flags_t flags_set, flags_clear;
  const char* piece_class;  // "minor", "major" or "super"
};

const chess_piece_case_t chess_pieces[] = {
    {"P", 1, 1, 0, 1, pf_no_return | pf_cannot_mate_alone, pf_colour_bound, "minor"},
    {"N", 8, 5, 2, 8, pf_cannot_mate_alone, pf_no_return | pf_colour_bound, "minor"},
    {"B", 8, 9, 7, 13, pf_colour_bound | pf_pair_bonus | pf_cannot_mate_alone, pf_no_return,
     "minor"},
    {"R", 12, 14, 14, 14, 0, pf_no_return | pf_colour_bound | pf_cannot_mate_alone, "major"},
    {"Q", 24, 23, 21, 27, 0, pf_no_return | pf_colour_bound | pf_cannot_mate_alone, "super"},
    {"K", 8, 7, 3, 8, pf_cannot_mate_alone, pf_no_return | pf_colour_bound, "minor"},
};

TYPED_TEST(piece_analysis_test, chess_pieces_get_their_classes_reach_and_mobility) {
  test_variant_t<TypeParam> v(8, 8);
  make_chess(v);
  const auto& p = v.pieces();
  const int pawn = v.type("P");
  EXPECT_EQ(p.pawn_type[0], pawn);
  EXPECT_EQ(p.pawn_type[1], pawn);
  EXPECT_EQ(p.phase_total, 4 * 8 + 4 * 8 + 4 * 12 + 2 * 24);
  EXPECT_EQ(p.royal_types, 1u << v.type("K"));
  EXPECT_EQ(p.pawn_class_types, 1u << pawn);
  EXPECT_EQ(p.shak_types, ~0u);  // no shak rule

  for (const chess_piece_case_t& c : chess_pieces) {
    SCOPED_TRACE(c.symbol);
    const int t = v.type(c.symbol);
    EXPECT_EQ(p.centre_reach[t], c.centre_reach);
    EXPECT_EQ(p.mobility_average[t], c.mobility_average);
    EXPECT_EQ(p.mobility_min[t], c.mobility_min);
    EXPECT_EQ(p.mobility_max[t], c.mobility_max);
    EXPECT_EQ(p.flags[t] & c.flags_set, c.flags_set);
    EXPECT_EQ(p.flags[t] & c.flags_clear, 0u);
    const uint32_t bit = 1u << t;
    // Pawns leave the minor class; the king stays in it.
    EXPECT_EQ((p.minor_types & bit) != 0, t != pawn && std::string(c.piece_class) == "minor");
    EXPECT_EQ((p.major_types & bit) != 0, std::string(c.piece_class) == "major");
    EXPECT_EQ((p.super_types & bit) != 0, std::string(c.piece_class) == "super");
  }
  // Kings and pawns weigh nothing in the game phase.
  EXPECT_EQ(p.phase_weight[pawn], 0);
  EXPECT_EQ(p.phase_weight[v.type("K")], 0);
  // The pawn keeps its given value in the end game and loses a fifth in
  // the middle game.
  EXPECT_EQ(p.eval_value[pawn].mg, 80);
  EXPECT_EQ(p.eval_value[pawn].eg, 100);
  // The bishop pair is worth a tenth (middle game) and 15 % (end game).
  EXPECT_EQ(p.pair_value[v.type("B")].mg, 32);
  EXPECT_EQ(p.pair_value[v.type("B")].eg, 48);
  // A knight's mobility score grows by 128 per move over its average.
  EXPECT_EQ(p.mobility_score[v.type("N")][7].mg, 128 * 2);
  EXPECT_EQ(p.mobility_score[v.type("N")][0].eg, -128 * 5);
  // The analysis leaves the start position on the board.
  EXPECT_EQ(popcount(v.board().side[0] | v.board().side[1]), 32);
}

TYPED_TEST(piece_analysis_test, distances_count_moves_on_an_empty_board) {
  test_variant_t<TypeParam> v(8, 8);
  make_chess(v);
  const auto& p = v.pieces();
  struct {
    const char* symbol;
    const char* from;
    const char* to;
    int distance;
  } cases[] = {
      {"N", "a1", "b3", 1}, {"N", "a1", "h8", 6}, {"N", "a1", "b2", 4}, {"N", "a1", "a1", 0},
      {"K", "a1", "h8", 7}, {"R", "a1", "h8", 2}, {"B", "a1", "h8", 1}, {"B", "c1", "e1", 2},
      // Squares a bishop never reaches read 0, like its own square.
      {"B", "a1", "a2", 0},
      // A pawn only goes north.
      {"P", "e2", "e7", 5}, {"P", "e7", "e2", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + " " + c.from + "-" + c.to);
    EXPECT_EQ(p.piece_distance[v.type(c.symbol)][v.square(c.from)][v.square(c.to)], c.distance);
  }
}

TYPED_TEST(piece_analysis_test, pawn_spans_and_passer_masks) {
  test_variant_t<TypeParam> v(8, 8);
  make_chess(v);
  const auto& p = v.pieces();
  const int e4 = v.square("e4");
  EXPECT_EQ(p.pawn_span[0][e4], v.set({"e5", "e6", "e7", "e8"}));
  EXPECT_EQ(p.pawn_span[1][e4], v.set({"e3", "e2", "e1"}));
  // Black pawns that attack a square of its way, or stand on it, stop it.
  const TypeParam passer = p.passer_mask[0][e4];
  for (const char* square : {"d6", "e5", "f6", "d7", "f7", "e6", "e8"})
    EXPECT_TRUE(is_set(passer, v.square(square))) << square;
  // A pawn on d5 can take it but cannot stop it.
  for (const char* square : {"d5", "c5", "g5", "e3", "d3", "a7"})
    EXPECT_FALSE(is_set(passer, v.square(square))) << square;
  // Pawns that can still reach e4 attack d5 and f5 from there.
  EXPECT_TRUE(is_set(p.pawn_attack_span[0][v.square("e5")], v.square("d5")));
  EXPECT_EQ(p.pawn_attack_span[0][v.square("e2")], v.set({"d2", "f2"}));
  EXPECT_EQ(p.pawn_attack_span[0][v.square("e1")], 0);
}

TYPED_TEST(piece_analysis_test, a_piece_without_a_move_south_is_no_return) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  const int lance = v.add("L,l", "step N,E,W");
  const int crab = v.add("C,c", "step N,S");
  v.fen("4k3/8/8/8/8/8/8/L3K2C w - - 0 1");
  v.finalise();
  // It can come back to its square (east then west) but never goes south.
  EXPECT_NE(v.pieces().flags[lance] & pf_no_return, 0u);
  EXPECT_EQ(v.pieces().flags[crab] & pf_no_return, 0u);
}

TYPED_TEST(piece_analysis_test, pieces_held_in_their_own_half_are_defensive) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  const int guard = v.add("G,g", "leap (1,1)", nullptr, 0, 200);
  auto& p = v.pieces();
  p.prison_zone[0][guard] = board_geometry_t<TypeParam>::board_south_half;
  p.prison_zone[1][guard] = board_geometry_t<TypeParam>::board_north_half;
  v.fen("4k3/8/8/8/8/8/8/2G1K3 w - - 0 1");
  v.finalise();
  EXPECT_EQ(p.defensive_types, 1u << guard);
  EXPECT_NE(p.minor_types & (1u << guard), 0u);
  EXPECT_EQ(p.phase_weight[guard], 0);
  EXPECT_NE(p.flags[guard] & pf_pair_bonus, 0u);
  EXPECT_EQ(p.eval_value[guard].mg, 220);
  EXPECT_EQ(p.eval_value[guard].eg, 160);
}

TYPED_TEST(piece_analysis_test, promotion_is_optional_only_where_the_piece_can_still_move) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  // A pawn that promotes on the last three ranks.
  const int pawn = v.type("P");
  auto& p = v.pieces();
  const auto last_three = v.rank(5) | v.rank(6) | v.rank(7);
  p.promotion_rules[pawn][0].zone[0] = last_three;
  p.promotion_rules[pawn][0].zone[1] = v.rank(0) | v.rank(1) | v.rank(2);
  // The knight's zone is given as optional: it stays as it is.
  const int knight = v.type("N");
  p.promotion_rules[knight][0].zone[0] = v.rank(7);
  p.optional_zone[0][knight] = v.set({"a8"});
  p.has_optional_zone[knight] = 1;
  v.fen(chess_fen);
  v.finalise();
  EXPECT_EQ(p.promotion_zone[0][pawn], last_three);
  EXPECT_EQ(p.optional_zone[0][pawn], v.rank(5) | v.rank(6));
  EXPECT_EQ(p.optional_zone[1][pawn], v.rank(1) | v.rank(2));
  EXPECT_EQ(p.optional_zone[0][knight], v.set({"a8"}));
}

TYPED_TEST(piece_analysis_test, pieces_are_not_dropped_where_they_cannot_move) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  const int dead = v.add("D,d", "step N", nullptr, pf_drop_dead);
  v.rules(rf_allow_drop | rf_keep_capture);
  v.fen(chess_fen);
  v.finalise();
  const auto& p = v.pieces();
  const int pawn = v.type("P");
  EXPECT_EQ(p.drop_zone[0][pawn], board_geometry_t<TypeParam>::board_all & ~v.rank(7));
  EXPECT_EQ(p.drop_zone[1][pawn], board_geometry_t<TypeParam>::board_all & ~v.rank(0));
  EXPECT_EQ(p.drop_zone[0][dead], board_geometry_t<TypeParam>::board_all);
}

// Which chess material the analysis finds able to mate.
TYPED_TEST(piece_analysis_test, mating_potential_of_chess_material) {
  test_variant_t<TypeParam> v(8, 8);
  make_chess(v);
  const auto& p = v.pieces();
  const int P = v.type("P"), N = v.type("N"), B = v.type("B"), R = v.type("R"), Q = v.type("Q"),
            K = v.type("K");
  struct {
    int a, b;
    int mates;
  } pairs[] = {
      {R, P, 1}, {Q, K, 1}, {R, R, 1},  // one of them mates alone
      {B, B, 1}, {B, N, 1},             // found by the pair test
      {N, P, 0}, {B, P, 0},             // a pawn is no_return
      {N, K, 0},                        // royal
  };
  for (const auto& c : pairs) {
    SCOPED_TRACE(std::string(p.symbols[c.a][0]) + "+" + p.symbols[c.b][0]);
    EXPECT_EQ(p.mate_pair[c.a][c.b], c.mates);
    EXPECT_EQ(p.mate_pair[c.b][c.a], c.mates);
  }
}

// Fairy pieces that mate alone with their king, and some that cannot.
TYPED_TEST(piece_analysis_test, mating_potential_of_single_fairy_pieces) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  const movement_t knight = v.parse("leap (1,2)");
  struct {
    const char* symbols;
    movement_t move;
    bool mates;
  } cases[] = {
      {"A,a", knight | v.parse("slide (D,A)"), true},  // archbishop
      {"C,c", knight | v.parse("slide (H,V)"), true},  // chancellor
      {"M,m", v.parse(king_steps), true},              // a king that is not royal
      {"F,f", v.parse("leap (1,1)"), false},           // ferz
      {"W,w", v.parse("leap (1,0)"), false},           // wazir
      {"G,g", v.parse("leap (2,2)"), false},           // colour-bound jumper
  };
  for (const auto& c : cases) v.add_words(c.symbols, c.move, c.move);
  v.fen(chess_fen);
  v.finalise();
  for (const auto& c : cases) {
    const int t = v.type(std::string(c.symbols, 1).c_str());
    EXPECT_EQ((v.pieces().flags[t] & pf_cannot_mate_alone) == 0, c.mates) << c.symbols;
  }
}

TYPED_TEST(piece_analysis_test, no_royal_piece_means_no_mating_verdicts) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  v.pieces().flags[v.type("K")] &= ~pf_royal;
  v.fen(chess_fen);
  v.finalise();
  const auto& p = v.pieces();
  for (int t = 0; t < p.count; t++) {
    EXPECT_EQ(p.flags[t] & pf_cannot_mate_alone, 0u) << t;
    for (int u = 0; u < p.count; u++) EXPECT_EQ(p.mate_pair[t][u], 0) << t << " " << u;
  }
}

TYPED_TEST(piece_analysis_test, en_passant_check_skips_the_pairs) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  v.rules(rf_ep_check);
  v.fen(chess_fen);
  v.finalise();
  const auto& p = v.pieces();
  EXPECT_EQ(p.flags[v.type("Q")] & pf_cannot_mate_alone, 0u);
  EXPECT_NE(p.flags[v.type("N")] & pf_cannot_mate_alone, 0u);
  for (int t = 0; t < p.count; t++)
    for (int u = 0; u < p.count; u++) EXPECT_EQ(p.mate_pair[t][u], 0) << t << " " << u;
}

}  // namespace

namespace {

// A 10 x 8 board needs the 128-bit width and squares past 63.
TEST(piece_analysis_wide_board, chess_pieces_on_ten_files) {
  test_variant_t<bb128_t> v(10, 8);
  add_chess_pieces(v, false);
  v.fen("rnbqkbnrnr/pppppppppp/10/10/10/10/PPPPPPPPPP/RNBQKBNRNR w - - 0 1");
  v.finalise();
  const auto& p = v.pieces();
  EXPECT_EQ(p.pawn_type[0], v.type("P"));
  EXPECT_EQ(p.pawn_type[1], v.type("P"));
  EXPECT_EQ(p.mobility_average[v.type("R")], 16);
  EXPECT_EQ(p.piece_distance[v.type("N")][v.square("a1")][v.square("j8")], 6);
  EXPECT_EQ(p.piece_distance[v.type("K")][v.square("j8")][v.square("a1")], 9);
  EXPECT_EQ(p.pawn_span[1][v.square("j7")], v.set({"j6", "j5", "j4", "j3", "j2", "j1"}));
  EXPECT_EQ(p.flags[v.type("R")] & pf_cannot_mate_alone, 0u);
  EXPECT_NE(p.flags[v.type("N")] & pf_cannot_mate_alone, 0u);
  EXPECT_EQ(p.mate_pair[v.type("B")][v.type("B")], 1);
  // Derived values do not depend on the width of the board.
  EXPECT_EQ(p.piece_value[v.type("R")], 500);
}

}  // namespace
