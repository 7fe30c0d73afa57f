#pragma once
// Movement tables of one game: leaper, asymmetric leaper, rider and stepper
// tables, the eight step directions, the castling entries, the line tables
// through which sliders and hoppers find their targets, and the reach tables
// that tell which squares can possibly matter for a square.
//
// A game fills its tables in four phases: clear_movegen (construction),
// reset_movegen and build_line_tables (every board sizing), parse_movement
// and add_castle_entry (set-up), mask_movegen_tables and finalise_movegen
// (finalisation). Afterwards the tables are only read.

#include <cstddef>
#include <cstdint>

#include "game/bitboard.h"
#include "game/geometry.h"

// Step directions; north is towards higher ranks, east towards higher files.
enum step_direction_t : int {
  direction_north,
  direction_north_east,
  direction_east,
  direction_south_east,
  direction_south,
  direction_south_west,
  direction_west,
  direction_north_west,
  direction_count
};

// Table limits: 16 leaper tables of each kind; stepper and rider indexes
// 1 to 15 (index 0 means none); four vectors per rider.
constexpr int max_leaper_tables = 16;
constexpr int max_stepper_index = 16;
constexpr int max_rider_index = 16;
constexpr int max_rider_vectors = 4;

// One leap vector of a rider: dx along the files, dy along the ranks.
struct rider_vector_t {
  int dx;
  int dy;
};

// Step counts of a stepper: bits 4d to 4d+3 hold the steps in direction d.
struct stepper_descriptor_t {
  uint32_t white;
  uint32_t black;
};

// The lines through one square that the line lookups cut their results
// to: its rank (empty for a square its rank leaves out, such as a corner
// square of a bent board, which stands beyond the grid), its file, its
// diagonal and its anti-diagonal; and where the square stands: its rank
// and file numbers and the bit position of file 1 on its rank, where its
// rank's pattern starts.
template <bitboard_width B>
struct square_lines_t {
  B rank;
  B file;
  B diagonal;
  B anti_diagonal;
  uint8_t rank_number;
  uint8_t file_number;
  uint8_t rank_pattern_start;
};

template <bitboard_width B>
struct movegen_t {
  static constexpr int squares = bitboard_bits<B>;

  // Symmetric leaper tables [table][square].
  B leaper[max_leaper_tables][squares];
  // Asymmetric leaper tables [side][table][square]; black's are white's
  // with the rank offsets negated.
  B aleaper[2][max_leaper_tables][squares];
  int leaper_count;
  int aleaper_count;
  // Next free rider index; riders 1 .. rider_count - 1 are in use.
  int rider_count;
  // Up to four vectors per rider; a (0, 0) entry ends the list.
  rider_vector_t rider_vector[max_rider_index][max_rider_vectors];
  // [rider][a][b]: the squares strictly between a and b on a line of the
  // rider; empty when b is the first square of a line or on none.
  B rider_path[max_rider_index][squares][squares];
  stepper_descriptor_t stepper[max_stepper_index];
  // [stepper][side][square]: every square the stepper reaches on an empty
  // board, intermediate steps included.
  B stepper_table[max_stepper_index][2][squares];
  // The squares from which one step in the direction stays on the board.
  B wrap_mask[direction_count];
  // The direction black uses for each white direction (a half turn).
  int mirror_direction[direction_count];
  // The change of the square index for one step.
  int direction_shift[direction_count];
  // Next free stepper index; steppers 1 .. stepper_count - 1 are in use.
  int stepper_count;
  // Castling entries [wing][side]; wing 0 is the one whose king ends on a
  // file of at least files / 2.
  B castle_unmoved[2][2];
  B castle_empty[2][2];
  B castle_safe[2][2];
  B castle_king_to[2][2];
  B castle_partner_to[2][2];
  // The king's from-square, -1 when the entry is empty.
  int castle_king_from[2][2];
  // Line tables: [file][pattern of the inner files] for lines with one
  // square per file (ranks and diagonals), [rank][pattern of the inner
  // ranks] for files; bit i of a pattern is file or rank i + 1. What stands
  // on the end squares of a line never changes which squares a slide or a
  // hop reaches along it, so the patterns leave them out. Each table is one
  // aligned block of row pointers followed by the rows.
  B** rank_slide_table = nullptr;
  B** file_slide_table = nullptr;
  B** rank_hop_table = nullptr;
  B** file_hop_table = nullptr;
  // Every slide direction (H 1, V 2, D 4, A 8) and every hop direction
  // (bits 4 to 7) parsed so far.
  uint32_t slide_directions_used;
  uint32_t hop_directions_used;
  // Per square, the squares that a movement of the variant can connect
  // with it on an empty board, by kind and all together.
  B reach_any[squares];
  B reach_slider[squares];
  B reach_hopper[squares];
  B reach_leaper[squares];
  B reach_stepper[squares];
  B reach_rider[squares];
  // The same tables read backwards, for attack tests from the attacked
  // square: the squares from which a leaper table reaches a square
  // ([table][square], and [side][table][square] for the asymmetric ones),
  // and the squares from which one step of a stepper does ([stepper][side]
  // [square]). Built at finalisation.
  B leaper_from[max_leaper_tables][squares];
  B aleaper_from[2][max_leaper_tables][squares];
  B step_from[max_stepper_index][2][squares];
  // A stepper's descriptor with only its directions of two or more steps,
  // which the one-step table does not cover ([stepper][side]).
  uint32_t long_steps[max_stepper_index][2];
  // The lines through each square, from the geometry: built with the line
  // tables and again at finalisation, once the set-up has cut squares out
  // of the board or bent its lines.
  square_lines_t<B> square_lines[squares];

  movegen_t() = default;
  movegen_t(const movegen_t&) = delete;
  movegen_t& operator=(const movegen_t&) = delete;
  ~movegen_t();
};

// Allocation registry for blocks with a given alignment; the line tables
// are the only blocks allocated through it. Freeing a pointer that was not
// allocated here (or was freed already) does nothing.
void* aligned_malloc(size_t size, size_t alignment);
void aligned_free(void* pointer);
// Number of blocks the registry holds.
int aligned_block_count();

// Empties every table of a new movegen_t (the game constructor).
template <bitboard_width B>
void clear_movegen(movegen_t<B>& movegen);

// Resets the tables for the board size the geometry describes.
template <bitboard_width B>
void reset_movegen(movegen_t<B>& movegen);

// Builds the four line tables for the current board size.
template <bitboard_width B>
void build_line_tables(movegen_t<B>& movegen);

// Releases the line tables (also done by the destructor).
template <bitboard_width B>
void release_line_tables(movegen_t<B>& movegen);

// Masks the tables with the squares of the board (finalisation, first).
template <bitboard_width B>
void mask_movegen_tables(movegen_t<B>& movegen);

// Builds the stepper and reach tables (finalisation, second).
template <bitboard_width B>
void finalise_movegen(movegen_t<B>& movegen);

// Records one castling move; returns its wing, or -1 when king and partner
// share no rank, file or diagonal.
template <bitboard_width B>
int add_castle_entry(movegen_t<B>& movegen, int side, int king_from, int king_to,
                     int partner_from);

// Empties one castling entry.
template <bitboard_width B>
void clear_castle_entry(movegen_t<B>& movegen, int wing, int side);

// The gather of a file for the line lookups reads only the file's inner
// ranks (1 to ranks - 2), as the line tables' patterns do.
//
// A board with at most files + 2 ranks (by_product) gathers by one
// multiplication: the inner ranks' bits (rank i + 1 at bit (i + 1) * files
// for the k = ranks - 2 inner ranks: rank_bits) times product_magic, the
// bits (k - 1 - j) * (files - 1) for every j below k, hold the inner ranks
// in order from bit files + (k - 1) * (files - 1) on. The term of rank
// i + 1 and bit j lands on that bit plus j + (i - j) * files; as k is at
// most files no two terms meet, so no sum carries. product_shift leaves
// rank 1 on bit 0.
//
// The wide board multiplies the file's squares where they stand, by
// wide_magic (product_magic moved up so that the inner ranks land in the
// high word of the product for every file), and reads the high word from
// bit wide_shift + file on: one multiplication and one 64-bit shift.
//
// Taller boards gather in stages: stage s moves the bits of the ranks with
// bit s set down by shift[s].
//
// Diagonals fold onto one rank by the geometry's rank_fold_magic, which
// leaves file 1 on bit fold_shift; on the wide board fold_magic is that
// constant moved up so that the folded files land in the high word, file 1
// on bit fold_shift of it.
//
// All of it is rebuilt with the line tables for the board size the
// geometry describes.
template <bitboard_width B>
struct file_gather_t {
  static inline int stages = 0;
  static inline int shift[4];
  static inline B move_mask[4];
  static inline bool by_product = false;
  static inline B rank_bits = 0;
  static inline B product_magic = 0;
  static inline int product_shift = 0;
  // The patterns of the inner ranks and of the inner files: one bit for
  // each of the ranks - 2 (files - 2) of them.
  static inline uint32_t inner_ranks = 0;
  static inline uint32_t inner_files = 0;
  // The inner ranks' bits of each file, for the wide board's product.
  static inline B file_bits[16];
  static inline B wide_magic = 0;
  static inline int wide_shift = 0;
  static inline B fold_magic = 0;
  static inline int fold_shift = 0;
};

// The rank and file of every bit position of the current board size, for
// the line lookups. Rebuilt with the line tables.
template <bitboard_width B>
struct line_coords_t {
  static inline uint8_t rank[bitboard_bits<B>];
  static inline uint8_t file[bitboard_bits<B>];
};

// Rebuilds file_gather_t and line_coords_t for the current board size.
template <bitboard_width B>
void init_file_gather();

// The OR of table[s] over the squares s of the set.
template <bitboard_width B>
inline B squares_table_union(const B& set, const B table[]) {
  B result = 0;
  for (B rest = set; rest;) result |= table[pop_square(rest)];
  return result;
}

// The staged gather of gather_file_bits on the wide board, for boards with
// more than files + 2 ranks; kept out of line, away from the lookups'
// usual path.
template <bitboard_width B>
[[gnu::noinline, gnu::cold]] int gather_file_bits_in_stages(B set, int file) {
  using G = board_geometry_t<B>;
  using gather = file_gather_t<B>;
  B x = (set >> file) & G::first_file_mask;
  for (int s = 0; s < gather::stages; s++) {
    B moving = x & gather::move_mask[s];
    x = (x ^ moving) | (moving >> gather::shift[s]);
  }
  return int(uint32_t(x >> 1) & gather::inner_ranks);
}

// The occupancy of the inner ranks of one file as a pattern of ranks - 2
// bits (bit i set when the file's square on rank i + 1 is in the set).
template <bitboard_width B>
inline int gather_file_bits(const B& set, int file) {
  using G = board_geometry_t<B>;
  using gather = file_gather_t<B>;
  if constexpr (std::is_same_v<B, bb128_t>) {
    if (!gather::by_product) return gather_file_bits_in_stages(set, file);
    const uint64_t high = uint64_t(((set & gather::file_bits[file]) * gather::wide_magic) >> 64);
    return int(uint32_t(high >> (gather::wide_shift + file)) & gather::inner_ranks);
  }
  if (gather::by_product) {
    const B x = (set >> file) & gather::rank_bits;
    return int(uint32_t((x * gather::product_magic) >> gather::product_shift) & gather::inner_ranks);
  }
  B x = (set >> file) & G::first_file_mask;
  for (int s = 0; s < gather::stages; s++) {
    B moving = x & gather::move_mask[s];
    x = (x ^ moving) | (moving >> gather::shift[s]);
  }
  return int(uint32_t(x >> 1) & gather::inner_ranks);
}

// One step of a set of squares in a direction; squares that would leave
// the board drop out.
template <bitboard_width B>
inline B step_squares(const movegen_t<B>& movegen, B set, int direction) {
  assert(direction >= 0 && direction < direction_count);
  int shift = movegen.direction_shift[direction];
  set &= movegen.wrap_mask[direction];
  return shift > 0 ? set << shift : set >> -shift;
}

// The step count of a stepper descriptor in a direction.
constexpr int stepper_steps(uint32_t descriptor, int direction) {
  return (descriptor >> (4 * direction)) & 15;
}

#define KORVAT_MOVEGEN_EXTERN(B)                                                  \
  extern template struct movegen_t<B>;                                            \
  extern template void clear_movegen<B>(movegen_t<B>&);                           \
  extern template void reset_movegen<B>(movegen_t<B>&);                           \
  extern template void build_line_tables<B>(movegen_t<B>&);                       \
  extern template void release_line_tables<B>(movegen_t<B>&);                     \
  extern template void mask_movegen_tables<B>(movegen_t<B>&);                     \
  extern template void finalise_movegen<B>(movegen_t<B>&);                        \
  extern template int add_castle_entry<B>(movegen_t<B>&, int, int, int, int);     \
  extern template void clear_castle_entry<B>(movegen_t<B>&, int, int);            \
  extern template void init_file_gather<B>();
KORVAT_MOVEGEN_EXTERN(bb64_t)
KORVAT_MOVEGEN_EXTERN(bb128_t)
#undef KORVAT_MOVEGEN_EXTERN
