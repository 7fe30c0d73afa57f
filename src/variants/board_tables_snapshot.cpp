/*
 * Saves the process-wide board, name and letter tables in one object, so that they can be
 * rewritten for another setup and put back later. Building a board_tables_snapshot_t copies
 * everything at once, and restore() writes it back as often as wanted. One list, pair_fields, ties
 * each saved field to its table and serves both directions. The name texts lie behind pointers and
 * are copied in a separate step, after the pointer tables.
 */
#include "variants/board_tables_snapshot.h"

#include <cstring>
#include <type_traits>

#include "game/geometry.h"
#include "game/piece_table.h"
#include "game/squares.h"
#include "movegen/movegen.h"

namespace {

// Copies a value or a fixed-size table.
template <typename T>
void copy_value(T& to, const T& from) {
  // Arrays cannot be assigned, so they are copied whole by size, inner dimensions included. Both
  // parameters share T, so a field whose type or dimensions differ from its table does not
  // compile.
  if constexpr (std::is_array_v<T>)
    std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof to);
  else
    to = from;
}

}  // namespace

// Plain storage with no links between its fields; the values are only copied, not interpreted. A
// field must have exactly the type of the table it mirrors.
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
  // The largest table by far: it grows with the square of the width, 64 * 64 = 4096 boards for 64
  // squares, which is why the object is better kept on the heap than on the stack.
  B between[bits][bits];

  // File gathering and line coordinates of the width.
  int gather_stages;
  int gather_shift[4];
  B gather_move_mask[4];
  // The multiplication folds of ranks and files.
  B rank_fold_magic;
  int rank_fold_shift;
  bool gather_by_product;
  B gather_rank_bits, gather_product_magic;
  int gather_product_shift;
  uint32_t gather_inner_ranks, gather_inner_files;
  B gather_file_bits[16];
  B gather_wide_magic, gather_fold_magic;
  int gather_wide_shift, gather_fold_shift;
  uint8_t line_rank[bits], line_file[bits];

  // Square names, shared by both widths: the pointer tables (into storage
  // that lives for the process) and the texts they point to.
  int name_files, name_ranks;
  // The pointers alone would not be enough: the text behind an unchanged pointer can be
  // overwritten, so the characters are kept as well.
  char* square_names[max_squares];
  char* file_names[max_files];
  char* rank_names[max_ranks];
  char square_texts[max_squares][square_name_size];
  char file_texts[max_files][square_name_size];
  char rank_texts[max_ranks][square_name_size];
  uint8_t square_coords[max_squares];
  int rank_offset;
  bool keep_square_names;
  // For these two only the pointer is saved, so the text it points to has to stay in place and
  // unchanged until the restore.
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

  // Calls pair(field, table) for every field above but the name texts,
  // with the process-wide table the field holds a copy of.
  template <typename Self, typename Pair>
  static void pair_fields(Self& self, Pair pair);

  void save();
  void restore() const;
};

// Name texts are copied through their pointers; null entries have none.
template <size_t N>
static void save_names(char (&texts)[N][square_name_size], char* const (&names)[N]) {
  // The buffer is cleared first and at most square_name_size - 1 characters are copied, so a saved
  // text always ends in a zero and has no undefined bytes when it is written back.
  for (size_t i = 0; i < N; i++) {
    std::memset(texts[i], 0, square_name_size);
    if (names[i]) std::strncpy(texts[i], names[i], square_name_size - 1);
  }
}

// The full square_name_size bytes are written whatever the length of the name, so each non-null
// pointer must lead to a writable buffer of at least that size.
template <size_t N>
static void restore_names(char* const (&names)[N], const char (&texts)[N][square_name_size]) {
  for (size_t i = 0; i < N; i++)
    if (names[i]) std::memcpy(names[i], texts[i], square_name_size);
}

// Self is const when restoring and non-const when saving, and pair decides which side is written.
// A table added to the struct needs a line here too: without it the code still compiles, but the
// table is neither saved nor restored.
template <bitboard_width B>
template <typename Self, typename Pair>
void board_tables_snapshot_t<B>::tables_t::pair_fields(Self& self, Pair pair) {
  pair(self.board_files, G::board_files);
  pair(self.board_ranks, G::board_ranks);
  pair(self.files_pattern, G::files_pattern);
  pair(self.ranks_pattern, G::ranks_pattern);
  pair(self.square_bit, G::square_bit);
  pair(self.board_all, G::board_all);
  pair(self.rank_mask, G::rank_mask);
  pair(self.file_mask, G::file_mask);
  pair(self.first_file_mask, G::first_file_mask);
  pair(self.board_dark, G::board_dark);
  pair(self.board_light, G::board_light);
  pair(self.board_west_edge, G::board_west_edge);
  pair(self.board_east_edge, G::board_east_edge);
  pair(self.board_south_edge, G::board_south_edge);
  pair(self.board_north_edge, G::board_north_edge);
  pair(self.board_edge, G::board_edge);
  pair(self.board_corners, G::board_corners);
  pair(self.north_of_rank, G::north_of_rank);
  pair(self.south_of_rank, G::south_of_rank);
  pair(self.east_of_file, G::east_of_file);
  pair(self.west_of_file, G::west_of_file);
  pair(self.board_south_half, G::board_south_half);
  pair(self.board_north_half, G::board_north_half);
  pair(self.home_half, G::home_half);
  pair(self.board_centre, G::board_centre);
  pair(self.centre_ring, G::centre_ring);
  pair(self.board_middle, G::board_middle);
  pair(self.diagonal_number, G::diagonal_number);
  pair(self.anti_diagonal_number, G::anti_diagonal_number);
  pair(self.diagonal_mask, G::diagonal_mask);
  pair(self.anti_diagonal_mask, G::anti_diagonal_mask);
  pair(self.neighbours, G::neighbours);
  pair(self.king_zone, G::king_zone);
  pair(self.between, G::between);

  pair(self.gather_stages, gather::stages);
  pair(self.gather_shift, gather::shift);
  pair(self.gather_move_mask, gather::move_mask);
  pair(self.rank_fold_magic, G::rank_fold_magic);
  pair(self.rank_fold_shift, G::rank_fold_shift);
  pair(self.gather_by_product, gather::by_product);
  pair(self.gather_rank_bits, gather::rank_bits);
  pair(self.gather_product_magic, gather::product_magic);
  pair(self.gather_product_shift, gather::product_shift);
  pair(self.gather_inner_ranks, gather::inner_ranks);
  pair(self.gather_inner_files, gather::inner_files);
  pair(self.gather_file_bits, gather::file_bits);
  pair(self.gather_wide_magic, gather::wide_magic);
  pair(self.gather_fold_magic, gather::fold_magic);
  pair(self.gather_wide_shift, gather::wide_shift);
  pair(self.gather_fold_shift, gather::fold_shift);
  pair(self.line_rank, line_coords_t<B>::rank);
  pair(self.line_file, line_coords_t<B>::file);

  // From here on the leading :: is needed, because inside the struct the bare name means the
  // field, and the pair would then copy the field onto itself.
  pair(self.name_files, ::name_files);
  pair(self.name_ranks, ::name_ranks);
  pair(self.square_names, ::square_names);
  pair(self.file_names, ::file_names);
  pair(self.rank_names, ::rank_names);
  pair(self.square_coords, ::square_coords);
  pair(self.rank_offset, ::rank_offset);
  pair(self.keep_square_names, ::keep_square_names);
  pair(self.castle_long_text, ::castle_long_text);
  pair(self.castle_short_text, ::castle_short_text);
  pair(self.castle_middle_file, ::castle_middle_file);
  pair(self.advance_table, ::advance_table);
  pair(self.centre_table, ::centre_table);
  pair(self.relative_square, ::relative_square);

  pair(self.piece_letters, ::piece_letters);
  pair(self.piece_letters2, ::piece_letters2);
  pair(self.drop_letters, ::drop_letters);
}

// The name texts are copied after the pointer tables: saved through the
// pointers in use, restored through the pointers restored.
template <bitboard_width B>
void board_tables_snapshot_t<B>::tables_t::save() {
  // The field is the target here; restore() passes the same pairs with the table as the target.
  pair_fields(*this, [](auto& field, const auto& table) { copy_value(field, table); });
  save_names(square_texts, ::square_names);
  save_names(file_texts, ::file_names);
  save_names(rank_texts, ::rank_names);
}

template <bitboard_width B>
void board_tables_snapshot_t<B>::tables_t::restore() const {
  // Only the process-wide tables are written and the snapshot stays as it was, so it can be
  // restored again.
  pair_fields(*this, [](const auto& field, auto& table) { copy_value(table, field); });
  // The names go through the global pointers, which by now are the saved ones again. Run earlier,
  // this would write into whatever buffers the later setup had installed, and entries that are
  // null now might not have been null then.
  restore_names(::square_names, square_texts);
  restore_names(::file_names, file_texts);
  restore_names(::rank_names, rank_texts);
}

// The new object starts with undefined contents; save() fills every field before anyone can read
// it.
template <bitboard_width B>
board_tables_snapshot_t<B>::board_tables_snapshot_t() : saved(new tables_t) {
  saved->save();
}

// Defined here because tables_t is complete here, which destroying it requires. Destruction does
// not put the tables back; that takes a call to restore().
template <bitboard_width B>
board_tables_snapshot_t<B>::~board_tables_snapshot_t() = default;

template <bitboard_width B>
void board_tables_snapshot_t<B>::restore() const {
  saved->restore();
}

// Each width saves its own geometry and line tables but the same shared names and letters, so
// restoring one width also resets those for the other.
template class board_tables_snapshot_t<bb64_t>;
template class board_tables_snapshot_t<bb128_t>;
