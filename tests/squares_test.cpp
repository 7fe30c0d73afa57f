/*
 * Checks the tables that name squares, parse them and give their centre, advance and mirrored
 * values, for boards of several sizes. The tables and naming flags are globals shared by all the
 * tests, so each test first calls size_board, which rebuilds them, and then reads entries or
 * switches between chess and shogi names. Squares are numbered from the first rank up, file by
 * file, so an index is rank * files + file. Tests that change rank_offset put it back to 1.
 */
#include "game/squares.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Sizes the name and square tables as the board-size set-up does.
void size_board(int files, int ranks, int offset = 1) {
  // Both globals are set before the names are built: the offset is the number of the first rank,
  // and a keep flag left on would protect old names from being rewritten.
  rank_offset = offset;
  keep_square_names = false;
  init_square_names(files, ranks);
  init_square_tables(files, ranks);
}

}  // namespace

TEST(SquareNames, ChessAndShogiStyles) {
  size_board(8, 8);
  EXPECT_STREQ(square_names[0], "a1");
  EXPECT_STREQ(square_names[63], "h8");
  // The entry after the last square is null, which marks the end of the names.
  EXPECT_EQ(square_names[64], nullptr);
  // File and rank names are filled up to 16 even on a smaller board.
  EXPECT_STREQ(file_names[15], "p");
  EXPECT_STREQ(rank_names[15], "16");
  // One hex digit each for file and rank, both 7 here.
  EXPECT_EQ(square_coords[63], 0x77);
  EXPECT_EQ(square_rank(12), 1);
  EXPECT_EQ(square_file(12), 4);

  shogi_square_names();
  // Shogi style numbers files from the right and letters ranks from the top, so the first square
  // of an 8 x 8 board is 8h and on 9 x 9 it is 9i.
  EXPECT_STREQ(square_names[0], "8h");
  EXPECT_STREQ(square_names[63], "1a");
  EXPECT_STREQ(file_names[0], "8");
  EXPECT_STREQ(rank_names[0], "h");

  size_board(9, 9);
  shogi_square_names();
  EXPECT_STREQ(square_names[0], "9i");
  EXPECT_STREQ(square_names[80], "1a");
  // Parsing follows the names in force, so shogi text is read after the switch of style.
  EXPECT_EQ(parse_square("9i"), 0);
  chess_square_names();
  EXPECT_STREQ(square_names[0], "a1");

  size_board(10, 10, 0);
  EXPECT_STREQ(square_names[0], "a0");
  EXPECT_STREQ(square_names[99], "j9");
  EXPECT_STREQ(rank_names[0], "0");
  rank_offset = 1;
}

TEST(SquareNames, KeptNamesSurviveTheChessStyle) {
  size_board(8, 8);
  // Writes a name that neither style would produce, so its survival shows that the table was left
  // alone.
  std::strcpy(square_names[0], "x1");
  keep_square_names = true;
  EXPECT_TRUE(square_names_locked);
  // With offset 0 a rewrite would give a0, as it does below once the flag is cleared.
  rank_offset = 0;
  chess_square_names();
  EXPECT_STREQ(square_names[0], "x1");
  // File and rank names are always rewritten.
  EXPECT_STREQ(rank_names[0], "0");
  keep_square_names = false;
  chess_square_names();
  EXPECT_STREQ(square_names[0], "a0");
  rank_offset = 1;
}

TEST(SquareNames, LargestBoardsStayInTheirTables) {
  size_board(16, 8);
  EXPECT_STREQ(square_names[127], "p8");
  shogi_square_names();
  EXPECT_STREQ(square_names[0], "16h");
  // A 16 x 16 rectangle is larger than any board: only 128 squares are named.
  size_board(16, 16);
  EXPECT_STREQ(square_names[127], "p8");
  shogi_square_names();
  EXPECT_STREQ(rank_names[15], "a");
  size_board(8, 8);
}

TEST(SquareNames, CastlingTexts) {
  size_board(8, 8);
  EXPECT_STREQ(castle_long_text, "O-O-O");
  EXPECT_STREQ(castle_short_text, "O-O");
  // Half the number of files: 4 of 8 here, 5 of 10 below.
  EXPECT_EQ(castle_middle_file, 4);
  // The king going to file 2 castles long, to file 6 short.
  EXPECT_LT(2, castle_middle_file);
  EXPECT_GE(6, castle_middle_file);
  size_board(10, 8);
  EXPECT_EQ(castle_middle_file, 5);
}

TEST(ParseSquare, TokensAndFailures) {
  size_board(8, 8);
  // Leading blanks and tabs are skipped and the token ends at the next blank. It must match a
  // whole name of the current board, so e4x, and a9 on 8 ranks, give -1. For e4 the index is 3 * 8
  // + 4 = 28.
  struct {
    const char* text;
    int square;
  } cases[] = {
      {"  e4", 28}, {"e4 e5", 28}, {"a1", 0}, {"h8", 63}, {"e", -1}, {"4", -1}, {"", -1},
      {"i1", -1},   {"a9", -1},    {"e4x", 28}, {"ee4", -1}, {"abcdefghijklmnopqrstuvwxyz12345", -1},
      {"\te4", 28},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_square(c.text), c.square) << '"' << c.text << '"';
  EXPECT_EQ(parse_square(nullptr), -1);

  size_board(10, 10);
  // A rank of two digits: 9 * 10 + 9 = 99.
  EXPECT_EQ(parse_square("j10"), 99);
  EXPECT_EQ(parse_square("a1"), 0);
}

TEST(SquareTables, CentreOn8x8) {
  size_board(8, 8);
  // From rank 8 down to rank 1.
  const int expected[8][8] = {
      {-3, -2, -1, 0, 0, -1, -2, -3}, {-2, -1, 0, 1, 1, 0, -1, -2}, {-1, 0, 1, 2, 2, 1, 0, -1},
      {0, 1, 2, 3, 3, 2, 1, 0},       {0, 1, 2, 3, 3, 2, 1, 0},     {-1, 0, 1, 2, 2, 1, 0, -1},
      {-2, -1, 0, 1, 1, 0, -1, -2},   {-3, -2, -1, 0, 0, -1, -2, -3},
  };
  // The table is indexed from rank 1 up, hence 7 - rank. Each value is 3 less the file and rank
  // steps to the nearest of the four centre squares: a corner gives 3 - 3 - 3 = -3.
  for (int rank = 0; rank < 8; rank++)
    for (int file = 0; file < 8; file++)
      EXPECT_EQ(centre_table[rank * 8 + file], expected[7 - rank][file]) << rank << "," << file;
  EXPECT_EQ(advance_table[63], 7);
  EXPECT_EQ(relative_square[0][12], 12);
  // Mirrored by rank with the file kept: 12 is e2, and 6 * 8 + 4 = 52 is e7.
  EXPECT_EQ(relative_square[1][12], 52);
}

TEST(SquareTables, CentreOnOtherBoards) {
  size_board(9, 9);
  int best = 0;
  for (int sq = 1; sq < 81; sq++)
    if (centre_table[sq] > centre_table[best]) best = sq;
  EXPECT_EQ(best, 4 * 9 + 4);  // e5, the only best square
  EXPECT_EQ(centre_table[best], 5);
  // The search above keeps the first of equal squares, so counting the value 5 is what proves that
  // the best one is unique.
  int count = 0;
  for (int sq = 0; sq < 81; sq++) count += centre_table[sq] == 5;
  EXPECT_EQ(count, 1);

  // On 10 x 8 the rank term is measured against the 10 files: it is 0 at the
  // fifth and sixth ranks.
  size_board(10, 8);
  EXPECT_EQ(centre_table[4 * 10 + 4], centre_table[5 * 10 + 4]);
  EXPECT_GT(centre_table[4 * 10 + 4], centre_table[3 * 10 + 4]);
  EXPECT_EQ(relative_square[1][0], 70);

  // The mean is removed: the sum over the board is small.
  for (auto [files, ranks] : {std::pair{8, 8}, {9, 10}, {12, 8}, {5, 5}, {16, 8}}) {
    size_board(files, ranks);
    int sum = 0;
    for (int sq = 0; sq < files * ranks; sq++) sum += centre_table[sq];
    // Whole-number values cannot always cancel exactly, so the test allows an average of less than
    // one point per square.
    EXPECT_LT(std::abs(sum), files * ranks) << files << "x" << ranks;
  }
  size_board(8, 8);
}
