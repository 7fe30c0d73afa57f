#include "variants/variant_reader.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/finalise.h"
#include "game/game_template.h"
#include "game/geometry.h"
#include "game/piece_table.h"
#include "movegen/movement.h"
#include "variants/board_tables_snapshot.h"
#include "variants/variant_lines.h"
#include "variants/variant_rules.h"

namespace {

// The letters a "FEN:" line gives the GUI when no "XBoard pieces:" line came
// before it.
constexpr const char* default_xboard_pieces = "(PNBRQFEACWMOHIJGDVLSUKpnbrqfeacwmohijgdvlsuk)";

// Largest "Value:" of a piece, either sign.
constexpr int max_piece_value = 15000;

// "XBoard parent:" keeps at most this many characters.
constexpr size_t max_parent_length = 49;

char* copy_range(const char* begin, const char* end) {
  const size_t n = size_t(end - begin);
  char* text = static_cast<char*>(std::malloc(n + 1));
  std::memcpy(text, begin, n);
  text[n] = '\0';
  return text;
}

void replace_text(char*& field, char* value) {
  std::free(field);
  field = value;
}

// The text between the first two double quotes at or after p, or null.
char* quoted_text(const char* p) {
  const char* open = std::strchr(p, '"');
  if (!open) return nullptr;
  const char* close = std::strchr(open + 1, '"');
  return close ? copy_range(open + 1, close) : nullptr;
}

// The text after the first double quote at or after p, up to the next
// double quote or the end of the line; null without a double quote.
char* open_quoted_text(const char* p) {
  const char* open = std::strchr(p, '"');
  if (!open) return nullptr;
  const char* close = std::strchr(open + 1, '"');
  return copy_range(open + 1, close ? close : open + 1 + std::strlen(open + 1));
}

// Where a key's text begins: skip characters after the key, but never past
// the end of the line.
const char* after_key(const char* line, const char* key, size_t skip = 0) {
  const char* p = line + std::strlen(key);
  for (; skip > 0 && *p; skip--) p++;
  return p;
}

// The square named at p as a file letter and a rank number counted from 1
// (read like "%c%d"), or -1 when the text names no square of the board as
// it stands (outside the rectangle or cut out).
template <bitboard_width B>
int read_square(const char* p) {
  using G = board_geometry_t<B>;
  if (!*p) return -1;
  const int file = *p - 'a';
  int rank;
  if (!read_decimal(p + 1, rank)) return -1;
  rank -= 1;
  if (file < 0 || file >= G::board_files || rank < 0 || rank >= G::board_ranks) return -1;
  const int square = rank * G::board_files + file;
  return is_set(G::board_all, square) ? square : -1;
}

// Calls visit for every square of a comma-separated list; the first entry
// may follow blanks, every later one starts right after its comma. Entries
// that name no square of the board are passed over.
template <bitboard_width B, typename F>
void for_each_listed_square(const char* p, F visit) {
  p = skip_white(p);
  for (;;) {
    const int square = read_square<B>(p);
    if (square >= 0) visit(square);
    p = std::strchr(p, ',');
    if (!p) return;
    p++;
  }
}

template <bitboard_width B>
B listed_squares(const char* p) {
  B set = 0;
  for_each_listed_square<B>(p, [&](int square) { set |= square_set<B>(square); });
  return set;
}

// Owned texts of a piece description are freed with it.
template <bitboard_width B>
struct description_deleter_t {
  void operator()(piece_description_t<B>* d) const {
    std::free(d->name);
    std::free(d->notation);
    std::free(d->symbols);
    for (char* choices : d->promotion_choices) std::free(choices);
    std::free(d->demotion);
    std::free(d->allowed_victims);
    std::free(d);
  }
};

template <bitboard_width B>
using description_ptr = std::unique_ptr<piece_description_t<B>, description_deleter_t<B>>;

// Output callback that records the first refusal of the FEN reader.
char fen_refusal[256];
void record_fen_refusal(const char* format, ...) {
  if (fen_refusal[0]) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(fen_refusal, sizeof fen_refusal, format, args);
  va_end(args);
  if (char* end = std::strchr(fen_refusal, '\n')) *end = '\0';
}

// One call of the reader.
template <bitboard_width B>
class block_reader_t {
 public:
  block_reader_t(FILE* file, const char* title, int files, int ranks, int lines_before)
      : lines(file, lines_before), game(new game_template_t<B>) {
    set_board_size(game.get(), files, ranks);
    game->variant_name = strdup(title ? title : "");
    zone_names[0] = "empty";
    zones[0] = 0;
    zone_names[1] = "all";
    zones[1] = board_geometry_t<B>::board_all;
    zone_count = 2;
  }

  // Reads the block; the finalised game, or null with the reason noted.
  game_t* read(variant_error_t& error);

 private:
  static constexpr int zone_table_size = 2 + max_defined_zones;

  variant_line_reader_t lines;
  std::unique_ptr<game_template_t<B>> game;
  description_ptr<B> piece;
  std::string zone_names[zone_table_size];
  B zones[zone_table_size];
  int zone_count = 0;
  // The reason the block is refused; empty while it is not.
  char failure[200] = {};

  void fail(const char* format, ...) KORVAT_PRINTF(2, 3);
  bool failed() const { return failure[0] != '\0'; }

  void read_line(const char* line);
  void read_piece_line(const char* line, piece_description_t<B>& d);
  void commit_piece();
  void start_piece(const char* name);
  game_t* finish(variant_error_t& error);
  bool finalise_and_check();

  // The zone named at the start of a field (leading white space skipped):
  // the first zone of the table whose name is a prefix of the field.
  const B* find_zone(const char* field) const;
  // Reads a white field and, after the first comma, a black field into the
  // pair; fields that name no zone leave their entry. False without a comma.
  bool read_zone_pair(const char* p, B (&pair)[2]) const;

  void read_fen(const char* p);
  void read_xboard_pieces(const char* p);
  void read_xboard_parent(const char* line);
  void read_zone(const char* p);
  void read_special(const char* p);
  void read_promotion(const char* p, bool optional);
  void read_castle(const char* p);
  void read_symbol(const char* p);
  void read_flags(const char* p);
  void read_max(const char* p);
};

template <bitboard_width B>
void block_reader_t<B>::fail(const char* format, ...) {
  if (failed()) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(failure, sizeof failure, format, args);
  va_end(args);
}

template <bitboard_width B>
const B* block_reader_t<B>::find_zone(const char* field) const {
  field = skip_white(field);
  for (int i = 0; i < zone_count; i++)
    if (std::strncmp(field, zone_names[i].c_str(), zone_names[i].size()) == 0) return &zones[i];
  return nullptr;
}

template <bitboard_width B>
bool block_reader_t<B>::read_zone_pair(const char* p, B (&pair)[2]) const {
  const char* comma = std::strchr(p, ',');
  if (!comma) return false;
  if (const B* zone = find_zone(p)) pair[0] = *zone;
  if (const B* zone = find_zone(comma + 1)) pair[1] = *zone;
  return true;
}

template <bitboard_width B>
void block_reader_t<B>::start_piece(const char* name) {
  commit_piece();
  piece.reset(static_cast<piece_description_t<B>*>(std::calloc(1, sizeof(piece_description_t<B>))));
  const B all = board_geometry_t<B>::board_all;
  for (int side = 0; side < 2; side++) piece->prison_zone[side] = piece->drop_zone[side] = all;
  piece->name = strdup(skip_white(name));
}

template <bitboard_width B>
void block_reader_t<B>::commit_piece() {
  if (!piece) return;
  // Special and initial moves are attached by the white symbol; a piece
  // without one would lend them to whatever type has an empty symbol.
  const bool has_symbol = piece->symbols && piece->symbols[0] && piece->symbols[0] != ',';
  if (!has_symbol) piece->special = piece->initial = 0;
  game->piece_table.add_described_piece(*piece);
  piece.reset();
}

// The quoted start position; the GUI gets the default letters unless a
// letter line came first.
template <bitboard_width B>
void block_reader_t<B>::read_fen(const char* p) {
  char* fen = quoted_text(p);
  if (!fen) return;
  replace_text(game->start_fen, fen);
  if (!game->xboard_pieces) game->xboard_pieces = strdup(default_xboard_pieces);
}

// The letters between the double quotes, up to the first blank, in
// parentheses.
template <bitboard_width B>
void block_reader_t<B>::read_xboard_pieces(const char* p) {
  const char* open = std::strchr(p, '"');
  if (!open) return;
  const char* close = std::strchr(open + 1, '"');
  if (!close) return;
  const char* end = open + 1;
  while (end < close && *end != ' ') end++;
  std::string letters(1, '(');
  letters.append(open + 1, end);
  letters.push_back(')');
  replace_text(game->xboard_pieces, strdup(letters.c_str()));
}

// The quoted name after the key, at most 49 characters.
template <bitboard_width B>
void block_reader_t<B>::read_xboard_parent(const char* line) {
  char* parent = quoted_text(line + 14);
  if (!parent) return;
  if (std::strlen(parent) > max_parent_length) parent[max_parent_length] = '\0';
  replace_text(game->xboard_parent, parent);
}

// "name = square list"; at most 64 zones besides "empty" and "all".
template <bitboard_width B>
void block_reader_t<B>::read_zone(const char* p) {
  const char* equals = std::strchr(p, '=');
  if (!equals) return;
  const char* begin = skip_white(p);
  const char* end = equals;
  while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) end--;
  // A zone without a name would be a prefix of every field.
  if (end == begin) return;
  if (zone_count == zone_table_size) {
    fail("more than %d zones", max_defined_zones);
    return;
  }
  zone_names[zone_count].assign(begin, end);
  zones[zone_count] = listed_squares<B>(equals + 1);
  zone_count++;
}

// Zones for white and black, then the movement used on them.
template <bitboard_width B>
void block_reader_t<B>::read_special(const char* p) {
  const char* first = std::strchr(p, ',');
  if (!first) return;
  if (const B* zone = find_zone(p)) piece->special_zone[0] = *zone;
  const char* second = std::strchr(first + 1, ',');
  if (!second) return;
  if (const B* zone = find_zone(first + 1)) piece->special_zone[1] = *zone;
  piece->special |= parse_movement(game->movegen, skip_white(second + 1));
}

// Zones for white and black, then the choices after a double quote; an
// optional promotion also widens the zone where promotion may be declined.
template <bitboard_width B>
void block_reader_t<B>::read_promotion(const char* p, bool optional) {
  const char* first = std::strchr(p, ',');
  if (!first) return;
  B pair[2] = {0, 0};
  const B* white = find_zone(p);
  const B* black = find_zone(first + 1);
  if (white) pair[0] = *white;
  if (black) pair[1] = *black;
  if (optional) {
    piece->optional_zone[0] |= pair[0];
    piece->optional_zone[1] |= pair[1];
    piece->has_optional = 1;
  }
  const char* second = std::strchr(first + 1, ',');
  if (!second || !std::strchr(second + 1, '"')) return;
  const int rule = piece->promotion_count;
  if (rule == max_promotion_rules) {
    fail("more than %d promotion rules for piece '%.40s'", max_promotion_rules, piece->name);
    return;
  }
  piece->promotion_zone[rule][0] = pair[0];
  piece->promotion_zone[rule][1] = pair[1];
  piece->promotion_choices[rule] = open_quoted_text(second + 1);
  piece->promotion_count = rule + 1;
}

// "white e1-g1,h1 with h1": the side, the king's square, after a dash the
// king's destinations up to "with", then the partner's square. Lines whose
// squares are not on the board are ignored.
template <bitboard_width B>
void block_reader_t<B>::read_castle(const char* p) {
  p = skip_white(p);
  // The side is a five-letter word; a shorter text has no king square.
  if (std::strlen(p) < 5) return;
  const int side = std::strncmp(p, "black", 5) == 0 ? 1 : 0;
  p = skip_white(p + 5);
  const int king = read_square<B>(p);
  const char* with = std::strstr(p, "with");
  if (king < 0 || !with) return;
  const int partner = read_square<B>(skip_white(with + 4));
  const char* dash = std::strchr(p, '-');
  if (partner < 0 || !dash || dash > with) return;
  for (const char* q = dash; q && q < with; q = std::strchr(q + 1, ',')) {
    const int destination = read_square<B>(skip_white(q + 1));
    if (destination >= 0) game->add_castling(side, king, destination, partner);
  }
}

// A copy of the text without its blanks.
char* copy_without_blanks(const char* begin, const char* end) {
  char* text = copy_range(begin, end);
  char* out = text;
  for (const char* in = text; *in; in++)
    if (*in != ' ' && *in != '\t') *out++ = *in;
  *out = '\0';
  return text;
}

// The SAN letters between the first two double quotes, the FEN symbols
// (white, comma, black) between the third and fourth. A FEN's fields are
// separated by blanks, so a symbol cannot hold one: blanks there ("R, r")
// are dropped, and the position the game writes reads back.
template <bitboard_width B>
void block_reader_t<B>::read_symbol(const char* p) {
  const char* q1 = std::strchr(p, '"');
  const char* q2 = q1 ? std::strchr(q1 + 1, '"') : nullptr;
  if (!q2) return;
  replace_text(piece->notation, copy_range(q1 + 1, q2));
  const char* q3 = std::strchr(q2 + 1, '"');
  const char* q4 = q3 ? std::strchr(q3 + 1, '"') : nullptr;
  if (q4) replace_text(piece->symbols, copy_without_blanks(q3 + 1, q4));
}

// Comma-separated flag words; a token counts when it begins with a word.
template <bitboard_width B>
void block_reader_t<B>::read_flags(const char* p) {
  for (;;) {
    const char* token = skip_white(p);
    for (const flag_word_t* word = piece_flag_words; word->word; word++)
      if (std::strncmp(token, word->word, std::strlen(word->word)) == 0) {
        piece->flags |= word->bit;
        break;
      }
    p = std::strchr(token, ',');
    if (!p) return;
    p++;
  }
}

template <bitboard_width B>
void block_reader_t<B>::read_max(const char* line) {
  // The counts start at the second character after the colon.
  const char* p = after_key(line, "Max:", 1);
  // With a comma in the line the counts are read like "%d,%d": white's, a
  // comma right after it and black's; black keeps 0 (the default) when the
  // second count is missing.
  int counts[2] = {0, 0};
  const char* end;
  if (!read_decimal(p, counts[0], &end)) return;
  if (!std::strchr(line, ','))
    counts[1] = counts[0];
  else if (*end != ',' || !read_decimal(end + 1, counts[1]))
    counts[1] = 0;
  // The counts are 8-bit; anything from 128 on means no limit.
  for (int side = 0; side < 2; side++)
    piece->max_count[side] = counts[side] > no_piece_limit ? no_piece_limit : counts[side];
}

template <bitboard_width B>
void block_reader_t<B>::read_line(const char* line) {
  auto key = [&](const char* k) { return line_has_key(line, k); };

  if (key("FEN:")) return read_fen(after_key(line, "FEN:"));
  if (key("XBoard pieces:") || key("WinBoard pieces:"))
    return read_xboard_pieces(std::strchr(line, ':') + 1);
  if (key("XBoard parent:") || key("WinBoard parent:")) return read_xboard_parent(line);
  if (key("Zone:")) return read_zone(after_key(line, "Zone:"));
  if (key("Exclude:")) {
    for_each_listed_square<B>(after_key(line, "Exclude:"), [](int square) { remove_square<B>(square); });
    return;
  }
  if (key("WhiteFlag:")) {
    game->board.flag[0] |= listed_squares<B>(after_key(line, "WhiteFlag:"));
    return;
  }
  if (key("BlackFlag:")) {
    game->board.flag[1] |= listed_squares<B>(after_key(line, "BlackFlag:"));
    return;
  }
  if (key("Piece:")) return start_piece(after_key(line, "Piece:"));

  if (key("Rule:")) return apply_rule_line(game.get(), after_key(line, "Rule:"));
  // The keys of a piece are ignored before the first "Piece:" line.
  if (piece) read_piece_line(line, *piece);
}

template <bitboard_width B>
void block_reader_t<B>::read_piece_line(const char* line, piece_description_t<B>& d) {
  auto key = [&](const char* k) { return line_has_key(line, k); };

  if (key("Move:")) {
    d.move |= parse_movement(game->movegen, skip_white(after_key(line, "Move:")));
  } else if (key("Drop zone:")) {
    if (read_zone_pair(after_key(line, "Drop zone:"), d.drop_zone)) {
      d.has_drop_zone = 1;
      d.flags |= pf_drop_dead;
    }
  } else if (key("Prison:")) {
    if (read_zone_pair(after_key(line, "Prison:"), d.prison_zone)) d.has_prison = 1;
  } else if (key("Block:")) {
    // One character after the colon is passed over, whatever it is.
    if (read_zone_pair(after_key(line, "Block:", 1), d.block_zone)) d.has_block = 1;
  } else if (key("Special:")) {
    read_special(after_key(line, "Special:"));
  } else if (key("Initial:")) {
    d.initial |= parse_movement(game->movegen, skip_white(after_key(line, "Initial:")));
  } else if (key("Capture:")) {
    d.capture |= parse_movement(game->movegen, skip_white(after_key(line, "Capture:")));
    d.has_capture = 1;
  } else if (key("Castle:")) {
    read_castle(after_key(line, "Castle:"));
  } else if (key("Symbol:")) {
    read_symbol(after_key(line, "Symbol:"));
  } else if (key("Promotion:")) {
    read_promotion(after_key(line, "Promotion:"), false);
  } else if (key("Optional promotion:")) {
    read_promotion(after_key(line, "Optional promotion:"), true);
  } else if (key("Entry promotion:")) {
    if (read_zone_pair(after_key(line, "Entry promotion:"), d.entry_zone)) d.has_entry = 1;
  } else if (key("Demotion:")) {
    if (char* text = open_quoted_text(after_key(line, "Demotion:"))) replace_text(d.demotion, text);
  } else if (key("Allowed victims:")) {
    if (char* text = open_quoted_text(after_key(line, "Allowed victims:")))
      replace_text(d.allowed_victims, text);
  } else if (key("Flags:")) {
    read_flags(after_key(line, "Flags:"));
  } else if (key("Value:")) {
    // Values stay clear of the mate scores, so that what finalisation adds
    // to them still fits 16 bits.
    int value;
    if (read_decimal(after_key(line, "Value:"), value))
      d.value = value < -max_piece_value ? -max_piece_value : value > max_piece_value ? max_piece_value : value;
  } else if (key("Max:")) {
    read_max(line);
  }
}

template <bitboard_width B>
bool block_reader_t<B>::finalise_and_check() {
  // Finalisation sets the start position up, and the FEN reader reports
  // what it refuses through the game's callbacks, leaving the position as it
  // was. The reader prints nothing: the reports are caught for the message,
  // and one more set-up makes sure the position is taken.
  const output_function_t error_output = game->error_output;
  const output_function_t xboard_output = game->xboard_output;
  fen_refusal[0] = '\0';
  game->error_output = record_fen_refusal;
  game->xboard_output = nullptr;
  finalise_variant(game.get());
  game->setup_from_fen(game->start_fen, false);
  game->board.clear_board();
  game->error_output = error_output;
  game->xboard_output = xboard_output;
  return fen_refusal[0] == '\0';
}

template <bitboard_width B>
game_t* block_reader_t<B>::finish(variant_error_t& error) {
  commit_piece();
  if (!failed() && !game->start_fen) fail("no FEN: line gives the start position");
  if (!failed() && !finalise_and_check()) fail("the start position is refused: %s", fen_refusal);
  if (failed()) {
    std::snprintf(error.message, sizeof error.message, "%s", failure);
    return nullptr;
  }
  return game.release();
}

template <bitboard_width B>
game_t* block_reader_t<B>::read(variant_error_t& error) {
  while (!failed() && lines.next()) {
    const char* line = lines.text;
    if (!line[0]) continue;
    if (line_has_key(line, "Variant:")) break;
    error.line = lines.line_number;
    if (lines.overlong) {
      fail("a line is longer than %d characters", variant_line_limit);
      break;
    }
    if (line_has_key(line, "Board:")) {
      fail("a second Board: line in one block");
      break;
    }
    read_line(line);
  }
  if (!failed()) error.line = 0;
  return finish(error);
}

}  // namespace

template <bitboard_width B>
game_t* read_variant_description(FILE* file, const char* title, int files, int ranks,
                                 variant_error_t* error, int lines_before) {
  using G = board_geometry_t<B>;
  variant_error_t ignored;
  variant_error_t& report = error ? *error : ignored;
  report = variant_error_t();
  if (!file || files < 1 || files > 16 || ranks < 1 || ranks > 16 || files * ranks > G::bits) {
    std::snprintf(report.message, sizeof report.message, "the board size %dx%d does not fit",
                  files, ranks);
    return nullptr;
  }

  // Everything the new board rewrites comes back when the block fails.
  board_tables_snapshot_t<B> tables;
  game_t* game = block_reader_t<B>(file, title, files, ranks, lines_before).read(report);
  if (!game) tables.restore();
  return game;
}

template game_t* read_variant_description<bb64_t>(FILE*, const char*, int, int, variant_error_t*,
                                                  int);
template game_t* read_variant_description<bb128_t>(FILE*, const char*, int, int, variant_error_t*,
                                                   int);
