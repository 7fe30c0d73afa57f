/*
 * Pins down the packed move word and the move list. The encoders build words from pickups, swaps
 * and drops, add_gate_drop and move_add_hold extend them, and the predicates and accessors must
 * read the same parts back without touching the flag bits at the top. The list tests then cover
 * growth on push and the handing out of moves by score. Literal offsets and masks are checked on
 * purpose, so a change to the layout has to be made here too.
 */
#include "game/move.h"

#include <gtest/gtest.h>

#include "game/movelist.h"

namespace {

// Pieces and squares of an 8x8 board used below.
constexpr int pawn = 0, knight = 1, queen = 4, king = 5;
constexpr int white = 0, black = 1;
constexpr int a1 = 0, e1 = 4, g1 = 6, h1 = 7, f1 = 5, e2 = 12, e4 = 28, d5 = 35, e7 = 52, e8 = 60,
              d8 = 59, f3 = 21;

struct shape_case {
  const char* name;
  move_t move;
  int pickups, swaps, drops;
  bool hold, capture, promotion, gate, drop;
};

// The counts follow from how a move is taken apart. A piece that keeps its type is one swap, and
// castling is two. A promotion has no swap: the pawn is picked up and the new piece dropped, so a
// capture promotion has 2 pickups and 1 drop. Moves that change a hand, such as drops, pickups and
// gatings, also carry a hold.
const shape_case shape_cases[] = {
    {"null", null_move, 0, 0, 0, false, false, false, false, false},
    {"quiet", encode_normal_move(piece_code(knight, white), 6, f3), 0, 1, 0, false, false, false, false, false},
    {"capture", encode_capture_move(piece_code(pawn, white), e4, d5, d5), 1, 1, 0, false, true, false, false, false},
    {"double capture", encode_double_capture_move(piece_code(queen, black), d8, a1, d5, a1), 2, 1, 0, false, true, false, false, false},
    {"castling", encode_castle_move(piece_code(king, white), e1, g1, h1, f1), 0, 2, 0, false, false, false, false, false},
    {"promotion", encode_promotion_move(piece_code(pawn, white), e7, e8, piece_code(queen, white)), 1, 0, 1, false, false, true, false, false},
    {"capture promotion", encode_capture_promotion_move(piece_code(pawn, white), e7, d8, d8, piece_code(queen, white)), 2, 0, 1, false, true, true, false, false},
    {"assimilation", encode_capture_promotion_move(piece_code(knight, white), 6, f3, f3, piece_code(queen, white)), 2, 0, 1, false, true, true, false, false},
    {"drop", encode_drop_move(piece_code(knight, black), e4), 0, 0, 1, true, false, false, false, true},
    {"pickup", encode_pickup_move(piece_code(knight, white), f3, piece_code(knight, white)), 1, 0, 0, true, true, false, false, false},
    {"gated quiet move", add_gate_drop(encode_normal_move(piece_code(knight, white), 6, f3), piece_code(queen, white), 6), 0, 1, 1, true, false, false, true, false},
    {"gated castling", add_gate_drop(encode_castle_move(piece_code(king, white), e1, g1, h1, f1), piece_code(queen, white), e1), 0, 2, 1, true, false, false, true, false},
};

}  // namespace

TEST(MoveWord, ShapesAndPredicates) {
  for (const shape_case& c : shape_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(move_pickups(c.move), c.pickups);
    EXPECT_EQ(move_swaps(c.move), c.swaps);
    EXPECT_EQ(move_drops(c.move), c.drops);
    EXPECT_EQ(move_has_hold(c.move), c.hold);
    EXPECT_EQ(move_is_capture(c.move), c.capture);
    EXPECT_EQ(move_is_promotion(c.move), c.promotion);
    EXPECT_EQ(move_is_gate(c.move), c.gate);
    EXPECT_EQ(move_is_drop(c.move), c.drop);
    // Nothing spills into the flag bits.
    EXPECT_EQ(c.move >> 61, 0u);
  }
}

TEST(MoveWord, AccessorsReadEachShape) {
  move_t quiet = encode_normal_move(piece_code(knight, black), 6, f3);
  EXPECT_EQ(move_piece(quiet), piece_code(knight, black));
  EXPECT_EQ(move_piece_type(quiet), knight);
  EXPECT_EQ(move_player(quiet), black);
  EXPECT_EQ(move_from(quiet), 6);
  EXPECT_EQ(move_to(quiet), f3);

  move_t capture = encode_capture_move(piece_code(pawn, white), e4, d5, d5);
  EXPECT_EQ(move_from(capture), e4);
  EXPECT_EQ(move_to(capture), d5);
  EXPECT_EQ(move_pickup_square(capture, 0), d5);
  EXPECT_EQ(move_swap_from(capture), e4);
  EXPECT_EQ(move_swap_to(capture), d5);

  move_t castle = encode_castle_move(piece_code(king, white), e1, g1, h1, f1);
  EXPECT_EQ(move_from(castle), e1);
  EXPECT_EQ(move_to(castle), g1);
  EXPECT_EQ(move_from2(castle), h1);
  EXPECT_EQ(move_to2(castle), f1);

  // With no swap to read, the start square comes from the first pickup and the target from the
  // drop. The second pickup is the victim, so move_from2 gives d8, the same square as the target.
  move_t promotion = encode_capture_promotion_move(piece_code(pawn, white), e7, d8, d8, piece_code(queen, white));
  EXPECT_EQ(move_from(promotion), e7);
  EXPECT_EQ(move_to(promotion), d8);
  EXPECT_EQ(move_from2(promotion), d8);
  EXPECT_EQ(move_promotion_piece(promotion), piece_code(queen, white));
  EXPECT_TRUE(move_changes_type(promotion));

  move_t drop = encode_drop_move(piece_code(knight, black), e4);
  EXPECT_EQ(move_to(drop), e4);
  EXPECT_EQ(move_drop_piece(drop, 0), piece_code(knight, black));
  EXPECT_FALSE(move_changes_type(drop));
  // The hold names the piece leaving the hand, so the into-hand mark is clear; for the pickup
  // below it is set.
  EXPECT_EQ(move_hold(drop), piece_code(knight, black));
  EXPECT_FALSE(hold_goes_into_hand(move_hold(drop)));

  // The held piece is black while the mover is white, which shows that the hold keeps its own side
  // instead of borrowing the mover's.
  move_t pickup = encode_pickup_move(piece_code(knight, white), f3, piece_code(knight, black));
  EXPECT_EQ(move_from(pickup), f3);
  EXPECT_EQ(hold_piece_type(move_hold(pickup)), knight);
  EXPECT_EQ(hold_side(move_hold(pickup)), black);
  EXPECT_TRUE(hold_goes_into_hand(move_hold(pickup)));

  // Squares of the 128-bit boards use all 7 bits.
  move_t wide = encode_capture_move(piece_code(31, black), 127, 126, 126);
  // 127 and 63 are the largest values that fit a 7-bit square and a 6-bit piece, so a field one
  // bit too narrow, or one overlapping its neighbour, would show up here.
  EXPECT_EQ(move_from(wide), 127);
  EXPECT_EQ(move_to(wide), 126);
  EXPECT_EQ(move_piece(wide), 63);
}

TEST(MoveWord, HoldFieldOfCaptureToHandLiesAfterTheFields) {
  move_t capture = encode_capture_move(piece_code(pawn, white), e4, d5, d5);
  move_t held = move_add_hold(capture, piece_code(pawn, white), true);
  // The offset depends on the shape: 7 header bits, 6 for the mover, 7 for the pickup square and
  // 14 for the swap's two squares make 34. The capture promotion below has two pickups and a
  // 13-bit drop instead, 7 + 6 + 14 + 13 = 40.
  EXPECT_EQ(move_hold_offset(held), 34);
  // The header counts one pickup, one swap and a hold: 0x01, 0x04 and 0x10 in some order of the
  // first two, with no drop.
  EXPECT_EQ(held & 0x7f, 0x15u);
  EXPECT_EQ(move_hold(held), piece_code(pawn, white) | hold_into_hand);

  move_t promotion = encode_capture_promotion_move(piece_code(pawn, white), e7, d8, d8, piece_code(queen, white));
  EXPECT_EQ(move_hold_offset(move_add_hold(promotion, piece_code(queen, white), true)), 40);
}

TEST(MoveWord, GateDropKeepsTheMoveAndAddsTheHandChange) {
  move_t castle = encode_castle_move(piece_code(king, white), e1, g1, h1, f1);
  // Two swaps and one drop put the hold at 7 + 6 + 28 + 13 = 54, and its 7 bits run up to bit 60.
  // A wider field anywhere in this shape would reach the flags.
  move_t gated = add_gate_drop(castle, piece_code(queen, white), e1);
  // The gate adds 0x20 for one drop and 0x10 for the hold, leaving the two swaps of the castling
  // counted as before.
  EXPECT_EQ(gated & 0x7f, (castle & 0x7f) + 0x30);
  EXPECT_EQ(move_from(gated), e1);
  EXPECT_EQ(move_to(gated), g1);
  EXPECT_EQ(move_from2(gated), h1);
  EXPECT_EQ(move_to2(gated), f1);
  EXPECT_EQ(move_drop_piece(gated, 0), piece_code(queen, white));
  EXPECT_EQ(move_drop_square(gated, 0), e1);
  EXPECT_EQ(move_hold(gated), piece_code(queen, white));
  // Castling with a gate drop is the largest word: it ends at bit 60.
  EXPECT_EQ(move_hold_offset(gated) + move_hold_bits, 61);

  move_t promotion = encode_promotion_move(piece_code(pawn, white), e2, e4, piece_code(queen, white));
  move_t gated_promotion = add_gate_drop(promotion, piece_code(knight, white), e2);
  // The promotion already had one drop, so the gated piece becomes the second and move_to2 gives
  // its square. With two drops the word no longer answers as a promotion.
  EXPECT_EQ(move_drops(gated_promotion), 2);
  EXPECT_EQ(move_to2(gated_promotion), e2);
  EXPECT_FALSE(move_is_promotion(gated_promotion));
}

TEST(MoveList, GrowsWhenAPushFillsIt) {
  movelist_t list;
  movelist_init(list);
  EXPECT_EQ(list.capacity, 256);
  // The 255th push still leaves one free slot. The next one would fill the list, so it doubles the
  // capacity to 512 at once; the count therefore stays below the capacity after a push.
  for (int i = 0; i < 255; i++) movelist_push(list, move_t(i + 1));
  EXPECT_EQ(list.capacity, 256);
  movelist_push(list, 256);
  EXPECT_EQ(list.capacity, 512);
  for (int i = 256; i < 2000; i++) movelist_push(list, move_t(i + 1));
  EXPECT_EQ(list.count, 2000);
  EXPECT_GT(list.capacity, list.count);
  for (int i = 0; i < 2000; i++) ASSERT_EQ(list.moves[i], move_t(i + 1));
  movelist_release(list);
  EXPECT_EQ(list.moves, nullptr);
}

TEST(MoveList, NextBestHandsOutByScoreFirstOfEqualsFirst) {
  movelist_t list;
  movelist_init(list);
  const int scores[] = {5, 9, 1, 9, 5};
  for (int i = 0; i < 5; i++) {
    // The score goes in first, at the index the push is about to use, because the push advances
    // count. The spare slot kept by the growth rule makes this write valid.
    list.scores[list.count] = scores[i];
    movelist_push(list, move_t(10 + i));
  }
  // Moves 11 and 13 share score 9 and leave in list order, then 10 and 14 with 5, then 12 with 1.
  // Scores must travel with their moves, which the check at next - 1 confirms.
  const move_t order[] = {11, 13, 10, 14, 12};
  const int order_scores[] = {9, 9, 5, 5, 1};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(movelist_next_best(list), order[i]);
    EXPECT_EQ(list.scores[list.next - 1], order_scores[i]);
  }
  // An exhausted list yields 0 and leaves next at the end instead of running past it.
  EXPECT_EQ(movelist_next_best(list), 0u);
  EXPECT_EQ(list.next, 5);

  // Equal scores come out in list order.
  movelist_clear(list);
  // Clearing has to rewind next as well as count, or the refilled list would not be handed out
  // from its front.
  for (int i = 0; i < 4; i++) {
    list.scores[list.count] = 0;
    movelist_push(list, move_t(i + 1));
  }
  for (int i = 0; i < 4; i++) EXPECT_EQ(movelist_next_best(list), move_t(i + 1));
  movelist_release(list);
}
