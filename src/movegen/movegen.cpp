/*
 * Builds the tables that move generation looks up by square: lines, leaps, steps, reverse lookups,
 * reach masks and castling paths. reset_movegen sets an instance up for the current board
 * geometry, build_line_tables fills the rank and file tables, mask_movegen_tables trims tables to
 * the board, and finalise_movegen derives the stepper, reverse and reach tables. build_line_tables
 * must run after reset_movegen, which frees the line tables, and before finalise_movegen, whose
 * reach masks it would overwrite. The line tables live in aligned blocks tracked by one registry,
 * while the geometry and file-gather constants are shared by all instances of a board width.
 */
#include "movegen/movegen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "movegen/attacks.h"

namespace {

// One block of the allocation registry.
struct aligned_block_t {
  // The address malloc returned, the only one std::free accepts; callers hold the aligned one.
  void* raw;
  void* aligned;
};

// The live blocks are the first aligned_blocks_count entries, in no fixed order, for instances of
// both board widths.
aligned_block_t* aligned_blocks = nullptr;
int aligned_blocks_count = 0;
int aligned_blocks_capacity = 0;

}  // namespace

// Asks for alignment - 1 spare bytes and rounds the address up, so the aligned block still fits.
// With alignment 16, a raw address of 0x1009 becomes 0x1018 and is cut to 0x1010. The mask works
// only for powers of two. Returns null when the registry or the block cannot be allocated.
void* aligned_malloc(size_t size, size_t alignment) {
  assert(alignment > 0 && (alignment & (alignment - 1)) == 0);
  // The registry grows first, so that no block is handed out that could not be recorded. Its
  // capacity runs 0, 1, 3, 7 and so on.
  if (aligned_blocks_count == aligned_blocks_capacity) {
    int capacity = 2 * aligned_blocks_count + 1;
    void* grown = std::realloc(aligned_blocks, capacity * sizeof(aligned_block_t));
    if (!grown) return nullptr;
    aligned_blocks = static_cast<aligned_block_t*>(grown);
    aligned_blocks_capacity = capacity;
  }
  void* raw = std::malloc(size + alignment - 1);
  if (!raw) return nullptr;
  uintptr_t address = (reinterpret_cast<uintptr_t>(raw) + alignment - 1) & ~(alignment - 1);
  void* aligned = reinterpret_cast<void*>(address);
  aligned_blocks[aligned_blocks_count++] = {raw, aligned};
  return aligned;
}

// Looks the block up by its aligned address and fills the gap with the last entry. A pointer the
// registry does not hold, null included, matches nothing and is ignored, so tables that were never
// allocated can be released too.
void aligned_free(void* pointer) {
  for (int i = 0; i < aligned_blocks_count; i++) {
    if (aligned_blocks[i].aligned != pointer) continue;
    std::free(aligned_blocks[i].raw);
    aligned_blocks[i] = aligned_blocks[--aligned_blocks_count];
    return;
  }
}

int aligned_block_count() { return aligned_blocks_count; }

template <bitboard_width B>
movegen_t<B>::~movegen_t() {
  release_line_tables(*this);
}

// The row pointers and rows share one block, so one free per table is enough. Setting the pointers
// to null keeps a later release, such as the destructor's, from matching a block that has since
// been given the same address.
template <bitboard_width B>
void release_line_tables(movegen_t<B>& movegen) {
  for (B*** table : {&movegen.rank_slide_table, &movegen.file_slide_table,
                    &movegen.rank_hop_table, &movegen.file_hop_table}) {
    aligned_free(*table);
    *table = nullptr;
  }
}

namespace {

template <bitboard_width B>
void clear_reverse_tables(movegen_t<B>& movegen) {
  std::memset(movegen.leaper_from, 0, sizeof(movegen.leaper_from));
  std::memset(movegen.aleaper_from, 0, sizeof(movegen.aleaper_from));
  std::memset(movegen.step_from, 0, sizeof(movegen.step_from));
  std::memset(movegen.long_steps, 0, sizeof(movegen.long_steps));
}

}  // namespace

// Leaves an empty instance: the direction shifts and wrap masks stay zero until reset_movegen sets
// them, so no step can be computed before that.
template <bitboard_width B>
void clear_movegen(movegen_t<B>& movegen) {
  release_line_tables(movegen);
  std::memset(movegen.leaper, 0, sizeof(movegen.leaper));
  std::memset(movegen.aleaper, 0, sizeof(movegen.aleaper));
  std::memset(movegen.rider_vector, 0, sizeof(movegen.rider_vector));
  std::memset(movegen.rider_path, 0, sizeof(movegen.rider_path));
  std::memset(movegen.stepper, 0, sizeof(movegen.stepper));
  std::memset(movegen.stepper_table, 0, sizeof(movegen.stepper_table));
  std::memset(movegen.wrap_mask, 0, sizeof(movegen.wrap_mask));
  std::memset(movegen.mirror_direction, 0, sizeof(movegen.mirror_direction));
  std::memset(movegen.direction_shift, 0, sizeof(movegen.direction_shift));
  std::memset(movegen.castle_unmoved, 0, sizeof(movegen.castle_unmoved));
  std::memset(movegen.castle_empty, 0, sizeof(movegen.castle_empty));
  std::memset(movegen.castle_safe, 0, sizeof(movegen.castle_safe));
  std::memset(movegen.castle_king_to, 0, sizeof(movegen.castle_king_to));
  std::memset(movegen.castle_partner_to, 0, sizeof(movegen.castle_partner_to));
  // -1 marks a missing castling, because 0 is a real square.
  for (auto& wing : movegen.castle_king_from) wing[0] = wing[1] = -1;
  std::memset(movegen.reach_any, 0, sizeof(movegen.reach_any));
  std::memset(movegen.reach_slider, 0, sizeof(movegen.reach_slider));
  std::memset(movegen.reach_hopper, 0, sizeof(movegen.reach_hopper));
  std::memset(movegen.reach_leaper, 0, sizeof(movegen.reach_leaper));
  std::memset(movegen.reach_stepper, 0, sizeof(movegen.reach_stepper));
  std::memset(movegen.reach_rider, 0, sizeof(movegen.reach_rider));
  std::memset(movegen.square_lines, 0, sizeof(movegen.square_lines));
  clear_reverse_tables(movegen);
  // The counters start as after a reset, so that a parse before the first
  // board sizing cannot index past a table.
  movegen.leaper_count = 0;
  movegen.aleaper_count = 0;
  // Index 0 means no rider or no stepper, so real entries start at 1; leapers are counted from 0.
  movegen.rider_count = 1;
  movegen.stepper_count = 1;
  movegen.slide_directions_used = 0;
  movegen.hop_directions_used = 0;
}

// Starts a new set-up on the current geometry. Old rider vectors and stepper descriptors stay in
// memory but fall outside the counters put back here, and the reach masks keep their old values
// until build_line_tables and finalise_movegen write them.
template <bitboard_width B>
void reset_movegen(movegen_t<B>& movegen) {
  using G = board_geometry_t<B>;
  movegen.leaper_count = 0;
  movegen.aleaper_count = 0;
  movegen.rider_count = 1;
  movegen.stepper_count = 1;
  movegen.slide_directions_used = 0;
  movegen.hop_directions_used = 0;
  std::memset(movegen.leaper, 0, sizeof(movegen.leaper));
  std::memset(movegen.aleaper, 0, sizeof(movegen.aleaper));
  std::memset(movegen.stepper_table, 0, sizeof(movegen.stepper_table));
  clear_reverse_tables(movegen);
  std::memset(movegen.castle_unmoved, 0, sizeof(movegen.castle_unmoved));
  std::memset(movegen.castle_empty, 0, sizeof(movegen.castle_empty));
  std::memset(movegen.castle_safe, 0, sizeof(movegen.castle_safe));
  std::memset(movegen.castle_king_to, 0, sizeof(movegen.castle_king_to));
  std::memset(movegen.castle_partner_to, 0, sizeof(movegen.castle_partner_to));
  release_line_tables(movegen);

  const int files = G::board_files;
  // Clockwise from north, as bit distances: on 8 files 8, 9, 1, -7, -8, -9, -1, 7. Entry d + 4 is
  // the negative of entry d, which is why the mirror direction is (d + 4) & 7.
  const int shifts[direction_count] = {files, files + 1, 1, 1 - files, -files, -files - 1, -1,
                                       files - 1};
  for (int d = 0; d < direction_count; d++) {
    movegen.direction_shift[d] = shifts[d];
    movegen.mirror_direction[d] = (d + 4) & 7;
  }
  const B n = G::board_north_edge, e = G::board_east_edge;
  const B s = G::board_south_edge, w = G::board_west_edge;
  // The start squares from which one step in each direction would leave the board. Without them a
  // step east from square 7 on 8 files would land on square 8, the first of the next rank. The
  // complement also sets bits beyond the board, which mask_movegen_tables trims.
  const B crossed[direction_count] = {n, n | e, e, e | s, s, s | w, w, n | w};
  for (int d = 0; d < direction_count; d++) movegen.wrap_mask[d] = ~crossed[d];

  for (auto& wing : movegen.castle_king_from) wing[0] = wing[1] = -1;
}

// Computes the constants that turn the occupancy of a file into a compact pattern for indexing the
// file tables. They depend on the board's shape, so build_line_tables calls this each time.
template <bitboard_width B>
void init_file_gather() {
  using G = board_geometry_t<B>;
  using gather = file_gather_t<B>;
  const int files = G::board_files, ranks = G::board_ranks;
  // The bit of rank i starts at i * files. Stage s moves the ranks with bit
  // s set down by 2^s * (files - 1); before stage s rank i sits at
  // (i - i mod 2^s) * files + i mod 2^s, and after the last stage at i.
  // Positions never coincide, so the gather is exact for every shape.
  for (int p = 0; p < bitboard_bits<B>; p++) {
    line_coords_t<B>::rank[p] = uint8_t(p / files);
    line_coords_t<B>::file[p] = uint8_t(p % files);
  }
  gather::stages = 0;
  // On an 8 by 8 board the first-file bit of rank 5 starts at 40. Stage 0 moves it down 7 to 33,
  // stage 1 leaves it, and stage 2 moves it down 28 to 5. The assert limits this to four stages,
  // enough for 16 ranks.
  for (int k = 1; k < ranks; k *= 2) {
    int s = gather::stages++;
    assert(s < 4);
    gather::shift[s] = k * (files - 1);
    gather::move_mask[s] = 0;
    for (int i = 0; i < ranks; i++)
      if (i & k) gather::move_mask[s] |= B(1) << ((i - i % k) * files + i % k);
  }

  const int inner = ranks > 2 ? ranks - 2 : 0;
  // A bit of inner rank i times the magic bit meant for j lands (i - j) * files + j above
  // product_shift. With at most as many inner ranks as files these positions all differ, so
  // nothing carries and only the pairs with i equal to j fall in the wanted window. With more
  // ranks, strays would enter it.
  gather::by_product = inner <= files;
  gather::rank_bits = gather::product_magic = 0;
  for (int i = 0; i < inner; i++) {
    gather::rank_bits |= B(1) << ((i + 1) * files);
    gather::product_magic |= B(1) << ((inner - 1 - i) * (files - 1));
  }
  // Inner rank i, counted from 0, lands at product_shift + i. On 8 by 8 the shift is 8 + 5 * 7 =
  // 43, and the first inner rank gets there from bit 8 times magic bit 35.
  gather::product_shift = inner ? files + (inner - 1) * (files - 1) : 0;
  gather::inner_ranks = (uint32_t(1) << inner) - 1;
  gather::inner_files = files > 2 ? (uint32_t(1) << (files - 2)) - 1 : 0;

  // The wide board's products put what they gather at bit 64 or above.
  for (int f = 0; f < 16; f++) gather::file_bits[f] = f < files ? gather::rank_bits << f : B(0);
  // A board of one file has no inner files: its fold is read nowhere, and
  // its shift stays inside the word.
  const int fold_from = std::min(G::rank_fold_shift + 1, bitboard_bits<B> - 1);
  gather::wide_magic = gather::fold_magic = 0;
  gather::wide_shift = 0;
  gather::fold_shift = fold_from;
  if constexpr (std::is_same_v<B, bb128_t>) {
    // The magic is shifted up so that the pattern starts no lower than bit 64 and can be read from
    // the high half. With 10 files and 8 ranks product_shift is 55, so the lift is 9 and
    // wide_shift 0; with 10 by 10 it is 73, so the lift is 0 and wide_shift 9.
    const int product_lift = gather::product_shift < 64 ? 64 - gather::product_shift : 0;
    gather::wide_magic = gather::product_magic << product_lift;
    gather::wide_shift = gather::product_shift + product_lift - 64;
    const int fold_lift = fold_from < 64 ? 64 - fold_from : 0;
    gather::fold_magic = G::rank_fold_magic << fold_lift;
    gather::fold_shift = fold_from + fold_lift - 64;
  }
}

namespace {

// One line table: the row pointers, padded to 16 bytes, then the rows,
// all zero.
template <bitboard_width B>
B** allocate_line_table(int rows, int bits) {
  // One entry per occupancy of the inner squares: 6 inner bits give 64 entries a row. Padding the
  // header keeps the first row on the block's 16-byte alignment, and zeroing comes before the row
  // pointers are written because it covers them too.
  size_t entries = size_t(1) << bits;
  size_t header = (rows * sizeof(B*) + 15) & ~size_t(15);
  size_t size = header + rows * entries * sizeof(B);
  char* block = static_cast<char*>(aligned_malloc(size, 16));
  if (!block) return nullptr;
  std::memset(block, 0, size);
  B** table = reinterpret_cast<B**>(block);
  B* first_row = reinterpret_cast<B*>(block + header);
  for (int r = 0; r < rows; r++) table[r] = first_row + r * entries;
  return table;
}

// Slide and hop entries for one position of a line of n positions and one
// occupancy pattern, as unions of the line masks of the positions reached.
template <bitboard_width B>
void fill_line_entry(const B* masks, int n, int position, unsigned pattern, B& slide, B& hop) {
  // Each direction slides up to and including the first occupied position, then hops from the one
  // after it up to and including the next occupied one. On 8 positions, from position 2 with only
  // 4 occupied, slide gets 0, 1, 3 and 4, and hop gets 5, 6 and 7.
  slide = hop = 0;
  for (int step : {-1, 1}) {
    int j = position + step;
    for (; j >= 0 && j < n; j += step) {
      slide |= masks[j];
      if (pattern & (1u << j)) break;
    }
    // The slide ran off the line without a hurdle to jump, so there is no hop this way.
    if (j < 0 || j >= n) continue;
    for (j += step; j >= 0 && j < n; j += step) {
      hop |= masks[j];
      if (pattern & (1u << j)) break;
    }
  }
}

}  // namespace

namespace {

// The lines through every square of the board as the geometry now has them.
template <bitboard_width B>
void build_square_lines(movegen_t<B>& movegen) {
  using G = board_geometry_t<B>;
  const int files = G::board_files, n = files * G::board_ranks;
  std::memset(movegen.square_lines, 0, sizeof(movegen.square_lines));
  for (int s = 0; s < n; s++) {
    square_lines_t<B>& lines = movegen.square_lines[s];
    const B rank = G::rank_mask[s / files];
    // The geometry may leave a square out of its own rank mask; such a square gets no rank line.
    lines.rank = is_set(rank, s) ? rank : B(0);
    lines.file = G::file_mask[s % files];
    lines.diagonal = G::diagonal_mask[G::diagonal_number[s]];
    lines.anti_diagonal = G::anti_diagonal_mask[G::anti_diagonal_number[s]];
    lines.rank_number = uint8_t(s / files);
    lines.file_number = uint8_t(s % files);
    // Past the last bit (a board of one file) the pattern is empty anyway.
    lines.rank_pattern_start = uint8_t(std::min(s / files * files + 1, bitboard_bits<B> - 1));
  }
}

}  // namespace

// Allocates and fills the rank and file tables for the current geometry, then refreshes the gather
// constants and square lines that go with it. A change of board size makes all of these stale, so
// they are rebuilt together.
template <bitboard_width B>
void build_line_tables(movegen_t<B>& movegen) {
  using G = board_geometry_t<B>;
  release_line_tables(movegen);
  const int files = G::board_files, ranks = G::board_ranks;
  const int inner_files = files > 2 ? files - 2 : 0, inner_ranks = ranks > 2 ? ranks - 2 : 0;
  movegen.rank_slide_table = allocate_line_table<B>(files, inner_files);
  movegen.rank_hop_table = allocate_line_table<B>(files, inner_files);
  movegen.file_slide_table = allocate_line_table<B>(ranks, inner_ranks);
  movegen.file_hop_table = allocate_line_table<B>(ranks, inner_ranks);
  assert(movegen.rank_slide_table && movegen.rank_hop_table && movegen.file_slide_table &&
         movegen.file_hop_table);

  // Patterns cover inner squares only, hence m << 1: a piece on an end square stops nothing, since
  // no square lies behind it. A file mask picks one square of each rank, so one row serves the
  // same file on every rank.
  for (int f = 0; f < files; f++)
    for (unsigned m = 0; m < (1u << inner_files); m++)
      fill_line_entry(G::file_mask, files, f, m << 1, movegen.rank_slide_table[f][m],
                      movegen.rank_hop_table[f][m]);
  for (int r = 0; r < ranks; r++)
    for (unsigned m = 0; m < (1u << inner_ranks); m++)
      fill_line_entry(G::rank_mask, ranks, r, m << 1, movegen.file_slide_table[r][m],
                      movegen.file_hop_table[r][m]);
  init_file_gather<B>();
  build_square_lines(movegen);

  // Until finalise_movegen computes the true reach, these masks admit the whole board, so that
  // nothing is ruled out too early.
  for (int s = 0; s < files * ranks; s++)
    movegen.reach_any[s] = movegen.reach_slider[s] = movegen.reach_hopper[s] =
        movegen.reach_leaper[s] = G::board_all;
}

// For use after the geometry was edited, for example when squares were taken out of board_all. Run
// it before finalise_movegen, which copies the leaper tables into the reverse and reach tables and
// would carry squares off the board along.
template <bitboard_width B>
void mask_movegen_tables(movegen_t<B>& movegen) {
  using G = board_geometry_t<B>;
  const B all = G::board_all;
  const int n = G::board_files * G::board_ranks;
  build_square_lines(movegen);
  for (B& mask : movegen.wrap_mask) mask &= all;
  // A table may hold the square itself: that is a stay move (a leap of
  // (0,0)), which the generator lists. Set-ups that edit the geometry keep
  // folded leaps off their start square themselves.
  for (int s = 0; s < n; s++) {
    for (int t = 0; t < movegen.leaper_count; t++) movegen.leaper[t][s] &= all;
    for (int side = 0; side < 2; side++) {
      for (int t = 0; t < movegen.aleaper_count; t++) movegen.aleaper[side][t][s] &= all;
      for (int i = 0; i < movegen.stepper_count; i++) movegen.stepper_table[i][side][s] &= all;
    }
  }
}

namespace {

// The squares every rider vector in its eight images reaches from a square
// on an empty board, to the edge of the rectangle.
template <bitboard_width B>
B rider_reach(const movegen_t<B>& movegen, int square) {
  // Starts at 1 because rider index 0 means no rider; each index is placed in its field of a
  // movement word to form a piece with that rider alone.
  B result = 0;
  for (int rider = 1; rider < movegen.rider_count; rider++)
    result |= rider_attacks(movegen, movement_t(rider) << rider_shift, 0, square, B(0));
  return result;
}

// Adds both directions of a table to a reach table: what the table reaches
// from each square, and each square to the squares that reach it.
template <bitboard_width B>
void add_to_reach(B* reach, const B* table, int n) {
  // If square 0 leaps only to 17, reach[0] gains 17 and reach[17] gains 0, so the result is
  // symmetric even for one-way tables.
  for (int s = 0; s < n; s++) {
    reach[s] |= table[s];
    for (B rest = table[s]; rest;) reach[pop_square(rest)] |= square_set<B>(s);
  }
}

// The table read backwards: each square to the squares whose entry holds it.
template <bitboard_width B>
void reverse_table(B* from, const B* table, int n) {
  for (int s = 0; s < bitboard_bits<B>; s++) from[s] = 0;
  // An entry of table[12] that holds square 20 puts 12 into from[20], which answers who can reach
  // 20 without scanning the board.
  for (int s = 0; s < n; s++)
    for (B rest = table[s]; rest;) from[pop_square(rest)] |= square_set<B>(s);
}

// The reverse tables of the leapers and steppers.
template <bitboard_width B>
void build_reverse_tables(movegen_t<B>& movegen, int n) {
  clear_reverse_tables(movegen);
  for (int t = 0; t < movegen.leaper_count; t++)
    reverse_table(movegen.leaper_from[t], movegen.leaper[t], n);
  for (int side = 0; side < 2; side++)
    for (int t = 0; t < movegen.aleaper_count; t++)
      reverse_table(movegen.aleaper_from[side][t], movegen.aleaper[side][t], n);
  for (int i = 1; i < movegen.stepper_count; i++) {
    for (int side = 0; side < 2; side++) {
      const uint32_t descriptor = side ? movegen.stepper[i].black : movegen.stepper[i].white;
      for (int d = 0; d < direction_count; d++) {
        const int steps = stepper_steps(descriptor, d);
        // Only directions of two or more steps are recorded, packed four bits each as in the
        // descriptor: 2 steps in direction 4 become 2 << 16. step_from holds just the single step,
        // so longer walks have to be followed using long_steps.
        if (steps >= 2) movegen.long_steps[i][side] |= uint32_t(steps) << (4 * d);
        if (!steps) continue;
        // One square steps to at most one square, so bit_scan finds the whole result; a step off
        // the board gives an empty set and is skipped.
        for (int s = 0; s < n; s++)
          if (const B reached = step_squares(movegen, square_set<B>(s), d))
            movegen.step_from[i][side][bit_scan(reached)] |= square_set<B>(s);
      }
    }
  }
}

}  // namespace

// Run this once all leapers, riders, steppers and used directions are in place; anything added
// later is missing from the derived tables until it runs again.
template <bitboard_width B>
void finalise_movegen(movegen_t<B>& movegen) {
  using G = board_geometry_t<B>;
  const int n = G::board_files * G::board_ranks;
  const B all = G::board_all;

  // Overwrites the stepper tables from their descriptors. This must come first, since the reach
  // masks below read them.
  for (int i = 1; i < movegen.stepper_count; i++) {
    for (int side = 0; side < 2; side++) {
      uint32_t descriptor = side ? movegen.stepper[i].black : movegen.stepper[i].white;
      for (int s = 0; s < n; s++)
        movegen.stepper_table[i][side][s] =
            stepper_walk(movegen, descriptor, square_set<B>(s), B(0));
    }
  }

  std::memset(movegen.reach_stepper, 0, sizeof(movegen.reach_stepper));
  std::memset(movegen.reach_leaper, 0, sizeof(movegen.reach_leaper));
  for (int i = 1; i < movegen.stepper_count; i++)
    for (int side = 0; side < 2; side++)
      add_to_reach(movegen.reach_stepper, movegen.stepper_table[i][side], n);
  // Both directions of every leaper table: an asymmetric leaper reaches a
  // square from the squares its mirrored leap reaches.
  for (int t = 0; t < movegen.leaper_count; t++)
    add_to_reach(movegen.reach_leaper, movegen.leaper[t], n);
  for (int side = 0; side < 2; side++)
    for (int t = 0; t < movegen.aleaper_count; t++)
      add_to_reach(movegen.reach_leaper, movegen.aleaper[side][t], n);

  build_reverse_tables(movegen, n);

  // Hop directions sit four bits above slide directions, so the shift turns them into slides. On
  // an empty board a hopper has no hurdle and no moves, but a slide along the same lines covers
  // every square a hop could end on.
  const movement_t hops = movegen.hop_directions_used >> 4;
  for (int s = 0; s < n; s++) {
    movegen.reach_stepper[s] &= all;
    movegen.reach_leaper[s] &= all;
    movegen.reach_rider[s] = rider_reach(movegen, s) & all;
    movegen.reach_slider[s] =
        slider_attacks(movegen, movegen.slide_directions_used, 0, s, B(0)) & all;
    movegen.reach_hopper[s] = hops ? slider_attacks(movegen, hops, 0, s, B(0)) & all : B(0);
    // Must hold every square from which a piece could matter: generate_player_moves uses it as the
    // target mask when a side with several royal pieces is in check, and a missing square would
    // lose evasions.
    movegen.reach_any[s] = movegen.reach_slider[s] | movegen.reach_leaper[s] |
                           movegen.reach_stepper[s] | movegen.reach_rider[s] |
                           movegen.reach_hopper[s];
  }
}

// Adds one castling and returns its wing, 0 or 1, or -1 when a square is off the board or the king
// and partner share no line. For king 4 to 6 with partner 7 on 8 files, the wing is 0 and the
// partner lands on 5; squares 5 and 6 must be empty, and 4, 5 and 6 go into castle_safe.
template <bitboard_width B>
int add_castle_entry(movegen_t<B>& movegen, int side, int king_from, int king_to,
                     int partner_from) {
  using G = board_geometry_t<B>;
  const int files = G::board_files;
  assert(side == 0 || side == 1);
  if (king_from < 0 || king_to < 0 || partner_from < 0 || king_from >= files * G::board_ranks ||
      king_to >= files * G::board_ranks || partner_from >= files * G::board_ranks)
    return -1;
  // The distance between neighbouring squares on the line joining king and partner, which lets
  // castling run along a file or diagonal as well as a rank.
  int step = 0;
  if (king_from % files == partner_from % files)
    step = files;
  else if (king_from / files == partner_from / files)
    step = 1;
  if (G::diagonal_number[king_from] == G::diagonal_number[partner_from]) step = files + 1;
  if (G::anti_diagonal_number[king_from] == G::anti_diagonal_number[partner_from])
    step = files - 1;
  // With no common line the step is still 0, and the loop in path would never end.
  if (step <= 0) return -1;

  const int wing = king_to % files >= files / 2 ? 0 : 1;
  // The partner ends next to the king, one step lower on wing 0 and one higher on wing 1. This can
  // fall off the board: castling along a file of an 8-file board to square 4 gives 4 - 8 = -4,
  // hence the range checks below.
  const int partner_to = wing == 0 ? king_to - step : king_to + step;
  auto path = [&](int a, int b) {
    B squares = 0;
    int low = a < b ? a : b, high = a < b ? b : a;
    for (int x = low; x <= high; x += step)
      if (x >= 0 && x < bitboard_bits<B>) squares |= square_set<B>(x);
    return squares;
  };
  const B king_path = path(king_from, king_to);
  const B partner_path = path(partner_to, partner_from);
  // The start squares are taken out of the empty mask, since the two castling pieces stand there
  // themselves.
  const B ends = square_set<B>(king_from) | square_set<B>(partner_from);

  // The masks add up over calls for the same wing and side, while castle_king_from keeps only the
  // latest king square. To replace a castling instead of extending it, call clear_castle_entry
  // first.
  movegen.castle_unmoved[wing][side] |= ends & G::board_all;
  movegen.castle_empty[wing][side] |= (king_path | partner_path) & ~ends & G::board_all;
  movegen.castle_safe[wing][side] |= king_path & G::board_all;
  movegen.castle_king_to[wing][side] |= square_set<B>(king_to);
  if (partner_to >= 0 && partner_to < bitboard_bits<B>)
    movegen.castle_partner_to[wing][side] |= square_set<B>(partner_to);
  movegen.castle_king_from[wing][side] = king_from;
  return wing;
}

template <bitboard_width B>
void clear_castle_entry(movegen_t<B>& movegen, int wing, int side) {
  assert((wing == 0 || wing == 1) && (side == 0 || side == 1));
  movegen.castle_unmoved[wing][side] = 0;
  movegen.castle_empty[wing][side] = 0;
  movegen.castle_safe[wing][side] = 0;
  movegen.castle_king_to[wing][side] = 0;
  movegen.castle_partner_to[wing][side] = 0;
  movegen.castle_king_from[wing][side] = -1;
}

// The template bodies live here, so a function called from other files must be in this list, or
// the program does not link.
#define KORVAT_MOVEGEN_INSTANTIATE(B)                                     \
  template struct movegen_t<B>;                                           \
  template void clear_movegen<B>(movegen_t<B>&);                          \
  template void reset_movegen<B>(movegen_t<B>&);                          \
  template void build_line_tables<B>(movegen_t<B>&);                      \
  template void release_line_tables<B>(movegen_t<B>&);                    \
  template void mask_movegen_tables<B>(movegen_t<B>&);                    \
  template void finalise_movegen<B>(movegen_t<B>&);                       \
  template int add_castle_entry<B>(movegen_t<B>&, int, int, int, int);    \
  template void clear_castle_entry<B>(movegen_t<B>&, int, int);           \
  template void init_file_gather<B>();
KORVAT_MOVEGEN_INSTANTIATE(bb64_t)
KORVAT_MOVEGEN_INSTANTIATE(bb128_t)
