#pragma once
// Board geometry: the precomputed square sets that describe the board of
// one bitboard width (all squares, ranks, files, colours, edges, halves,
// centre, diagonals, neighbourhoods and the between-table). They are
// process-wide, one set per width, rebuilt whenever a game of that width
// sets its board size, so they describe the most recently sized board.
//
// Square index = rank * files + file; rank 0 is white's back rank (south),
// file 0 the west file. A square cut out of the board keeps its index but is
// absent from every set. For a bit position p, its rank number is p / files
// and its file number p % files.

#include <cstdint>

#include "game/bitboard.h"

template <bitboard_width B>
struct board_geometry_t {
  static constexpr int bits = bitboard_bits<B>;

  static inline int board_files = 0;
  static inline int board_ranks = 0;
  // (1 << files) - 1 and (1 << ranks) - 1.
  static inline uint32_t files_pattern = 0;
  static inline uint32_t ranks_pattern = 0;
  // Folds a set with at most one square per file onto one rank: the
  // product of the set and rank_fold_magic (bit r * files for every rank r)
  // holds, from bit rank_fold_shift ((ranks - 1) * files) on, the files of
  // the set. The sums meet no carries, as no two ranks share a file.
  static inline B rank_fold_magic = 0;
  static inline int rank_fold_shift = 0;

  // {p} for every square of the board; entries past the board keep what an
  // earlier, larger board left there.
  static inline B square_bit[bits];
  static inline B board_all = 0;
  static inline const B board_empty = 0;

  // Every bit position of a rank or file number. Past the last square they
  // hold the bit positions beyond the board (while the rank number stays
  // below 16); entries beyond the board's files are empty.
  static inline B rank_mask[16];
  static inline B file_mask[16];
  // file_mask[0] as it was when the board was sized (remove_square leaves
  // it): the move generator gathers a file with it.
  static inline B first_file_mask = 0;

  // Square colours: square 0 is dark.
  static inline B board_dark = 0;
  static inline B board_light = 0;

  static inline B board_west_edge = 0, board_east_edge = 0;
  static inline B board_south_edge = 0, board_north_edge = 0;
  static inline B board_edge = 0;
  static inline B board_corners = 0;

  static inline B north_of_rank[16];
  static inline B south_of_rank[16];
  static inline B east_of_file[16];
  static inline B west_of_file[16];

  // For an odd number of ranks the middle rank is in the north half.
  static inline B board_south_half = 0;
  static inline B board_north_half = 0;
  static inline B home_half[2];

  // Two middle files (three when odd) by two middle ranks (three when odd).
  static inline B board_centre = 0;
  // The centre widened by one file and one rank each way, minus the centre.
  static inline B centre_ring = 0;
  // The board minus its edges and minus the widened centre.
  static inline B board_middle = 0;

  // max(files, ranks) - 1 + rank - file, and rank + file.
  static inline uint8_t diagonal_number[bits];
  static inline uint8_t anti_diagonal_number[bits];
  static inline B diagonal_mask[32];
  static inline B anti_diagonal_mask[32];

  // The king-step neighbourhood of a square, without the square.
  static inline B neighbours[bits];
  // The neighbourhood plus the three squares two ranks ahead for the side.
  static inline B king_zone[2][bits];

  // The squares strictly between two squares on one line, else empty.
  static inline B between[bits][bits];

  // Other names the same tables go by.
  static inline B (&square_neighbours)[bits] = neighbours;
  static inline B& outer_squares = board_middle;
};

// Rebuilds every table of the width for a board of files x ranks (at most
// 16 by 16 and as many squares as the width has bits). Square names and
// coordinates must have been built first (init_square_names).
template <bitboard_width B>
void init_bitboard_geometry(int files, int ranks);

// Cuts one square out of the board of the width.
template <bitboard_width B>
void remove_square(int square);

extern template void init_bitboard_geometry<bb64_t>(int, int);
extern template void init_bitboard_geometry<bb128_t>(int, int);
extern template void remove_square<bb64_t>(int);
extern template void remove_square<bb128_t>(int);
