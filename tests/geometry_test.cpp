/*
 * Checks the static tables of board_geometry_t, for 64-bit and 128-bit boards, against definitions
 * written in coordinates. size_board fills the tables, then check_board recomputes them square by
 * square with plain rank and file arithmetic. The later tests pin down concrete squares, bit
 * positions past the board, removed squares and refused sizes. The tables are shared by all the
 * tests, so each test sizes its board before it reads them, and a removed square stays out until
 * the next sizing.
 */
#include "game/geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/squares.h"

namespace {

// Sizes the tables of one width as the board-size set-up does.
template <bitboard_width B>
void size_board(int files, int ranks) {
  // Names and square tables take no width parameter, so the latest sizing decides them for both
  // widths; only the geometry call is per width.
  init_square_names(files, ranks);
  init_bitboard_geometry<B>(files, ranks);
  init_square_tables(files, ranks);
}

template <bitboard_width B>
B set_of(std::initializer_list<int> squares) {
  // The one is cast to B before the shift because squares go up to 127, far past the width of an
  // int.
  B set = 0;
  for (int sq : squares) set |= B(1) << sq;
  return set;
}

// Squares by file letter and rank number on the current board.
template <bitboard_width B>
int sq(char file, int rank) {
  // Squares count from a1 along each rank, so e4 is 3 * 8 + 4 = 28 on 8 files. The file count
  // comes from the table, so the board must be sized before this is called.
  return (rank - 1) * board_geometry_t<B>::board_files + (file - 'a');
}

int sign(int x) { return (x > 0) - (x < 0); }

// Checks every table of a freshly sized board against definitions written
// with coordinates.
template <bitboard_width B>
void check_board(int files, int ranks) {
  using G = board_geometry_t<B>;
  size_board<B>(files, ranks);
  // n counts the squares of the board, bits the positions in the set. They differ on most sizes:
  // 6x6 uses 36 of 64.
  const int n = files * ranks;
  const int bits = G::bits;
  auto bit = [](int p) { return B(1) << p; };

  EXPECT_EQ(G::board_files, files);
  EXPECT_EQ(G::board_ranks, ranks);
  EXPECT_EQ(G::files_pattern, (1u << files) - 1);
  EXPECT_EQ(G::ranks_pattern, (1u << ranks) - 1);
  EXPECT_EQ(popcount(G::board_all), n);
  // No bit may be set past the board. A full board such as 8x8 on 64 bits needs its own case, as a
  // shift by the whole width is undefined.
  EXPECT_EQ(G::board_all & ~(n == bits ? ~B(0) : bit(n) - 1), B(0));
  EXPECT_EQ(G::board_empty, B(0));
  EXPECT_EQ(G::board_dark | G::board_light, G::board_all);
  EXPECT_EQ(G::board_dark & G::board_light, B(0));
  EXPECT_EQ(G::board_south_half | G::board_north_half, G::board_all);
  // The division rounds down, so 9 ranks give the south 4 and the middle rank goes to the north.
  EXPECT_EQ(popcount(G::board_south_half), ranks / 2 * files);
  EXPECT_EQ(G::home_half[0], G::board_south_half);
  EXPECT_EQ(G::home_half[1], G::board_north_half);
  EXPECT_EQ(popcount(G::board_corners), 4);
  // The four corners lie on two sides each and are subtracted once: 16 + 16 - 4 = 28 on 8x8.
  EXPECT_EQ(popcount(G::board_edge), 2 * files + 2 * ranks - 4);
  // An even side has two middle lines and an odd one three, so 8x8 has 4 centre squares and 9x10
  // has 3 * 2 = 6.
  EXPECT_EQ(popcount(G::board_centre), (2 + files % 2) * (2 + ranks % 2));
  EXPECT_EQ(G::first_file_mask, G::file_mask[0]);

  // Rank and file masks cover every bit position with a rank number below 16.
  for (int p = 0; p < bits; p++) {
    // There are only 16 rank masks, while 128 bits on 5 files reach rank number 127 / 5 = 25; the
    // test keeps the index in range.
    if (p / files < 16) {
      EXPECT_TRUE(is_set(G::rank_mask[p / files], p)) << p;
    }
    EXPECT_TRUE(is_set(G::file_mask[p % files], p)) << p;
  }
  for (int f = files; f < 16; f++) EXPECT_EQ(G::file_mask[f], B(0));

  for (int a = 0; a < n; a++) {
    int ra = a / files, fa = a % files;
    EXPECT_EQ(is_set(G::board_dark, a), (ra + fa) % 2 == 0);
    EXPECT_EQ(G::square_bit[a], bit(a));
    // The offset keeps the number from going negative: on 8x8 h1 gets 0, a1 gets 7 and a8 gets 14.
    EXPECT_EQ(G::diagonal_number[a], std::max(files, ranks) - 1 + ra - fa);
    EXPECT_EQ(G::anti_diagonal_number[a], ra + fa);
    EXPECT_TRUE(is_set(G::diagonal_mask[G::diagonal_number[a]], a));
    EXPECT_TRUE(is_set(G::anti_diagonal_mask[G::anti_diagonal_number[a]], a));
    EXPECT_EQ(is_set(G::north_of_rank[ra], a), false);
    // A square lies south of the rank above its own. The 16th rank has no such entry, so its own
    // is read instead, which must not contain the square.
    EXPECT_EQ(is_set(G::south_of_rank[ra + 1 < 16 ? ra + 1 : 15], a), ra + 1 < 16);
    EXPECT_EQ(is_set(G::board_middle, a),
              fa > 0 && fa < files - 1 && ra > 0 && ra < ranks - 1 &&
                  !is_set(G::board_centre | G::centre_ring, a));

    // Neighbourhoods: king steps that stay on the board. Above the top rank
    // they may reach bit positions past the board, which never hold pieces.
    B neighbours = 0, zone[2] = {0, 0};
    // One walk builds three sets. The king zone reaches two ranks ahead and one behind, so white
    // takes steps -1 to 2 and black -2 to 1; neighbours takes -1 to 1.
    for (int dr = -2; dr <= 2; dr++)
      for (int df = -1; df <= 1; df++) {
        int r = ra + dr, f = fa + df;
        if (f < 0 || f >= files || r < 0 || (dr == 0 && df == 0)) continue;
        int p = r * files + f;
        // The limit is the width, not the top rank. From rank 6 of a 6x6 board a step up lands on
        // 36 to 41 and is kept; from rank 8 of 8x8 it would be 64 or more and cannot be shifted.
        if (p >= bits) continue;
        if (std::abs(dr) <= 1) neighbours |= bit(p);
        if (dr >= -1) zone[0] |= bit(p);
        if (dr <= 1) zone[1] |= bit(p);
      }
    EXPECT_EQ(G::neighbours[a], neighbours) << a;
    EXPECT_EQ(G::king_zone[0][a], zone[0]) << a;
    EXPECT_EQ(G::king_zone[1][a], zone[1]) << a;

    // Between: walk unit steps along a common line.
    for (int b = 0; b < n; b++) {
      int rb = b / files, fb = b % files;
      // Both ends are left out: a1 to d4 gives b2 and c3, and adjacent squares give nothing.
      // Without the common-line condition the walk could miss b and never end, as from a1 to b3.
      int dr = rb - ra, df = fb - fa;
      B expected = 0;
      if (a != b && (dr == 0 || df == 0 || std::abs(dr) == std::abs(df)))
        for (int r = ra + sign(dr), f = fa + sign(df); r != rb || f != fb; r += sign(dr), f += sign(df))
          expected |= bit(r * files + f);
      // A mismatch leaves check_board at once, instead of reporting up to 128 * 128 pairs; the
      // caller still goes on to the next size.
      ASSERT_EQ(G::between[a][b], expected) << a << " " << b;
    }
  }
}

}  // namespace

TEST(BoardGeometry, EverySizeMatchesItsDefinitions) {
  struct board_case {
    int files, ranks;
  };
  // 8x8 and 4x16 fill all 64 bits; 3x3 leaves the most positions past the board.
  const board_case narrow[] = {{5, 5}, {6, 6}, {8, 8}, {3, 3}, {4, 16}, {8, 7}};
  // 16x8 and 8x16 fill all 128 bits, while 5x16 and 7x16 leave positions with rank numbers above
  // 15.
  const board_case wide[] = {{9, 9}, {9, 10}, {10, 8}, {10, 10}, {12, 8}, {16, 8}, {8, 16},
                             {5, 16}, {7, 16}, {16, 5}};
  for (auto [files, ranks] : narrow) {
    SCOPED_TRACE(testing::Message() << files << "x" << ranks << " on 64 bits");
    check_board<bb64_t>(files, ranks);
  }
  for (auto [files, ranks] : wide) {
    SCOPED_TRACE(testing::Message() << files << "x" << ranks << " on 128 bits");
    check_board<bb128_t>(files, ranks);
  }
}

TEST(BoardGeometry, Chess) {
  using G = board_geometry_t<bb64_t>;
  using B = bb64_t;
  size_board<B>(8, 8);
  auto s = sq<B>;
  EXPECT_EQ(G::board_centre, set_of<B>({s('d', 4), s('e', 4), s('d', 5), s('e', 5)}));
  B ring = 0;
  for (char f = 'c'; f <= 'f'; f++)
    for (int r = 3; r <= 6; r++) ring |= B(1) << s(f, r);
  // c3 to f6 is 16 squares; without the four of the centre, 12 remain.
  EXPECT_EQ(G::centre_ring, ring & ~G::board_centre);
  EXPECT_EQ(popcount(G::centre_ring), 12);
  EXPECT_EQ(G::board_corners, set_of<B>({s('a', 1), s('h', 1), s('a', 8), s('h', 8)}));
  EXPECT_EQ(G::between[s('a', 1)][s('h', 8)],
            set_of<B>({s('b', 2), s('c', 3), s('d', 4), s('e', 5), s('f', 6), s('g', 7)}));
  EXPECT_EQ(G::between[s('a', 1)][s('b', 3)], B(0));
  EXPECT_EQ(G::board_south_half, B(0xffffffff));
  EXPECT_EQ(G::board_dark & 1, B(1));
  EXPECT_EQ(G::north_of_rank[7], B(0));
  EXPECT_EQ(G::south_of_rank[0], B(0));
  // Each byte is one rank with the a-file in its lowest bit, so clearing that file leaves 0xfe in
  // every byte.
  EXPECT_EQ(G::east_of_file[0], B(0xfefefefefefefefe));
  EXPECT_EQ(G::west_of_file[0], B(0));
  EXPECT_EQ(popcount(G::board_middle), 36 - 16);
  // The addresses are compared, not the contents: both names must refer to the same table, so that
  // a change through one shows in the other.
  EXPECT_EQ(&G::square_neighbours[0], &G::neighbours[0]);
  EXPECT_EQ(&G::outer_squares, &G::board_middle);
}

TEST(BoardGeometry, OddBoardsHaveThreeMiddleLines) {
  using G = board_geometry_t<bb128_t>;
  using B = bb128_t;
  size_board<B>(9, 9);
  auto s = sq<B>;
  B centre = 0;
  for (char f = 'd'; f <= 'f'; f++)
    for (int r = 4; r <= 6; r++) centre |= B(1) << s(f, r);
  EXPECT_EQ(G::board_centre, centre);
  // The middle rank 5 belongs to the north half.
  EXPECT_TRUE(is_set(G::board_north_half, s('a', 5)));
  EXPECT_FALSE(is_set(G::board_south_half, s('a', 5)));
}

TEST(BoardGeometry, SmallBoardsKeepPositionsPastTheBoardInRanksAndFiles) {
  using G = board_geometry_t<bb64_t>;
  size_board<bb64_t>(6, 6);
  // Bit positions 36..63 have rank numbers 6..10.
  EXPECT_TRUE(is_set(G::rank_mask[6], 36));
  EXPECT_TRUE(is_set(G::rank_mask[10], 63));
  EXPECT_TRUE(is_set(G::file_mask[0], 36));
  // Unlike the rank and file masks, these sets hold only squares of the board.
  EXPECT_EQ(G::board_west_edge & ~G::board_all, 0u);
  EXPECT_EQ(G::board_light & ~G::board_all, 0u);
  EXPECT_EQ(G::diagonal_mask[5] & ~G::board_all, 0u);
  EXPECT_EQ(G::board_north_half & ~G::board_all, 0u);

  // With fewer than 4 files (or 8 on 128 bits) the positions past the board
  // with rank numbers of 16 or more are in no rank mask.
  size_board<bb64_t>(3, 3);
  bb64_t ranks = 0;
  for (bb64_t mask : G::rank_mask) ranks |= mask;
  // Sixteen ranks of 3 files cover positions 0 to 47; positions 48 to 63 have rank numbers 16 to
  // 21.
  EXPECT_EQ(ranks, (bb64_t(1) << 48) - 1);
  size_board<bb128_t>(5, 16);
  bb128_t wide_ranks = 0;
  for (bb128_t mask : board_geometry_t<bb128_t>::rank_mask) wide_ranks |= mask;
  EXPECT_EQ(wide_ranks, (bb128_t(1) << 80) - 1);
}

TEST(BoardGeometry, RemoveSquare) {
  using G = board_geometry_t<bb64_t>;
  using B = bb64_t;
  size_board<B>(8, 8);
  auto s = sq<B>;
  remove_square<B>(s('a', 1));
  EXPECT_EQ(popcount(G::board_corners), 3);
  EXPECT_EQ(popcount(G::board_all), 63);

  // a1 is still missing here, so the rank is down to six squares afterwards. A removed square can
  // still be an end of between: a1 to h1 loses only d1.
  remove_square<B>(s('d', 1));
  EXPECT_EQ(G::between[s('c', 1)][s('e', 1)], B(0));
  EXPECT_EQ(G::between[s('a', 1)][s('h', 1)], set_of<B>({s('b', 1), s('c', 1), s('e', 1), s('f', 1), s('g', 1)}));
  EXPECT_EQ(popcount(G::rank_mask[0]), 6);
  EXPECT_EQ(G::square_bit[s('d', 1)], B(1) << s('d', 1));
  EXPECT_FALSE(is_set(G::neighbours[s('e', 2)], s('d', 1)));
  // The king zones, the first-file copy and the numbers stay.
  EXPECT_TRUE(is_set(G::king_zone[0][s('e', 2)], s('d', 1)));
  EXPECT_TRUE(is_set(G::first_file_mask, s('a', 1)));
  EXPECT_FALSE(is_set(G::file_mask[0], s('a', 1)));
  EXPECT_EQ(G::diagonal_number[s('d', 1)], 7 + 0 - 3);

  // Cutting out one square alone leaves seven on the rank.
  size_board<B>(8, 8);
  remove_square<B>(s('d', 1));
  EXPECT_EQ(popcount(G::rank_mask[0]), 7);
  EXPECT_EQ(G::between[s('c', 1)][s('e', 1)], B(0));

  // Sizing again restores the square.
  size_board<B>(8, 8);
  EXPECT_EQ(G::between[s('c', 1)][s('e', 1)], B(1) << s('d', 1));
}

TEST(BoardGeometry, WidthsHaveTheirOwnTables) {
  size_board<bb64_t>(8, 8);
  size_board<bb128_t>(10, 10);
  EXPECT_EQ(board_geometry_t<bb64_t>::board_files, 8);
  EXPECT_EQ(popcount(board_geometry_t<bb64_t>::board_all), 64);
  EXPECT_EQ(board_geometry_t<bb128_t>::board_files, 10);
  EXPECT_EQ(popcount(board_geometry_t<bb128_t>::board_all), 100);
}

// Sizes that the variant definitions refuse change nothing if they slip
// through; squares past the width are ignored by remove_square.
TEST(BoardGeometry, BadSizesChangeNothing) {
  using G = board_geometry_t<bb128_t>;
  size_board<bb128_t>(10, 8);
  // 17x4 and 4x17 have 68 squares and would fit in 128 bits; they are refused because a side may
  // not exceed 16.
  for (auto [files, ranks] : {std::pair{0, 8}, {8, 0}, {17, 4}, {4, 17}, {-1, -1}}) {
    size_board<bb128_t>(files, ranks);
    EXPECT_EQ(G::board_files, 10);
    EXPECT_EQ(popcount(G::board_all), 80);
    EXPECT_EQ(name_files, 10);
    // Square 79 is 7 * 10 + 9, so the names too still follow the 10x8 board.
    EXPECT_STREQ(square_names[79], "j8");
  }
  remove_square<bb128_t>(128);
  remove_square<bb128_t>(-1);
  EXPECT_EQ(popcount(G::board_all), 80);
}
