#include "game/geometry.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Union of the masks of indexes first .. last (inclusive), clipped to 0 .. 15.
template <bitboard_width B>
B mask_range(const B (&masks)[16], int first, int last) {
  B set = 0;
  for (int i = std::max(first, 0); i <= std::min(last, 15); i++) set |= masks[i];
  return set;
}

}  // namespace

template <bitboard_width B>
void init_bitboard_geometry(int files, int ranks) {
  using G = board_geometry_t<B>;
  constexpr int bits = G::bits;
  // The variant definitions refuse other sizes; a size that slips through
  // changes nothing. A board larger than the width is cut at its last bit.
  if (files < 1 || files > 16 || ranks < 1 || ranks > 16) return;
  assert(files * ranks <= bits);
  const int n = std::min(files * ranks, bits);
  const int m = std::max(files, ranks);

  G::board_files = files;
  G::board_ranks = ranks;
  G::files_pattern = (uint32_t(1) << files) - 1;
  G::ranks_pattern = (uint32_t(1) << ranks) - 1;
  G::rank_fold_magic = 0;
  for (int r = 0; r < ranks; r++) G::rank_fold_magic |= B(1) << (r * files);
  G::rank_fold_shift = (ranks - 1) * files;

  for (int p = 0; p < n; p++) G::square_bit[p] = B(1) << p;

  G::board_all = 0;
  for (auto* table : {G::rank_mask, G::file_mask, G::north_of_rank, G::south_of_rank,
                      G::east_of_file, G::west_of_file})
    std::fill(table, table + 16, B(0));
  std::fill(G::diagonal_mask, G::diagonal_mask + 32, B(0));
  std::fill(G::anti_diagonal_mask, G::anti_diagonal_mask + 32, B(0));
  std::fill(G::neighbours, G::neighbours + bits, B(0));
  std::fill(&G::king_zone[0][0], &G::king_zone[0][0] + 2 * bits, B(0));
  std::fill(G::diagonal_number, G::diagonal_number + bits, uint8_t(0));
  std::fill(G::anti_diagonal_number, G::anti_diagonal_number + bits, uint8_t(0));
  G::board_dark = G::board_light = 0;
  G::board_west_edge = G::board_east_edge = G::board_south_edge = G::board_north_edge = 0;

  // Ranks and files over every bit position. On narrow boards bit positions
  // past the board can have rank numbers of 16 and more; they are left out,
  // since no piece ever stands there.
  for (int p = 0; p < bits; p++) {
    if (p / files < 16) G::rank_mask[p / files] |= B(1) << p;
    G::file_mask[p % files] |= B(1) << p;
  }

  // Colours and edges.
  for (int p = 0; p < n; p++) {
    int rank = p / files, file = p % files;
    B b = B(1) << p;
    G::board_all |= b;
    if ((rank + file) % 2 == 0)
      G::board_dark |= b;
    else
      G::board_light |= b;
    if (file == 0) G::board_west_edge |= b;
    if (file == files - 1) G::board_east_edge |= b;
    if (rank == 0) G::board_south_edge |= b;
    if (rank == ranks - 1) G::board_north_edge |= b;
  }
  G::board_corners =
      (G::board_west_edge | G::board_east_edge) & (G::board_south_edge | G::board_north_edge);
  G::board_edge = G::board_west_edge | G::board_east_edge | G::board_south_edge | G::board_north_edge;

  // Neighbourhoods: the 3 x 3 block, clipped at the side files. The block of
  // a top-rank square may hold bit positions past the board (no piece ever
  // stands there); the clipping uses the whole first and last file so that
  // such a position does not wrap onto the far end of the top rank.
  const B west_file = G::file_mask[0], east_file = G::file_mask[files - 1];
  for (int p = 0; p < n; p++) {
    B b = B(1) << p;
    B h = b | (b << files) | (b >> files);
    h |= (h & ~west_file) >> 1;
    h |= (h & ~east_file) << 1;
    G::neighbours[p] = h & ~b;
    G::king_zone[0][p] = (h | (h << files)) & ~b;
    G::king_zone[1][p] = (h | (h >> files)) & ~b;
  }

  // Diagonals.
  for (int p = 0; p < n; p++) {
    int rank = p / files, file = p % files;
    G::diagonal_number[p] = uint8_t(m - 1 + rank - file);
    G::anti_diagonal_number[p] = uint8_t(rank + file);
    G::diagonal_mask[G::diagonal_number[p]] |= B(1) << p;
    G::anti_diagonal_mask[G::anti_diagonal_number[p]] |= B(1) << p;
  }

  // Halves and the squares beyond each rank and file.
  G::board_south_half = mask_range(G::rank_mask, 0, ranks / 2 - 1) & G::board_all;
  G::board_north_half = mask_range(G::rank_mask, ranks / 2, ranks - 1) & G::board_all;
  G::home_half[0] = G::board_south_half;
  G::home_half[1] = G::board_north_half;
  for (int i = 0; i < 16; i++) {
    G::north_of_rank[i] = mask_range(G::rank_mask, i + 1, ranks - 1);
    G::south_of_rank[i] = mask_range(G::rank_mask, 0, i - 1);
    G::east_of_file[i] = mask_range(G::file_mask, i + 1, files - 1);
    G::west_of_file[i] = mask_range(G::file_mask, 0, i - 1);
  }

  // Centre, its ring and the middle squares.
  B centre_files = mask_range(G::file_mask, files / 2 - 1, files / 2 + (files & 1));
  B centre_ranks = mask_range(G::rank_mask, ranks / 2 - 1, ranks / 2 + (ranks & 1));
  B wide_files = centre_files | mask_range(G::file_mask, files / 2 - 2, files / 2 + (files & 1) + 1);
  B wide_ranks = centre_ranks | mask_range(G::rank_mask, ranks / 2 - 2, ranks / 2 + (ranks & 1) + 1);
  G::board_centre = centre_files & centre_ranks & G::board_all;
  G::centre_ring = wide_files & wide_ranks & G::board_all & ~G::board_centre;
  G::board_middle = G::board_all & ~(G::board_edge | (wide_files & wide_ranks));

  // Between-table.
  std::memset(G::between, 0, sizeof(G::between));
  for (int a = 0; a < n; a++)
    for (int b = a + 1; b < n; b++) {
      int rank_a = a / files, file_a = a % files;
      int rank_b = b / files, file_b = b % files;
      int step = 0;
      if (rank_a == rank_b)
        step = 1;
      else if (file_a == file_b)
        step = files;
      else if (G::diagonal_number[a] == G::diagonal_number[b])
        step = files + 1;
      else if (G::anti_diagonal_number[a] == G::anti_diagonal_number[b])
        step = files - 1;
      if (!step) continue;
      B set = 0;
      for (int s = a + step; s < b; s += step) set |= B(1) << s;
      G::between[a][b] = G::between[b][a] = set;
    }

  G::first_file_mask = G::file_mask[0];
}

template <bitboard_width B>
void remove_square(int square) {
  using G = board_geometry_t<B>;
  if (square < 0 || square >= G::bits) return;
  const B keep = ~(B(1) << square);
  for (B* set : {&G::board_all, &G::board_edge, &G::board_west_edge, &G::board_east_edge,
                 &G::board_south_edge, &G::board_north_edge, &G::board_south_half,
                 &G::board_north_half, &G::home_half[0], &G::home_half[1], &G::board_corners,
                 &G::board_light, &G::board_dark, &G::board_centre, &G::centre_ring,
                 &G::board_middle})
    *set &= keep;
  for (int i = 0; i < 16; i++) {
    G::rank_mask[i] &= keep;
    G::file_mask[i] &= keep;
    G::north_of_rank[i] &= keep;
    G::south_of_rank[i] &= keep;
    G::east_of_file[i] &= keep;
    G::west_of_file[i] &= keep;
  }
  for (int i = 0; i < 32; i++) {
    G::diagonal_mask[i] &= keep;
    G::anti_diagonal_mask[i] &= keep;
  }
  for (int p = 0; p < G::bits; p++) {
    G::neighbours[p] &= keep;
    for (int q = 0; q < G::bits; q++) G::between[p][q] &= keep;
  }
}

template void init_bitboard_geometry<bb64_t>(int, int);
template void init_bitboard_geometry<bb128_t>(int, int);
template void remove_square<bb64_t>(int);
template void remove_square<bb128_t>(int);
