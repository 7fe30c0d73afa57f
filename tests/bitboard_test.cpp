/*
 * Pins down the order in which bits are scanned, and the counting and limit helpers, for sets of
 * both widths.
 */
#include "game/bitboard.h"

#include <gtest/gtest.h>

TEST(Bitboard, WideScansVisitHighHalfFirst) {
  bb128_t set = square_set<bb128_t>(3) | square_set<bb128_t>(70) | square_set<bb128_t>(127);
  int order[3];
  for (int& square : order) square = pop_square(set);
  EXPECT_EQ(order[0], 70);
  EXPECT_EQ(order[1], 127);
  EXPECT_EQ(order[2], 3);
  EXPECT_EQ(set, bb128_t(0));
}

TEST(Bitboard, CountsAndLimits) {
  bb128_t set = square_set<bb128_t>(0) | square_set<bb128_t>(64) | square_set<bb128_t>(100);
  EXPECT_EQ(popcount(set), 3);
  // Unlike the scan order above, lowest and highest go by square number across both halves.
  EXPECT_EQ(lowest_square(set), 0);
  EXPECT_EQ(highest_square(set), 100);
  // Bits 8 and 15 are set; the scan gives the lower.
  EXPECT_EQ(bit_scan(bb64_t(0x8100)), 8);
  EXPECT_FALSE(more_than_one(bb64_t(0x100)));
  EXPECT_TRUE(more_than_one(bb64_t(0x101)));
}
