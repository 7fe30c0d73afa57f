#include "search/eval_file.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/game_template.h"
#include "game/squares.h"
#include "search/hash_table.h"

namespace {

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* skip_blanks(const char* p) {
  while (*p && is_blank(*p)) p++;
  return p;
}

const char* skip_token(const char* p) {
  while (*p && !is_blank(*p)) p++;
  return p;
}

// A number of the file as a 16-bit entry: out-of-range numbers are clamped.
int16_t clamp16(long long value) {
  return int16_t(value > INT16_MAX ? INT16_MAX : value < INT16_MIN ? INT16_MIN : value);
}

// Reads an integer at p; false (and p unchanged) when none begins there.
bool read_number(const char*& p, int16_t& value) {
  char* end = nullptr;
  errno = 0;
  const long long n = std::strtoll(p, &end, 10);
  if (end == p) return false;
  value = clamp16(n);
  p = end;
  return true;
}

// One line of the file, whatever its length; false at the end of the file.
// NUL bytes become blanks, so that a binary file reads as text.
bool read_line(FILE* file, std::string& line) {
  line.clear();
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    if (c == '\n') return true;
    line.push_back(c ? char(c) : ' ');
  }
  return !line.empty();
}

// The name a piece type goes by in the file: its notation, or its white
// FEN symbol when the notation is empty or begins with a blank (pawns).
const char* piece_file_name(game_t& game, int type) {
  const char* notation = game.get_piece_notation(type);
  if (notation && *notation && !is_blank(*notation)) return notation;
  const char* symbol = game.get_piece_symbol(type, 0);
  return symbol ? symbol : "";
}

// The piece type whose name is the whole token at p (the token ends at a
// blank, at "{" or at the end of the text), first in table order; -1 when
// none. end is set to the end of the token.
int match_piece(game_t& game, int types, const char* p, const char*& end) {
  end = p;
  while (*end && !is_blank(*end) && *end != '{') end++;
  const size_t length = size_t(end - p);
  if (!length) return -1;
  for (int t = 0; t < types; t++) {
    const char* name = piece_file_name(game, t);
    if (std::strlen(name) == length && std::strncmp(name, p, length) == 0) return t;
  }
  return -1;
}

// State of a reading between lines.
struct reader_state_t {
  bool armed = false;
  int piece = -1;  // Type whose table the numbers fill; -1 none.
  bool end_game = false;
  int counter = 0;
};

// Feeds the numbers of a text into the current table. A number is read
// wherever a digit or sign begins (0 when no digits follow the sign) and
// the rest of its token is skipped; numbers past the last square are
// dropped.
template <bitboard_width B>
void read_table_numbers(game_template_t<B>& game, reader_state_t& state, const char* p) {
  const int squares = game.files * game.ranks;
  score_pair_t* table = game.piece_table.piece_square[state.piece];
  while (*p) {
    if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != '-' && *p != '+') {
      p++;
      continue;
    }
    int16_t value = 0;
    read_number(p, value);
    p = skip_token(p);
    if (state.counter < squares) {
      int16_t& entry = state.end_game ? table[state.counter].eg : table[state.counter].mg;
      entry = value;
      state.counter++;
    }
  }
}

template <bitboard_width B>
void read_value_line(game_template_t<B>& game, const char* p) {
  const char* end;
  const int type = match_piece(game, game.piece_table.count, skip_blanks(p), end);
  if (type < 0) return;
  int16_t mg, eg;
  p = skip_blanks(end);
  if (!read_number(p, mg)) return;
  p = skip_blanks(p);
  if (!read_number(p, eg)) return;
  game.piece_table.eval_value[type] = {mg, eg};
}

// A table header: the piece, then "MG" or "EG"; the numbers that follow
// on the line are read after that word (and after a "{" when one follows).
template <bitboard_width B>
void read_table_header(game_template_t<B>& game, reader_state_t& state, const char* p) {
  const char* end;
  state.piece = match_piece(game, game.piece_table.count, skip_blanks(p), end);
  state.counter = 0;
  p = skip_blanks(end);
  state.end_game = std::strncmp(p, "EG", 2) == 0;
  if (state.end_game || std::strncmp(p, "MG", 2) == 0) p += 2;
  if (state.piece < 0) return;
  if (const char* brace = std::strchr(p, '{')) p = brace + 1;
  read_table_numbers(game, state, p);
}

template <bitboard_width B>
void read_line_into(game_template_t<B>& game, reader_state_t& state, std::string& line) {
  if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
  while (!line.empty() && is_blank(line.back())) line.pop_back();
  const char* text = line.c_str();

  if (std::strncmp(text, "Variant:", 8) == 0) {
    state.armed = eval_file_names_variant(text + 8, game.variant_name);
    state.piece = -1;
    return;
  }
  if (!state.armed) return;
  if (const char* value = std::strstr(text, "Value")) {
    read_value_line(game, value + 5);
    return;
  }
  if (const char* header = std::strstr(text, "PST")) {
    read_table_header(game, state, header + 3);
    return;
  }
  if (state.piece < 0) return;
  const char* brace = std::strchr(text, '{');
  read_table_numbers(game, state, brace ? brace + 1 : text);
}

}  // namespace

bool eval_file_names_variant(const char* text, const char* name) {
  if (!name) name = "";
  const size_t length = std::strlen(name);
  const char* p = text;
  for (;;) {
    p = skip_blanks(p);
    const char* comma = std::strchr(p, ',');
    const char* end = comma ? comma : p + std::strlen(p);
    const char* last = end;
    while (last > p && is_blank(last[-1])) last--;
    if (size_t(last - p) == length && std::strncmp(p, name, length) == 0) return true;
    if (!comma) return false;
    p = comma + 1;
  }
}

template <bitboard_width B>
void game_template_t<B>::read_eval_file(FILE* file) {
  if (!file) return;
  reader_state_t state;
  std::string line;
  while (read_line(file, line)) read_line_into(*this, state, line);
  // Scores cached under the old parameters would outlive them.
  clear_eval_cache(eval_cache);
}

template <bitboard_width B>
void game_template_t<B>::write_eval_file(FILE* file) {
  if (!file) return;
  std::fprintf(file, "Variant: %s\n\n", variant_name ? variant_name : "");
  const int types = piece_table.count;
  for (int t = 0; t < types; t++)
    std::fprintf(file, "Value %s % 4d % 4d\n", piece_file_name(*this, t), piece_table.eval_value[t].mg,
                 piece_table.eval_value[t].eg);
  std::fprintf(file, "\n");
  for (int t = 0; t < types; t++)
    for (int half = 0; half < 2; half++) {
      std::fprintf(file, "PST %s %s {\n", piece_file_name(*this, t), half ? "EG" : "MG");
      for (int rank = 0; rank < ranks; rank++) {
        std::fprintf(file, "   ");
        for (int f = 0; f < files; f++) {
          const score_pair_t entry = piece_table.piece_square[t][rank * files + f];
          std::fprintf(file, " % 4d ", half ? entry.eg : entry.mg);
        }
        std::fprintf(file, "\n");
      }
      std::fprintf(file, "}\n");
    }
}

namespace {

// The file names under a board diagram, indented by lead.
void print_file_names(int files, const char* lead) {
  std::printf("%s", lead);
  for (int f = 0; f < files; f++) std::printf(" %4s", file_names[f]);
}

// One square table from the top rank down, with the rank and file names.
void print_square_table(const char* title, const int* table, int files, int ranks) {
  std::printf("%s:\n", title);
  for (int rank = ranks - 1; rank >= 0; rank--) {
    std::printf("%2s ", rank_names[rank]);
    for (int f = 0; f < files; f++) std::printf(" % 4d", table[rank * files + f]);
    std::printf("\n");
  }
  print_file_names(files, "   ");
  std::printf("\n");
}

}  // namespace

template <bitboard_width B>
void game_template_t<B>::print_pst() {
  for (int t = 0; t < piece_table.count; t++) {
    const score_pair_t* table = piece_table.piece_square[t];
    const char* name = piece_table.names[t];
    std::printf("%s:\n", name && *name ? name : piece_file_name(*this, t));
    for (int rank = ranks - 1; rank >= 0; rank--) {
      std::printf("%2s ", rank_names[rank]);
      for (int f = 0; f < files; f++) std::printf(" % 4d", table[rank * files + f].mg);
      std::printf("    %2s ", rank_names[rank]);
      for (int f = 0; f < files; f++) std::printf(" % 4d", table[rank * files + f].eg);
      std::printf("\n");
    }
    print_file_names(files, "   ");
    print_file_names(files, "       ");
    std::printf("\n");
  }
  print_square_table("Centre", centre_table, files, ranks);
  print_square_table("Advance", advance_table, files, ranks);
}

template void game_template_t<bb64_t>::read_eval_file(FILE*);
template void game_template_t<bb128_t>::read_eval_file(FILE*);
template void game_template_t<bb64_t>::write_eval_file(FILE*);
template void game_template_t<bb128_t>::write_eval_file(FILE*);
template void game_template_t<bb64_t>::print_pst();
template void game_template_t<bb128_t>::print_pst();
