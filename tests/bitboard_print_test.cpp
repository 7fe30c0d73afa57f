/*
 * Checks the text forms of bitboards: one rank as a string, a whole board on standard output, and
 * the attack sets a game prints for a square. The tests that work on bare sets call
 * init_bitboard_geometry first, because the printed width and height follow that shared geometry.
 * The game test gets its board from start_variant instead and compares with full 8 x 8 diagrams.
 */
#include "game/bitboard_print.h"

#include <gtest/gtest.h>

#include <string>

#include "game/geometry.h"
#include "notation_fixture.h"

namespace {

TEST(BitboardPrint, RankStringReadsFileAFirst) {
  init_bitboard_geometry<bb64_t>(8, 8);
  const bb64_t a1_c1 = square_set<bb64_t>(0) | square_set<bb64_t>(2);
  EXPECT_STREQ(rank_string(a1_c1, 0), "1.1.....");
  EXPECT_STREQ(rank_string(a1_c1, 1), "........");
  char buffer[max_files + 1];
  // The form with a buffer returns that same buffer. Square 63 is 7 * 8 + 7, the last file of the
  // top rank.
  EXPECT_EQ(rank_string(square_set<bb64_t>(63), 7, buffer), buffer);
  EXPECT_STREQ(buffer, ".......1");
}

TEST(BitboardPrint, PrintsTopRankFirstThenTheTitle) {
  init_bitboard_geometry<bb64_t>(3, 2);
  testing::internal::CaptureStdout();
  print_bitboard(bb64_t(0));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "...\n...\n");
  testing::internal::CaptureStdout();
  // On three files, square 5 is 1 * 3 + 2, the right end of the top row. The title follows as
  // given, with its own newline.
  print_bitboard(square_set<bb64_t>(1) | square_set<bb64_t>(5), "title\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "..1\n.1.\ntitle\n");
}

TEST(BitboardPrint, WideBoardsShiftTheWholeSet) {
  init_bitboard_geometry<bb128_t>(12, 10);
  // Square 119 is the last square of the top rank; 66 lies on rank 5.
  const bb128_t set = square_set<bb128_t>(119) | square_set<bb128_t>(66);
  // 119 = 9 * 12 + 11 and 66 = 5 * 12 + 6. Both bits lie above 63, so a shift of the low half
  // alone would lose them.
  EXPECT_STREQ(rank_string(set, 9), "...........1");
  EXPECT_STREQ(rank_string(set, 5), "......1.....");
  EXPECT_STREQ(rank_string(set, 0), "............");
}

}  // namespace

namespace {

// An 8 x 8 diagram, top rank first, with the given rows of ranks 1 to 3.
std::string diagram(const char* rank3, const char* rank2, const char* rank1) {
  std::string text;
  for (int rank = 8; rank > 3; rank--) text += "........\n";
  return text + rank3 + "\n" + rank2 + "\n" + rank1 + "\n";
}

std::string printed(void (game_t::*print)(int), game_t& game, int square) {
  testing::internal::CaptureStdout();
  (game.*print)(square);
  return testing::internal::GetCapturedStdout();
}

TEST(BitboardPrint, AttackersAndAttacksOfTheStartPosition) {
  game_ptr game = start_variant("normal");
  const int b1 = 1, f3 = 21, e4 = 28;
  EXPECT_EQ(printed(&game_t::print_attackers, *game, e4),
            diagram("........", "........", "........"));
  // The pawns on e2 and g2 and the knight on g1 reach f3; the queen and bishop are blocked.
  EXPECT_EQ(printed(&game_t::print_attackers, *game, f3),
            diagram("........", "....1.1.", "......1."));
  // d2 counts as attacked although white's own pawn stands there.
  EXPECT_EQ(printed(&game_t::print_attacks, *game, b1),
            diagram("1.1.....", "...1....", "........"));
  // An empty square attacks nothing.
  EXPECT_EQ(printed(&game_t::print_attacks, *game, e4),
            diagram("........", "........", "........"));
}

}  // namespace
