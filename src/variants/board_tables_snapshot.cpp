#include "variants/board_tables_snapshot.h"

#include <cstring>

#include "game/geometry.h"
#include "game/piece_table.h"
#include "game/squares.h"
#include "movegen/movegen.h"

namespace {

// Copies a fixed-size table in either direction.
template <typename T, size_t N>
void copy_table(T (&to)[N], const T (&from)[N]) {
  std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof to);
}

}  // namespace

template <bitboard_width B>
struct board_tables_snapshot_t<B>::tables_t {
  static constexpr int bits = bitboard_bits<B>;
  using G = board_geometry_t<B>;
  using gather = file_gather_t<B>;

  // Board geometry of the width.
  int board_files, board_ranks;
  uint32_t files_pattern, ranks_pattern;
  B square_bit[bits];
  B board_all;
  B rank_mask[16], file_mask[16];
  B first_file_mask;
  B board_dark, board_light;
  B board_west_edge, board_east_edge, board_south_edge, board_north_edge;
  B board_edge, board_corners;
  B north_of_rank[16], south_of_rank[16], east_of_file[16], west_of_file[16];
  B board_south_half, board_north_half;
  B home_half[2];
  B board_centre, centre_ring, board_middle;
  uint8_t diagonal_number[bits], anti_diagonal_number[bits];
  B diagonal_mask[32], anti_diagonal_mask[32];
  B neighbours[bits];
  B king_zone[2][bits];
  B between[bits][bits];

  // File gathering and line coordinates of the width.
  int gather_stages;
  int gather_shift[4];
  B gather_move_mask[4];
  uint8_t line_rank[bits], line_file[bits];

  // Square names, shared by both widths: the pointer tables (into storage
  // that lives for the process) and the texts they point to.
  int name_files, name_ranks;
  char* square_names[max_squares];
  char* file_names[max_files];
  char* rank_names[max_ranks];
  char square_texts[max_squares][square_name_size];
  char file_texts[max_files][square_name_size];
  char rank_texts[max_ranks][square_name_size];
  uint8_t square_coords[max_squares];
  int rank_offset;
  bool keep_square_names;
  const char* castle_long_text;
  const char* castle_short_text;
  int castle_middle_file;
  int advance_table[max_squares];
  int centre_table[max_squares];
  int relative_square[2][max_squares];

  // Letters of the most recently set-up piece types.
  char piece_letters[max_piece_types + 1];
  char piece_letters2[max_piece_types + 1];
  char drop_letters[max_piece_types + 1];

  void save();
  void restore() const;
};

// Name texts are copied through their pointers; null entries have none.
template <size_t N>
static void save_names(char (&texts)[N][square_name_size], char* const (&names)[N]) {
  for (size_t i = 0; i < N; i++) {
    std::memset(texts[i], 0, square_name_size);
    if (names[i]) std::strncpy(texts[i], names[i], square_name_size - 1);
  }
}

template <size_t N>
static void restore_names(char* const (&names)[N], const char (&texts)[N][square_name_size]) {
  for (size_t i = 0; i < N; i++)
    if (names[i]) std::memcpy(names[i], texts[i], square_name_size);
}

template <bitboard_width B>
void board_tables_snapshot_t<B>::tables_t::save() {
  board_files = G::board_files;
  board_ranks = G::board_ranks;
  files_pattern = G::files_pattern;
  ranks_pattern = G::ranks_pattern;
  copy_table(square_bit, G::square_bit);
  board_all = G::board_all;
  copy_table(rank_mask, G::rank_mask);
  copy_table(file_mask, G::file_mask);
  first_file_mask = G::first_file_mask;
  board_dark = G::board_dark;
  board_light = G::board_light;
  board_west_edge = G::board_west_edge;
  board_east_edge = G::board_east_edge;
  board_south_edge = G::board_south_edge;
  board_north_edge = G::board_north_edge;
  board_edge = G::board_edge;
  board_corners = G::board_corners;
  copy_table(north_of_rank, G::north_of_rank);
  copy_table(south_of_rank, G::south_of_rank);
  copy_table(east_of_file, G::east_of_file);
  copy_table(west_of_file, G::west_of_file);
  board_south_half = G::board_south_half;
  board_north_half = G::board_north_half;
  copy_table(home_half, G::home_half);
  board_centre = G::board_centre;
  centre_ring = G::centre_ring;
  board_middle = G::board_middle;
  copy_table(diagonal_number, G::diagonal_number);
  copy_table(anti_diagonal_number, G::anti_diagonal_number);
  copy_table(diagonal_mask, G::diagonal_mask);
  copy_table(anti_diagonal_mask, G::anti_diagonal_mask);
  copy_table(neighbours, G::neighbours);
  copy_table(king_zone, G::king_zone);
  copy_table(between, G::between);

  gather_stages = gather::stages;
  copy_table(gather_shift, gather::shift);
  copy_table(gather_move_mask, gather::move_mask);
  copy_table(line_rank, line_coords_t<B>::rank);
  copy_table(line_file, line_coords_t<B>::file);

  name_files = ::name_files;
  name_ranks = ::name_ranks;
  copy_table(square_names, ::square_names);
  copy_table(file_names, ::file_names);
  copy_table(rank_names, ::rank_names);
  save_names(square_texts, ::square_names);
  save_names(file_texts, ::file_names);
  save_names(rank_texts, ::rank_names);
  copy_table(square_coords, ::square_coords);
  rank_offset = ::rank_offset;
  keep_square_names = ::keep_square_names;
  castle_long_text = ::castle_long_text;
  castle_short_text = ::castle_short_text;
  castle_middle_file = ::castle_middle_file;
  copy_table(advance_table, ::advance_table);
  copy_table(centre_table, ::centre_table);
  copy_table(relative_square, ::relative_square);

  copy_table(piece_letters, ::piece_letters);
  copy_table(piece_letters2, ::piece_letters2);
  copy_table(drop_letters, ::drop_letters);
}

template <bitboard_width B>
void board_tables_snapshot_t<B>::tables_t::restore() const {
  G::board_files = board_files;
  G::board_ranks = board_ranks;
  G::files_pattern = files_pattern;
  G::ranks_pattern = ranks_pattern;
  copy_table(G::square_bit, square_bit);
  G::board_all = board_all;
  copy_table(G::rank_mask, rank_mask);
  copy_table(G::file_mask, file_mask);
  G::first_file_mask = first_file_mask;
  G::board_dark = board_dark;
  G::board_light = board_light;
  G::board_west_edge = board_west_edge;
  G::board_east_edge = board_east_edge;
  G::board_south_edge = board_south_edge;
  G::board_north_edge = board_north_edge;
  G::board_edge = board_edge;
  G::board_corners = board_corners;
  copy_table(G::north_of_rank, north_of_rank);
  copy_table(G::south_of_rank, south_of_rank);
  copy_table(G::east_of_file, east_of_file);
  copy_table(G::west_of_file, west_of_file);
  G::board_south_half = board_south_half;
  G::board_north_half = board_north_half;
  copy_table(G::home_half, home_half);
  G::board_centre = board_centre;
  G::centre_ring = centre_ring;
  G::board_middle = board_middle;
  copy_table(G::diagonal_number, diagonal_number);
  copy_table(G::anti_diagonal_number, anti_diagonal_number);
  copy_table(G::diagonal_mask, diagonal_mask);
  copy_table(G::anti_diagonal_mask, anti_diagonal_mask);
  copy_table(G::neighbours, neighbours);
  copy_table(G::king_zone, king_zone);
  copy_table(G::between, between);

  gather::stages = gather_stages;
  copy_table(gather::shift, gather_shift);
  copy_table(gather::move_mask, gather_move_mask);
  copy_table(line_coords_t<B>::rank, line_rank);
  copy_table(line_coords_t<B>::file, line_file);

  ::name_files = name_files;
  ::name_ranks = name_ranks;
  copy_table(::square_names, square_names);
  copy_table(::file_names, file_names);
  copy_table(::rank_names, rank_names);
  restore_names(::square_names, square_texts);
  restore_names(::file_names, file_texts);
  restore_names(::rank_names, rank_texts);
  copy_table(::square_coords, square_coords);
  ::rank_offset = rank_offset;
  ::keep_square_names = keep_square_names;
  ::castle_long_text = castle_long_text;
  ::castle_short_text = castle_short_text;
  ::castle_middle_file = castle_middle_file;
  copy_table(::advance_table, advance_table);
  copy_table(::centre_table, centre_table);
  copy_table(::relative_square, relative_square);

  copy_table(::piece_letters, piece_letters);
  copy_table(::piece_letters2, piece_letters2);
  copy_table(::drop_letters, drop_letters);
}

template <bitboard_width B>
board_tables_snapshot_t<B>::board_tables_snapshot_t() : saved(new tables_t) {
  saved->save();
}

template <bitboard_width B>
board_tables_snapshot_t<B>::~board_tables_snapshot_t() = default;

template <bitboard_width B>
void board_tables_snapshot_t<B>::restore() const {
  saved->restore();
}

template class board_tables_snapshot_t<bb64_t>;
template class board_tables_snapshot_t<bb128_t>;
