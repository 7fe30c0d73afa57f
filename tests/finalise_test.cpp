/*
 * Builds small 8 x 8 variants in test_variant_t, finalises them and checks the fields that
 * finalisation fills in from the piece types, the rules and the start position. Each test adds
 * pieces, sets rules and hand-written fields, gives a FEN and calls finalise before it reads
 * results. Tests that use make_chess read results straight after it, so their rules are set first.
 * Two tests also generate moves, to show that derived capture limits reach the move generator.
 * Every test runs once for each of the two bitboard widths.
 */
#include "game/finalise.h"

#include <gtest/gtest.h>

#include "game/movelist.h"
#include "movegen/generator_entry.h"
#include "variant_fixture.h"

namespace {

template <typename B>
class finalise_test : public ::testing::Test {};
using widths = ::testing::Types<bb64_t, bb128_t>;
TYPED_TEST_SUITE(finalise_test, widths);

// Values from the moves around the centre (e5) of an 8 x 8 board.
TYPED_TEST(finalise_test, mobility_values_of_standard_movers) {
  // Nothing is finalised here: mobility_value works from the added moves alone. Values don't
  // simply add up: the two slides score 500 and 333 apart but 1000 together, while one step out of
  // the king's eight scores 41, which is 333 / 8 rounded down.
  test_variant_t<TypeParam> v(8, 8);
  struct {
    const char* move;
    int value;
  } cases[] = {
      {"leap (1,2)", 333},       {"slide (D,A)", 333}, {"slide (H,V)", 500},
      {"slide (H,V,D,A)", 1000}, {"step N", 41},       {king_steps, 333},
  };
  // All types share one symbol, so they are told apart by index only: the loop below relies on
  // type t being the t-th one added.
  for (const auto& c : cases) v.add("X,x", c.move);
  for (int t = 0; t < v.pieces().count; t++)
    EXPECT_EQ(mobility_value(v.game, t), cases[t].value) << cases[t].move;
}

TYPED_TEST(finalise_test, derived_values_and_their_order) {
  test_variant_t<TypeParam> v(8, 8);
  // With false the pieces carry no given values, so each one has to be derived from its moves.
  make_chess(v, false);
  const auto& p = v.pieces();
  struct {
    const char* symbol;
    int value;
  } cases[] = {
      // The pawn gains 6 % of the queen it can become.
      {"P", 41 + 60}, {"N", 333}, {"B", 333}, {"R", 500}, {"Q", 1000}, {"K", 8000},
  };
  for (const auto& c : cases) EXPECT_EQ(p.piece_value[v.type(c.symbol)], c.value) << c.symbol;
  const int king = v.type("K");
  // The royal piece's sort value is raised by 16000 to 24000, which puts it behind every other
  // type in value_order.
  EXPECT_EQ(p.sort_value[king], 8000 + 16000);
  // Equal values keep their index order; the royal piece sorts last.
  const char* order[] = {"P", "N", "B", "R", "Q", "K"};
  for (int i = 0; i < 6; i++) EXPECT_EQ(p.value_order[i], v.type(order[i])) << i;
}

TYPED_TEST(finalise_test, given_values_stay_and_hand_games_divide_derived_ones) {
  test_variant_t<TypeParam> given(8, 8);
  make_chess(given);
  EXPECT_EQ(given.pieces().piece_value[given.type("Q")], 975);
  EXPECT_EQ(given.pieces().piece_value[given.type("P")], 100);  // nothing was derived
  EXPECT_EQ(given.pieces().eval_value[given.type("Q")].eg, 975);

  test_variant_t<TypeParam> drops(8, 8);
  // The rules must be in place before make_chess, because the division by 3 depends on captured
  // pieces coming back as drops.
  drops.rules(rf_allow_drop | rf_keep_capture);
  make_chess(drops, false);
  EXPECT_EQ(drops.pieces().piece_value[drops.type("R")], 500 / 3);
  // The royal value is divided like the others: 8000 / 3 gives 2666, and the rook above gets 500 /
  // 3 = 166.
  EXPECT_EQ(drops.pieces().piece_value[drops.type("K")], 8000 / 3);
}

TYPED_TEST(finalise_test, a_promoted_type_is_valued_against_its_unpromoted_twin) {
  test_variant_t<TypeParam> v(8, 8);
  const int pawn = v.add("P,p", "step N", nullptr, 0, 0, "+", v.rank(7), v.rank(0));
  const int tokin = v.add("+P,+p", "step N,NE,E,S,W,NW", nullptr, 0, 0);
  // The gold has the same moves as the tokin but is its own hand type, so the two values differ
  // only by what a capture yields.
  const int gold = v.add("G,g", "step N,NE,E,S,W,NW", nullptr, 0, 0);
  v.add("K,k", king_steps, nullptr, pf_royal);
  v.fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  v.finalise();
  const auto& p = v.pieces();
  // The tokin's bonus is the share of the gold's value, in percent, that the opponent misses by
  // getting just a pawn. With w = 200 and pv = 50 it would be 100 * 150 / 200 = 75.
  const int w = p.piece_value[gold], pv = p.piece_value[pawn];
  EXPECT_EQ(p.hand_type[tokin], pawn);
  // A tokin moves like a gold but is only a pawn in hand.
  EXPECT_EQ(p.piece_value[tokin], mobility_value(v.game, tokin) + 100 * (w - pv) / w);
}

TYPED_TEST(finalise_test, promotion_choices_resolve_to_types_and_hand_types) {
  test_variant_t<TypeParam> v(8, 8);
  const auto top = v.rank(7), bottom = v.rank(0);
  const int pawn = v.add("P,p", "step N", nullptr, 0, 100, "+", top, bottom);
  const int tokin = v.add("+P,+p", king_steps, nullptr, 0, 500);
  // Each letter forms one choice together with its tilde. The types it names are added only
  // afterwards, so the text can't be resolved before finalise.
  const int soldier = v.add("S,s", "step N", nullptr, 0, 100, "Q~R~B~N~", top, bottom);
  int tilde[4];
  const char* tilde_symbols[] = {"Q~,q~", "R~,r~", "B~,b~", "N~,n~"};
  for (int i = 0; i < 4; i++) tilde[i] = v.add(tilde_symbols[i], "slide (H,V)", nullptr, 0, 300);
  // No plain B or N exists in this variant. Those two letters add no bit to the mask, and the Q
  // and R choices still work.
  const int lance = v.add("L,l", "step N", nullptr, 0, 100, "QRBN", top, bottom);
  const int queen = v.add("Q,q", "slide (H,V,D,A)", nullptr, 0, 900);
  const int rook = v.add("R,r", "slide (H,V)", nullptr, 0, 500, "+", top, bottom);
  // A promoted type whose "+" names its unpromoted form.
  const int dragon = v.add("+R,+r", "slide (H,V)", nullptr, 0, 700, "+", top, bottom);
  v.add("K,k", king_steps, nullptr, pf_royal);
  v.fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  v.finalise();
  const auto& p = v.pieces();

  // Masks hold one bit per type index: the tokin was added second, has index 1 and so gives the
  // mask 2.
  EXPECT_EQ(p.promotion_targets[pawn], 1u << tokin);
  EXPECT_EQ(p.promotion_rules[pawn][0].choice_mask, 1u << tokin);
  EXPECT_EQ(p.hand_type[tokin], pawn);
  EXPECT_EQ(p.hand_type[pawn], pawn);

  uint32_t four = 0;
  for (int t : tilde) {
    four |= 1u << t;
    EXPECT_EQ(p.hand_type[t], soldier);
  }
  EXPECT_EQ(p.promotion_targets[soldier], four);

  // Plain letters name the types; "Q" is not "Q~".
  EXPECT_EQ(p.promotion_targets[lance], 1u << queen | 1u << rook);
  // Being a promotion choice is not enough to change the hand type: the queen is a choice of the
  // lance and still goes to hand as a queen, unlike the tilde types.
  EXPECT_EQ(p.hand_type[queen], queen);

  // The rook and its promoted form name each other: the rook, visited
  // first, becomes its own hand type.
  EXPECT_EQ(p.promotion_targets[rook], 1u << dragon);
  EXPECT_EQ(p.promotion_targets[dragon], 1u << rook);
  EXPECT_EQ(p.hand_type[rook], rook);
  EXPECT_EQ(p.hand_type[dragon], rook);
  EXPECT_EQ(p.promotion_zone[0][pawn], top);
  EXPECT_EQ(p.promotion_zone[1][pawn], bottom);
}

TYPED_TEST(finalise_test, demotions_and_allowed_victims_by_symbol) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  auto& p = v.pieces();
  const int archer = v.add("A,a", "slide (D,A)", nullptr, 0, 400);
  const int ghost = v.add("G,g", "slide (H,V)", nullptr, 0, 400);
  // The fields get heap copies from strdup, not string literals. The lower-case "n" finds the same
  // type as "N".
  p.demotion[archer] = strdup("n");
  p.demotion[ghost] = strdup("Z");  // names no type: unchanged
  // The empty items and the unknown "Zz" are skipped, so just the pawn and knight bits remain.
  p.victims_text[archer] = strdup("P,,N,Zz,");
  v.fen(chess_fen);
  v.finalise();
  EXPECT_EQ(p.hand_type[archer], v.type("N"));
  EXPECT_EQ(p.hand_type[ghost], ghost);
  EXPECT_EQ(p.allowed_victims[archer], 1u << v.type("P") | 1u << v.type("N"));
  // A type without a victims text may take everything, shown by all bits being set.
  EXPECT_EQ(p.allowed_victims[ghost], ~0u);
  // Plain chess pieces leave this bit clear, as derived_rule_bits checks, so it comes from the
  // types added here.
  EXPECT_NE(v.game->get_rule_flags() & rf_special_capture_rule, 0u);
}

// The rule bits that finalisation derives from the piece types.
TYPED_TEST(finalise_test, derived_rule_bits) {
  struct {
    const char* name;
    piece_flags_t extra_flags;  // of an extra rook-like type
    rule_flags_t rules;
    bool no_moves;
    // A 0 in either column makes that check pass for any rules, so each row tests just the bits it
    // names. The rules column is 0 throughout: a bit that is set must have been derived.
    rule_flags_t expect_set, expect_clear;
  } cases[] = {
      {"chess", 0, 0, false, 0, rf_forced_capture | rf_special_capture_rule},
      {"no move words", 0, 0, true, rf_forced_capture, 0},
      {"assimilate", pf_assimilate, 0, false, rf_special_capture_rule, 0},
      {"endangered", pf_endangered, 0, false, rf_special_capture_rule, 0},
      // Iron and no_retaliate only work in the special-capture builds.
      {"iron", pf_iron, 0, false, rf_special_capture_rule, 0},
      {"no_retaliate", pf_no_retaliate, 0, false, rf_special_capture_rule, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_variant_t<TypeParam> v(8, 8);
    v.rules(c.rules);
    // Both types, the king included, get 0 as their first word list and parsed words as their
    // second. No type is left with the first kind, and rf_forced_capture is expected in just this
    // row.
    if (c.no_moves) {
      v.add_words("X,x", 0, v.parse("leap (1,2)"));
      v.add_words("K,k", 0, v.parse(king_steps), pf_royal);
      v.fen("4k3/8/8/8/8/8/8/X3K3 w - - 0 1");
      v.finalise();
    } else {
      add_chess_pieces(v);
      // The extra piece is added even in the chess row, with no flags, so the rows differ by the
      // flag and not by the number of types.
      v.add("I,i", "slide (H,V)", nullptr, c.extra_flags, 500);
      v.fen(chess_fen);
      v.finalise();
    }
    const rule_flags_t rules = v.game->get_rule_flags();
    EXPECT_EQ(rules & c.expect_set, c.expect_set);
    EXPECT_EQ(rules & c.expect_clear, 0u);
  }
}

TYPED_TEST(finalise_test, flag_rules_give_every_type_capture_flag_unless_one_has_it) {
  for (bool one_flagged : {false, true}) {
    test_variant_t<TypeParam> v(8, 8);
    add_chess_pieces(v);
    // The king is flagged before finalise, and one flagged type is enough to stop the flag from
    // being spread. The king is not in the loop below because it has the flag in both runs.
    if (one_flagged) v.pieces().flags[v.type("K")] |= pf_capture_flag;
    v.rules(rf_capture_any_flag);
    v.fen(chess_fen);
    v.finalise();
    for (const char* symbol : {"P", "N", "Q"})
      EXPECT_EQ((v.pieces().flags[v.type(symbol)] & pf_capture_flag) != 0, !one_flagged) << symbol;
  }
}

// An iron piece is never a capture target.
TYPED_TEST(finalise_test, iron_pieces_cannot_be_captured) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  v.add("I,i", "slide (H,V)", nullptr, pf_iron, 500);
  // The a-file is open between the white rook and the black iron piece on a8, so only the iron
  // rule keeps the rook from taking it.
  v.fen("i3k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  v.finalise();
  movelist_t list;
  movelist_init(list);
  generate_player_moves(v.game->movegen, list, v.board(), 0, false, ~0u);
  const int a1 = v.square("a1"), a8 = v.square("a8");
  int rook_moves = 0;
  for (int i = 0; i < list.count; i++) {
    EXPECT_NE(move_to(list.moves[i]), a8) << "iron piece captured";
    if (move_from(list.moves[i]) == a1) rook_moves++;
  }
  EXPECT_EQ(rook_moves, 6 + 3);  // a2-a7 and b1-d1
  movelist_release(list);
}

// Right after a no_retaliate piece was taken by another piece, no
// no_retaliate piece can be taken.
TYPED_TEST(finalise_test, no_retaliate_pieces_are_safe_right_after_one_was_taken) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  v.add("J,j", "slide (H,V)", nullptr, pf_no_retaliate, 500);
  // White's rook can take j on a5, and then Black's rook on h8 has an open file down to J on h5.
  v.fen("4k2r/8/8/j6J/8/8/8/R3K3 w - - 0 1");
  v.finalise();
  const int a1 = v.square("a1"), a5 = v.square("a5"), h8 = v.square("h8"), h5 = v.square("h5");
  auto takes = [&](move_t move, int from, int to) {
    return move_from(move) == from && move_to(move) == to;
  };
  movelist_t list;
  movelist_init(list);
  generate_player_moves(v.game->movegen, list, v.board(), 0, false, ~0u);
  move_t capture = 0;
  for (int i = 0; i < list.count; i++)
    if (takes(list.moves[i], a1, a5)) capture = list.moves[i];
  // Without the capture the rest would test nothing, so the test stops here when it was not found.
  ASSERT_NE(capture, 0u);
  move_undo_t<TypeParam> undo;
  v.board().do_move(capture, undo);
  generate_player_moves(v.game->movegen, list, v.board(), 1, false, ~0u);
  bool retaliates = false, moves_rook = false;
  for (int i = 0; i < list.count; i++) {
    retaliates |= takes(list.moves[i], h8, h5);
    moves_rook |= takes(list.moves[i], h8, v.square("h6"));
  }
  EXPECT_FALSE(retaliates);
  // The move to h6 shows that the rook is free to move along the file and that only the capture at
  // its end is held back.
  EXPECT_TRUE(moves_rook);
  movelist_release(list);
}

TYPED_TEST(finalise_test, holdings_size_from_hand_types_and_start_holdings) {
  struct {
    const char* name;
    rule_flags_t rules;
    const char* fen;
    // Where hands are in use, the size covers the larger hand, not the sum: "PPPPPPPppp" needs 7,
    // not 10, and "Pnnnnnn" needs 6 for Black's knights. Kept captures need 5 even with empty
    // hands, one for each type but the king.
    int size;
  } cases[] = {
      {"no hand rule", 0, "4k3/8/8/8/8/8/8/4K3[PPPPPPP] w - - 0 1", 0},
      {"hand types", rf_allow_drop | rf_keep_capture, "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 5},
      {"bracket", rf_allow_drop, "4k3/8/8/8/8/8/8/4K3[PPPPPPPppp] w - - 0 1", 7},
      {"black letters", rf_allow_drop, "4k3/8/8/8/8/8/8/4K3[Pnnnnnn] w - - 0 1", 6},
      {"both", rf_allow_drop, "4k3/8/8/8/8/8/8/4K3[PNBRQpnbrq] w - - 0 1", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_variant_t<TypeParam> v(8, 8);
    add_chess_pieces(v);
    v.rules(c.rules);
    v.fen(c.fen);
    v.finalise();
    EXPECT_EQ(v.game->holdings_size, c.size);
  }
}

TYPED_TEST(finalise_test, the_clock_is_polled_twice_as_often_in_drop_games) {
  // The cast gives all list elements one type, which the braced list needs.
  for (rule_flags_t rules : {rule_flags_t(0), rf_allow_drop, rf_allow_drop | rf_gate_drop}) {
    test_variant_t<TypeParam> v(8, 8);
    v.rules(rules);
    make_chess(v);
    // The masks are one below a power of two, so a node count masked with them is 0 every 2048 or
    // 4096 nodes. Adding rf_gate_drop doesn't halve the interval again.
    EXPECT_EQ(v.game->node_poll_mask, rules ? 2047 : 4095) << rules;
  }
}

TYPED_TEST(finalise_test, zones_lose_the_squares_cut_out_of_the_board) {
  test_variant_t<TypeParam> v(8, 8);
  // Zones given while the board is whole.
  add_chess_pieces(v);
  const int rook = v.type("R");
  auto& p = v.pieces();
  // Copied before any square is removed, so it still holds all 64 squares for the comparisons
  // below.
  const auto whole = board_geometry_t<TypeParam>::board_all;
  for (int s = 0; s < 2; s++) {
    p.special_zone[s][rook] = p.optional_zone[s][rook] = p.block_zone[s][rook] = whole;
    // Slot 1 is used because slot 0 holds the promotion given through add.
    p.promotion_rules[rook][1].zone[s] = whole;
  }
  for (const char* name : {"a1", "h8", "d4"}) remove_square<TypeParam>(v.square(name));
  const auto cut = v.set({"a1", "h8", "d4"});
  // The asterisks mark the same three holes, h8, d4 and a1, that were removed above.
  v.fen("rnbqkbn*/pppppppp/8/8/3*4/8/PPPPPPPP/*NBQKBNR w - - 0 1");
  v.finalise();
  const auto all = whole & ~cut;
  for (int s = 0; s < 2; s++) {
    SCOPED_TRACE(s);
    EXPECT_EQ(p.prison_zone[s][rook], all);
    EXPECT_EQ(p.drop_zone[s][rook], all);
    EXPECT_EQ(p.special_zone[s][rook], all);
    EXPECT_EQ(p.optional_zone[s][rook], all);
    EXPECT_EQ(p.promotion_rules[rook][1].zone[s], all);
    // This zone was never set by hand for the rook: it follows from the rule zone, after the holes
    // were cut from that.
    EXPECT_EQ(p.promotion_zone[s][rook], all);
    // Block and entry zones keep the holes, unlike the zones above.
    EXPECT_EQ(p.block_zone[s][rook], whole);
    EXPECT_EQ(p.entry_zone[s][rook], whole);
  }
  // The pawn's last rank loses h8 and keeps seven squares.
  EXPECT_EQ(p.promotion_zone[0][v.type("P")], v.rank(7) & ~cut);
}

TYPED_TEST(finalise_test, castling_pieces_and_partners) {
  test_variant_t<TypeParam> v(8, 8);
  make_chess(v);
  const auto& p = v.pieces();
  EXPECT_NE(p.flags[v.type("K")] & pf_can_castle, 0u);
  EXPECT_EQ(p.flags[v.type("R")] & pf_can_castle, 0u);
  for (int side = 0; side < 2; side++)
    for (int wing = 0; wing < 2; wing++) EXPECT_EQ(p.castle_partner[side][wing], v.type("R"));
  EXPECT_EQ(v.game->castle_oo_allowed, 1);

  // A king that may castle to two squares of one wing is not written O-O.
  test_variant_t<TypeParam> wide(8, 8);
  add_chess_pieces(wide);
  // The arguments are the side, the king's start and target squares and the partner's square. Two
  // targets with the same h1 rook leave O-O ambiguous.
  wide.game->add_castling(0, wide.square("e1"), wide.square("g1"), wide.square("h1"));
  wide.game->add_castling(0, wide.square("e1"), wide.square("f1"), wide.square("h1"));
  wide.fen(chess_fen);
  wide.finalise();
  EXPECT_EQ(wide.game->castle_oo_allowed, 0);
  EXPECT_EQ(wide.pieces().castle_partner[0][1], -1);
}

TYPED_TEST(finalise_test, display_grid_and_results) {
  test_variant_t<TypeParam> v(8, 8);
  add_chess_pieces(v);
  // Only the file count is overridden, so the display has 10 files but keeps the board's 8 ranks.
  v.game->virtual_files = 10;
  // Grid indexes 70 and 80 both name square 5: the higher one wins.
  v.game->fen_to_square[70] = 5;
  v.game->fen_to_square[80] = 5;
  v.game->rule_result[result_repeat][0] = -16000;
  v.game->rule_result[result_perpetual][1] = 123;
  v.fen(chess_fen);
  v.finalise();
  const auto& board = v.board();
  EXPECT_EQ(board.display_files, 10);
  EXPECT_EQ(board.display_ranks, 8);
  EXPECT_EQ(board.square_to_display[5], 80);
  EXPECT_EQ(v.game->square_to_fen[5], 80);
  // Square 6 got no entry of its own here and maps to itself.
  EXPECT_EQ(board.square_to_display[6], 6);
  // The unset perpetual result for index 0 takes over the repetition result, while the 123 given
  // for index 1 stays.
  EXPECT_EQ(v.game->rule_result[result_perpetual][0], -16000);
  EXPECT_EQ(v.game->rule_result[result_perpetual][1], 123);
}

}  // namespace
