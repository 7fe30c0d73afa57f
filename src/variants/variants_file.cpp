/*
 * Indexes variant-description files and builds games from their blocks. load_variant_file scans a
 * file for title and size only and appends rows to the shared list user_variants.
 * load_user_variant opens the file again, finds the block by its title, checks the size and passes
 * the open file to the description reader for 64 or 128 squares. Failures on that second path go
 * through report_variant_error, which keeps the text in last_error.
 */
#include "variants/variants_file.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/bitboard.h"
#include "game/output.h"
#include "variants/variant_lines.h"
#include "variants/variant_reader.h"
#include "variants/variant_rules.h"

namespace {

// Rows are added this many at a time.
constexpr int list_growth = 8;

// Largest board: 16 files, 16 ranks, 128 squares.
constexpr int max_board_side = 16;
// Both limits hold together: 16 x 8 has exactly 128 squares and passes, while 12 x 12 fits each
// side but has 144 squares and is refused.
constexpr int max_board_squares = 128;

// Room for a message of the reader with the title and path around it.
constexpr int message_size = 512;
char last_error[message_size];

// The cast keeps characters above 127 from reaching the ctype functions as negative values, for
// which their behaviour is undefined.
bool is_letter_or_digit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool is_white(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Reads the size of a "Board:" line like "%dx%d"; false unless both numbers
// are there.
bool read_board_size(const char* line, int& files, int& ranks) {
  // The "x" must follow the first number directly, but white space may stand before either number:
  // "9x10" and "9x 10" are read, "9 x 10" is not.
  const char* end;
  return read_decimal(line + std::strlen("Board:"), files, &end) && *end == 'x' &&
         read_decimal(end + 1, ranks);
}

void append_row(const char* path, const char* title, int files, int ranks) {
  user_variant_list_t& list = user_variants;
  if (list.count == list.capacity) {
    // Capacity goes 0, 8, 16 and so on; realloc of the null start pointer acts as malloc. The old
    // pointer is replaced only on success, so a failed growth drops the new row and keeps the
    // list. Growth may move the rows, so pointers from find_user_variant do not outlast an append.
    const int capacity = list.capacity + list_growth;
    void* grown = std::realloc(list.rows, size_t(capacity) * sizeof(user_variant_t));
    if (!grown) return;
    list.rows = static_cast<user_variant_t*>(grown);
    list.capacity = capacity;
  }
  // Each title character yields at most one character of the xboard name, so the title's own size
  // is enough.
  const size_t name_size = std::strlen(title) + 1;
  user_variant_t& row = list.rows[list.count++];
  row.file = strdup(path);
  row.name = strdup(title);
  row.xboard_name = static_cast<char*>(std::malloc(name_size));
  xboard_variant_name(title, row.xboard_name, name_size);
  row.files = files;
  row.ranks = ranks;
}

bool already_indexed(const char* path) {
  for (int i = 0; i < user_variants.count; i++)
    if (std::strcmp(user_variants.rows[i].file, path) == 0) return true;
  return false;
}

// The reasons a "Board:" size is refused, joined without separators.
void oversize_message(int files, int ranks, char* message, size_t size) {
  // strncat needs a terminated string to append to, and its limit leaves out the NUL, hence the
  // size - 1 below.
  message[0] = '\0';
  if (files > max_board_side) std::strncat(message, "Board has too many files.", size - 1 - std::strlen(message));
  if (ranks > max_board_side) std::strncat(message, "Board has too many ranks.", size - 1 - std::strlen(message));
  // Counted wide: each side alone may be near the largest int.
  if (int64_t(files) * ranks > max_board_squares)
    std::strncat(message, "Board has too many files.", size - 1 - std::strlen(message));
}

// Finds the block, checks its size and hands the file to the reader of the
// width that fits.
game_t* read_user_variant(FILE* file, const char* path, const char* title) {
  variant_line_reader_t lines(file);
  // Set once a "Variant:" line contains the title; the next "Board:" line then decides the
  // outcome.
  bool armed = false;
  while (lines.next()) {
    const char* line = lines.text;
    if (line_has_key(line, "Variant:")) {
      if (std::strstr(line + std::strlen("Variant:"), title)) armed = true;
      continue;
    }
    if (!armed || !line_has_key(line, "Board:")) continue;

    char message[message_size];
    int files = 0, ranks = 0;
    if (!read_board_size(line, files, ranks) || files < 1 || ranks < 1) {
      std::snprintf(message, sizeof message,
                    "Board size of variant '%.80s' is not files x ranks of at least 1 each.",
                    title);
      report_variant_error(message);
      return nullptr;
    }
    // The sides are tested first, so the product is formed only from values up to 16 and cannot
    // overflow.
    if (files > max_board_side || ranks > max_board_side || files * ranks > max_board_squares) {
      oversize_message(files, ranks, message, sizeof message);
      report_variant_error(message);
      return nullptr;
    }

    // The description reader carries on from the current place in the file, so it is also given
    // the number of lines read so far. An 8 x 8 board still fits the 64-bit reader; 9 x 8 with 72
    // squares takes the wider one.
    variant_error_t error;
    game_t* game =
        files * ranks > 64
            ? read_variant_description<bb128_t>(file, title, files, ranks, &error, lines.line_number)
            : read_variant_description<bb64_t>(file, title, files, ranks, &error, lines.line_number);
    if (!game) {
      if (error.line > 0)
        std::snprintf(message, sizeof message, "Variant '%.60s' in '%.80s', line %d: %s.", title,
                      path, error.line, error.message);
      else
        std::snprintf(message, sizeof message, "Variant '%.60s' in '%.80s': %s.", title, path,
                      error.message);
      report_variant_error(message);
    }
    return game;
  }
  char message[256];
  std::snprintf(message, sizeof message, "No variant '%.80s' in '%.80s'.", title, path);
  report_variant_error(message);
  return nullptr;
}

}  // namespace

// "Tori Shogi (7x7)" gives "tori_shogi": the second space is followed by "(", so the name ends
// there. The first character is kept whatever it is.
void xboard_variant_name(const char* title, char* name, size_t size) {
  if (size == 0) return;
  size_t n = 0;
  for (const char* p = title; *p && n + 1 < size; p++) {
    const char c = *p;
    if (p != title && !is_letter_or_digit(c) && !is_white(c) && c != '-') break;
    if (is_white(c) && !is_letter_or_digit(p[1])) break;
    name[n++] = is_white(c) ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
  }
  name[n] = '\0';
}

void load_variant_file(const char* path) {
  if (!path || already_indexed(path)) return;
  FILE* file = std::fopen(path, "r");
  if (!file) return;
  variant_line_reader_t lines(file);
  std::string title;
  bool has_title = false;
  while (lines.next()) {
    const char* line = lines.text;
    if (line_has_key(line, "Variant:")) {
      title = skip_white(line + std::strlen("Variant:"));
      has_title = true;
    } else if (line_has_key(line, "Board:") && has_title) {
      int files, ranks;
      // Only positive sizes are asked for here; a board over the limits is still listed and is
      // refused when it is loaded.
      if (read_board_size(line, files, ranks) && files > 0 && ranks > 0)
        append_row(path, title.c_str(), files, ranks);
    }
  }
  std::fclose(file);
}

// The last row takes the freed place, so a loop that removes rows must look at the same index
// again.
void remove_user_variant(int index) {
  user_variant_list_t& list = user_variants;
  if (index < 0 || index >= list.count) return;
  user_variant_t& row = list.rows[index];
  std::free(row.file);
  std::free(row.xboard_name);
  std::free(row.name);
  row = list.rows[--list.count];
}

const user_variant_t* find_user_variant(const char* xboard_name) {
  if (!xboard_name) return nullptr;
  for (int i = 0; i < user_variants.count; i++)
    if (std::strcmp(user_variants.rows[i].xboard_name, xboard_name) == 0) return &user_variants.rows[i];
  return nullptr;
}

game_t* load_user_variant(const char* path, const char* title) {
  // Cleared before the attempt, so that an earlier failure does not show after a success.
  last_error[0] = '\0';
  if (!path || !title) return nullptr;
  FILE* file = std::fopen(path, "r");
  if (!file) {
    char message[256];
    std::snprintf(message, sizeof message, "Cannot open variant file '%.200s'.", path);
    report_variant_error(message);
    return nullptr;
  }
  game_t* game = read_user_variant(file, path, title);
  std::fclose(file);
  return game;
}

const char* last_variant_error() { return last_error; }

void report_variant_error(const char* message) {
  // The message is printed through "%s" because titles and paths may contain percent signs. It
  // must not point into last_error itself, as the copy would overlap.
  std::snprintf(last_error, sizeof last_error, "%s", message);
  if (xboard_output)
    xboard_output("tellusererror %s\n", message);
  else
    std::fprintf(stderr, "%s\n", message);
}
