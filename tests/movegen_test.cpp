// Movement tables: directions, line tables, the file gather, castling
// entries, stepper and reach tables, masking and the allocation registry.

#include <gtest/gtest.h>

#include <random>

#include "movement_fixture.h"

namespace {

using board64 = sized_board_t<bb64_t>;
using names_t = std::vector<std::string>;

TEST(movegen_tables, directions_of_an_8x8_board) {
  board64 board(8, 8);
  const auto& mg = board.tables();
  const int shifts[8] = {8, 9, 1, -7, -8, -9, -1, 7};
  const int mirror[8] = {4, 5, 6, 7, 0, 1, 2, 3};
  for (int d = 0; d < 8; d++) {
    EXPECT_EQ(mg.direction_shift[d], shifts[d]);
    EXPECT_EQ(mg.mirror_direction[d], mirror[d]);
  }
  const bb64_t h_file = board_geometry_t<bb64_t>::file_mask[7];
  EXPECT_EQ(step_squares(mg, h_file, direction_east), 0u);
  EXPECT_EQ(step_squares(mg, h_file, direction_north_east), 0u);
  EXPECT_EQ(board.names(step_squares(mg, board.set({"a8", "h8", "d4"}), direction_north)),
            names_t{"d5"});
  EXPECT_EQ(board.names(step_squares(mg, board.set({"a1", "h1", "a5", "d4"}), direction_south_west)),
            names_t{"c3"});
  for (int side = 0; side < 2; side++)
    for (int wing = 0; wing < 2; wing++) EXPECT_EQ(mg.castle_king_from[wing][side], -1);
}

TEST(movegen_tables, rank_slide_and_hop_entries) {
  board64 board(8, 8);
  const auto& mg = board.tables();
  using G = board_geometry_t<bb64_t>;
  // Patterns hold the inner files b to g (ranks 2 to 7) as bits 0 to 5.
  EXPECT_EQ(mg.rank_slide_table[3][0], ~G::file_mask[3]);
  EXPECT_EQ(mg.rank_hop_table[3][0], 0u);
  // From file a with files c and f occupied: slides to b and c, hops to d,
  // e and f.
  const unsigned cf = 1u << 1 | 1u << 4;
  EXPECT_EQ(mg.rank_slide_table[0][cf], G::file_mask[1] | G::file_mask[2]);
  EXPECT_EQ(mg.rank_hop_table[0][cf], G::file_mask[3] | G::file_mask[4] | G::file_mask[5]);
  // The position's own bit plays no part (file d, bit 2).
  EXPECT_EQ(mg.rank_slide_table[3][cf | 1u << 2], mg.rank_slide_table[3][cf]);
  EXPECT_EQ(mg.rank_hop_table[3][cf | 1u << 2], mg.rank_hop_table[3][cf]);
  // A screen with nothing behind it: hops run to the edge.
  EXPECT_EQ(mg.file_hop_table[0][1u << 4], G::rank_mask[6] | G::rank_mask[7]);
  EXPECT_EQ(mg.file_slide_table[7][1u << 4], G::rank_mask[6] | G::rank_mask[5]);
  // A screen next to the edge: the hop lands on the edge square.
  EXPECT_EQ(mg.rank_hop_table[0][1u << 5], G::file_mask[7]);
}

// The file gather must read exactly the inner ranks on every board shape, in
// particular on boards with more ranks than files.
template <bitboard_width B>
void check_file_gather(int files, int ranks) {
  init_square_names(files, ranks);
  init_bitboard_geometry<B>(files, ranks);
  init_file_gather<B>();
  std::mt19937_64 random(files * 100 + ranks);
  for (int trial = 0; trial < 64; trial++) {
    B set = 0;
    for (int s = 0; s < files * ranks; s++)
      if (trial == 0 ? false : random() % 3 == 0) set |= B(1) << s;
    if (trial < files * ranks && trial < 20) set = B(1) << trial;
    for (int file = 0; file < files; file++) {
      int expected = 0;
      for (int rank = 1; rank < ranks - 1; rank++)
        if ((set >> (rank * files + file)) & 1) expected |= 1 << (rank - 1);
      ASSERT_EQ(gather_file_bits(set, file), expected)
          << files << "x" << ranks << " file " << file << " trial " << trial;
    }
  }
}

TEST(movegen_tables, file_gather_is_exact_on_every_board_shape) {
  for (int files = 1; files <= 16; files++) {
    for (int ranks = 1; ranks <= 16; ranks++) {
      if (files * ranks <= 64) check_file_gather<bb64_t>(files, ranks);
      if (files * ranks <= 128) check_file_gather<bb128_t>(files, ranks);
    }
  }
}

TEST(movegen_tables, castling_entries) {
  board64 board(8, 8);
  auto& mg = board.tables();
  const int e1 = board.square("e1"), g1 = board.square("g1"), h1 = board.square("h1");
  EXPECT_EQ(add_castle_entry(mg, 0, e1, g1, h1), 0);
  EXPECT_EQ(board.names(mg.castle_unmoved[0][0]), (names_t{"e1", "h1"}));
  EXPECT_EQ(board.names(mg.castle_empty[0][0]), (names_t{"f1", "g1"}));
  EXPECT_EQ(board.names(mg.castle_safe[0][0]), (names_t{"e1", "f1", "g1"}));
  EXPECT_EQ(board.names(mg.castle_king_to[0][0]), names_t{"g1"});
  EXPECT_EQ(board.names(mg.castle_partner_to[0][0]), names_t{"f1"});
  EXPECT_EQ(mg.castle_king_from[0][0], e1);
  // Entering it again changes nothing.
  EXPECT_EQ(add_castle_entry(mg, 0, e1, g1, h1), 0);
  EXPECT_EQ(board.names(mg.castle_empty[0][0]), (names_t{"f1", "g1"}));
  EXPECT_EQ(board.names(mg.castle_king_to[0][0]), names_t{"g1"});

  const int e8 = board.square("e8"), c8 = board.square("c8"), a8 = board.square("a8");
  EXPECT_EQ(add_castle_entry(mg, 1, e8, c8, a8), 1);
  EXPECT_EQ(board.names(mg.castle_empty[1][1]), (names_t{"b8", "c8", "d8"}));
  EXPECT_EQ(board.names(mg.castle_safe[1][1]), (names_t{"c8", "d8", "e8"}));
  EXPECT_EQ(board.names(mg.castle_partner_to[1][1]), names_t{"d8"});

  // King and partner on no common line: nothing is recorded.
  EXPECT_EQ(add_castle_entry(mg, 1, e8, g1, board.square("b3")), -1);
  EXPECT_EQ(mg.castle_king_to[0][1], 0u);
  EXPECT_EQ(add_castle_entry(mg, 0, -1, g1, h1), -1);
  EXPECT_EQ(add_castle_entry(mg, 0, e1, 64, h1), -1);

  clear_castle_entry(mg, 0, 0);
  EXPECT_EQ(mg.castle_unmoved[0][0] | mg.castle_empty[0][0] | mg.castle_safe[0][0] |
                mg.castle_king_to[0][0] | mg.castle_partner_to[0][0],
            0u);
  EXPECT_EQ(mg.castle_king_from[0][0], -1);
  EXPECT_EQ(mg.castle_king_from[1][1], e8);
}

TEST(movegen_tables, stepper_tables_by_side) {
  board64 board(8, 8);
  board.parse("step 2N");
  board.finalise();
  const auto& mg = board.tables();
  EXPECT_EQ(board.names(mg.stepper_table[1][0][board.square("c2")]), (names_t{"c3", "c4"}));
  EXPECT_EQ(board.names(mg.stepper_table[1][1][board.square("c7")]), (names_t{"c5", "c6"}));
  EXPECT_EQ(mg.stepper_table[1][0][board.square("c8")], 0u);
  EXPECT_EQ(board.names(mg.stepper_table[1][1][board.square("c2")]), names_t{"c1"});
  // The reach table joins both directions.
  EXPECT_EQ(board.names(mg.reach_stepper[board.square("c4")]),
            (names_t{"c2", "c3", "c5", "c6"}));
}

TEST(movegen_tables, reach_of_a_single_rider) {
  board64 board(8, 8);
  board.parse("ride (2,1)");
  board.finalise();
  EXPECT_EQ(board.names(board.tables().reach_rider[board.square("a1")]),
            (names_t{"c2", "b3", "e3", "g4", "c5", "d7"}));
  EXPECT_EQ(board.tables().reach_any[board.square("a1")],
            board.tables().reach_rider[board.square("a1")]);
}

TEST(movegen_tables, reach_of_slides_and_hops) {
  board64 board(8, 8);
  board.parse("slide (H)");
  board.parse("hop (D)");
  board.finalise();
  const auto& mg = board.tables();
  EXPECT_EQ(popcount(mg.reach_slider[board.square("d4")]), 7);
  EXPECT_EQ(popcount(mg.reach_hopper[board.square("d4")]), 7);
  EXPECT_EQ(popcount(mg.reach_any[board.square("d4")]), 14);
  EXPECT_EQ(mg.reach_leaper[board.square("d4")], 0u);
}

// The reach tables tell from which squares a piece can reach a square:
// for an asymmetric leaper that is the mirrored leap of each side.
TEST(movegen_tables, reach_of_asymmetric_leapers_holds_their_sources) {
  board64 board(8, 8);
  board.parse("aleap (1,1)|(2,0)");
  board.finalise();
  const auto& mg = board.tables();
  const int e4 = board.square("e4");
  // White reaches e4 from d3 and c4, black from d5 and c4.
  for (const char* source : {"d3", "c4", "d5"}) {
    int s = board.square(source);
    int side = source[1] == '5' ? 1 : 0;
    ASSERT_TRUE(is_set(mg.aleaper[side][0][s], e4)) << source;
    EXPECT_TRUE(is_set(mg.reach_leaper[e4], s)) << source;
    EXPECT_TRUE(is_set(mg.reach_any[e4], s)) << source;
  }
  for (int s = 0; s < 64; s++)
    for (int side = 0; side < 2; side++)
      if (is_set(mg.aleaper[side][0][s], e4)) {
        EXPECT_TRUE(is_set(mg.reach_leaper[e4], s));
      }
}

// Masking cuts leaper tables to the board but keeps a leap onto the square
// itself: that is the stay move of a (0,0) leap.
TEST(movegen_tables, masking_keeps_a_stay_leap) {
  board64 board(8, 8);
  board.parse("leap (0,0)|(1,0)");
  auto& mg = board.tables();
  const int a1 = board.square("a1");
  board.finalise();
  EXPECT_EQ(board.names(mg.leaper[0][a1]), (names_t{"a1", "b1", "a2"}));
}

TEST(movegen_tables, removed_squares_leave_every_leaper_and_reach_table) {
  sized_board_t<bb128_t> board(12, 10, {"a2", "a3", "l5", "f5", "g6"});
  const bb128_t removed = board.set({"a2", "a3", "l5", "f5", "g6"});
  for (const char* text : {"leap (1,2)", "leap (1,0)|(1,1)", "aleap (0,1)|(1,1)", "step 2N",
                           "ride (2,1)", "slide (H,V)", "hop (A,D)",
                           "leap ((1,1)|(1,0))+((1,1)|(1,0))"})
    board.parse(text);
  board.finalise();
  const auto& mg = board.tables();
  for (int s = 0; s < 120; s++) {
    for (int t = 0; t < mg.leaper_count; t++) EXPECT_EQ(mg.leaper[t][s] & removed, 0u);
    for (int side = 0; side < 2; side++)
      for (int t = 0; t < mg.aleaper_count; t++) EXPECT_EQ(mg.aleaper[side][t][s] & removed, 0u);
    for (const bb128_t* reach : {mg.reach_any, mg.reach_slider, mg.reach_hopper, mg.reach_leaper,
                                 mg.reach_stepper, mg.reach_rider})
      EXPECT_EQ(reach[s] & removed, 0u) << board.name(s);
  }
  for (const bb128_t& wrap : mg.wrap_mask) EXPECT_EQ(wrap & removed, 0u);
}

TEST(movegen_tables, aligned_blocks_and_line_table_ownership) {
  const int before = aligned_block_count();
  void* block = aligned_malloc(100, 64);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
  EXPECT_EQ(aligned_block_count(), before + 1);
  int unrelated = 0;
  aligned_free(&unrelated);
  aligned_free(nullptr);
  EXPECT_EQ(aligned_block_count(), before + 1);
  aligned_free(block);
  aligned_free(block);
  EXPECT_EQ(aligned_block_count(), before);

  {
    board64 board(8, 8);
    EXPECT_EQ(aligned_block_count(), before + 4);
    build_line_tables(board.tables());
    reset_movegen(board.tables());
    EXPECT_EQ(aligned_block_count(), before);
    EXPECT_EQ(board.tables().rank_slide_table, nullptr);
    build_line_tables(board.tables());
    EXPECT_EQ(aligned_block_count(), before + 4);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(board.tables().file_hop_table) % 16, 0u);
  }
  EXPECT_EQ(aligned_block_count(), before);
}

}  // namespace
