/*
 * Builds the tables that turn a square number into text, packed coordinates and positional values,
 * and searches the names to turn text back into a number. init_square_names must run first,
 * because it points the name tables at static buffers that the two style functions later overwrite
 * in place. A pointer already taken from those tables therefore shows the new style after a
 * switch, and parse_square accepts whichever names were written last. init_square_tables takes its
 * own sizes and needs none of the names.
 */
#include "game/squares.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int name_files = 0;
int name_ranks = 0;
char* square_names[max_squares];
char* file_names[max_files];
char* rank_names[max_ranks];
uint8_t square_coords[max_squares];
int rank_offset = 1;
bool keep_square_names = false;
const char* castle_long_text = "O-O-O";
const char* castle_short_text = "O-O";
int castle_middle_file = 0;
int advance_table[max_squares];
int centre_table[max_squares];
int relative_square[2][max_squares];

// The name buffers live here for the whole process; the pointer tables
// point into them (null past the board).
static char square_name_storage[max_squares][square_name_size];
static char file_name_storage[max_files][square_name_size];
static char rank_name_storage[max_ranks][square_name_size];

// Number of squares that have a name: the board, cut at the table size.
static int named_squares(int files, int ranks) {
  int n = files * ranks;
  return n < max_squares ? n : max_squares;
}

// Needs the name pointers and the board size already set. A changed rank_offset shows in the names
// only once this runs again.
static void write_chess_names(bool squares_too) {
  int files = name_files, ranks = name_ranks;
  if (squares_too)
    for (int sq = 0; sq < named_squares(files, ranks); sq++)
      std::snprintf(square_names[sq], square_name_size, "%c%d", 'a' + sq % files,
                    rank_offset + sq / files);
  for (int i = 0; i < max_files; i++) std::snprintf(file_names[i], square_name_size, "%c", 'a' + i);
  for (int i = 0; i < max_ranks; i++)
    std::snprintf(rank_names[i], square_name_size, "%d", rank_offset + i);
}

// The variant definitions refuse other sizes; a size that slips through
// changes nothing.
static bool valid_board_size(int files, int ranks) {
  return files >= 1 && files <= max_files && ranks >= 1 && ranks <= max_ranks;
}

void init_square_names(int files, int ranks) {
  if (!valid_board_size(files, ranks)) return;
  // The size and the pointers come before write_chess_names, which reads the one and writes
  // through the other.
  name_files = files;
  name_ranks = ranks;
  int n = named_squares(files, ranks);
  for (int sq = 0; sq < max_squares; sq++) {
    square_names[sq] = sq < n ? square_name_storage[sq] : nullptr;
    // Rank in the high four bits, file in the low four: with 9 files, square 20 is rank 2, file 2,
    // stored as 0x22.
    square_coords[sq] = sq < n ? uint8_t((sq / files) << 4 | sq % files) : 0;
  }
  for (int i = 0; i < max_files; i++) file_names[i] = file_name_storage[i];
  for (int i = 0; i < max_ranks; i++) rank_names[i] = rank_name_storage[i];
  write_chess_names(true);
  castle_long_text = "O-O-O";
  castle_short_text = "O-O";
  // With 8 files this is 4, so a king ending on file 6 is written short and one ending on file 2
  // long.
  castle_middle_file = files / 2;
}

void chess_square_names() {
  // Zero files means no set-up has run and the name pointers are still null.
  if (!name_files) return;
  // File and rank names are rewritten even while the square names are kept.
  write_chess_names(!keep_square_names);
}

void shogi_square_names() {
  int files = name_files, ranks = name_ranks;
  if (!files) return;
  for (int sq = 0; sq < named_squares(files, ranks); sq++) {
    int rank = sq / files, file = sq % files;
    // On a 9 by 9 board square 0 becomes "9i" and square 80 becomes "1a".
    std::snprintf(square_names[sq], square_name_size, "%d%c", files - file,
                  'a' + ranks - 1 - rank);
  }
  for (int i = 0; i < max_files; i++) std::snprintf(file_names[i], square_name_size, "%d", files - i);
  for (int i = 0; i < max_ranks; i++)
    std::snprintf(rank_names[i], square_name_size, "%c", 'a' + ranks - 1 - i);
}

void init_square_tables(int files, int ranks) {
  if (!valid_board_size(files, ranks)) return;
  int n = named_squares(files, ranks);
  int m = files > ranks ? files : ranks;
  int sum = 0;
  for (int sq = 0; sq < n; sq++) {
    int rank = sq / files, file = sq % files;
    advance_table[sq] = rank;
    relative_square[0][sq] = sq;
    // On 8 by 8, square 12 (rank 1, file 4) maps to 6 * 8 + 4 = 52.
    relative_square[1][sq] = (ranks - 1 - rank) * files + file;
    // Both coordinates are measured against the larger dimension.
    int rank_term = std::abs(2 * rank + 1 - m) / 2;
    // An odd file count has a single middle file, which gets term 0: with m = 9, file 4 gives |8 +
    // 2 - 9 - 1| / 2 = 0.
    int file_term = files % 2 == 0 ? std::abs(2 * file + 1 - m) / 2
                                   : std::abs(2 * file + 2 - m - (m & 1)) / 2;
    centre_table[sq] = ((m - 1) & ~1) - rank_term - file_term;
    sum += centre_table[sq];
  }
  // On 8 by 8 the raw values run from 0 in the corners to 6 in the centre and sum to 192, so the
  // mean is 3 and the table ends up from -3 to 3. The division drops any fraction.
  int mean = sum / (files * ranks);
  for (int sq = 0; sq < n; sq++) centre_table[sq] -= mean;
}

// Text after the token is ignored, so "e2e4" yields the square named "e2". Matching is
// case-sensitive.
int parse_square(const char* text) {
  if (!text) return -1;
  while (*text == ' ' || *text == '\t') text++;
  // A run of letters then a run of digits, or digits then letters.
  const char* end = text;
  // The cast matters because isalpha and isdigit are undefined for negative char values.
  auto is_letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  auto is_digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  if (is_letter(*end)) {
    while (is_letter(*end)) end++;
    if (!is_digit(*end)) return -1;
    while (is_digit(*end)) end++;
  } else if (is_digit(*end)) {
    while (is_digit(*end)) end++;
    if (!is_letter(*end)) return -1;
    while (is_letter(*end)) end++;
  } else {
    return -1;
  }
  size_t length = size_t(end - text);
  // No name is this long.
  if (length >= size_t(square_name_size)) return -1;
  // Comparing lengths as well keeps "a1" from matching the token "a10". Before any set-up the loop
  // has no squares and the result is -1.
  for (int sq = 0; sq < named_squares(name_files, name_ranks); sq++)
    if (square_names[sq] && std::strlen(square_names[sq]) == length &&
        std::strncmp(square_names[sq], text, length) == 0)
      return sq;
  return -1;
}
