/*
 * Turns the text of a movement into one movement_t word and fills the movegen_t tables which that
 * word indexes. parse_movement chooses a parser by the leading keyword; the parsers read the rest
 * leniently, and slide and hop texts need no table, only direction bits. Equal leaper and stepper
 * tables are shared between texts, while a rider text with a real leap takes a slot of its own.
 * The tables are computed from the current files and ranks of board_geometry_t, so the board must
 * be sized before any text is parsed. A word of 0 means no movement, and is also what a text gets
 * when a table limit stops it.
 */
#include "movegen/movement.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// The cast matters: isspace is undefined for negative values, which a plain char above 127 can
// have.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_blanks(const char* p) {
  while (*p && is_blank(*p)) p++;
  return p;
}

bool starts_with(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Reads an optionally signed decimal number after optional blanks; the
// value is clamped to +-max_vector_component however many digits follow.
// Returns the position after the number, or null when no digit follows.
const char* read_number(const char* p, int& value) {
  // Once the magnitude reaches the limit, further digits are consumed but no longer added, so a
  // long number cannot overflow the int and the caller still resumes after its last digit.
  p = skip_blanks(p);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!is_digit(*p)) return nullptr;
  int magnitude = 0;
  for (; is_digit(*p); p++)
    if (magnitude < max_vector_component) magnitude = magnitude * 10 + (*p - '0');
  if (magnitude > max_vector_component) magnitude = max_vector_component;
  value = negative ? -magnitude : magnitude;
  return p;
}

// Prints a parser error on standard output.
void movement_error(const char* message) {
  std::fputs(message, stdout);
  // Flushed at once so that the message appears even while standard output is buffered.
  std::fflush(stdout);
}

template <bitboard_width B>
using leap_table_t = B[bitboard_bits<B>];

// The vectors of a leaper text, split into the main part (0), the second
// leg (1, after "+") and the mask (2, after "&"). add is called once per
// vector with its part and its two numbers.
template <typename Add>
void scan_leap_vectors(const char* text, bool parts_given[3], Add add) {
  // The keyword is skipped up to its blank; the search for the first parenthesis starts there.
  const char* p = skip_blanks(text);
  while (*p && !is_blank(*p)) p++;
  int part = 0;
  // The main part counts as given even when no vector follows, so such a text still yields a
  // leaper, with an empty table.
  parts_given[0] = true;
  for (;;) {
    // For "leap (1,2)+(2,0)&(1,0)" this loop calls add(0, 1, 2), add(1, 2, 0) and add(2, 1, 0).
    // The part changes only when "+" or "&" directly follows a closing parenthesis; with any other
    // separator the next vector joins the current part. A malformed vector ends the scan and keeps
    // those before it.
    p = std::strchr(p, '(');
    if (!p) return;
    while (*p == '(') p++;
    int x, y;
    const char* q = read_number(p, x);
    if (!q) return;
    q = skip_blanks(q);
    if (*q != ',') return;
    q = read_number(q + 1, y);
    if (!q) return;
    add(part, x, y);
    parts_given[part] = true;
    while (*q == ')') q++;
    if (*q == '+')
      part = 1;
    else if (*q == '&')
      part = 2;
    p = q;
  }
}

// Only the first n squares, those of the current board, are compared; the finders below also store
// just these.
template <bitboard_width B>
bool same_table(const B* a, const B* b, int n) {
  for (int s = 0; s < n; s++)
    if (a[s] != b[s]) return false;
  return true;
}

// The index of a symmetric leaper table equal to the given one, storing it
// as a new table when none is; -1 when all 16 tables are taken.
template <bitboard_width B>
int find_or_add_leaper(movegen_t<B>& movegen, const B* table, int n) {
  for (int t = 0; t < movegen.leaper_count; t++)
    if (same_table(movegen.leaper[t], table, n)) return t;
  if (movegen.leaper_count >= max_leaper_tables) return -1;
  std::memcpy(movegen.leaper[movegen.leaper_count], table, n * sizeof(B));
  return movegen.leaper_count++;
}

// One index serves both sides, so a stored table is reused only when its white and its black half
// both match.
template <bitboard_width B>
int find_or_add_aleaper(movegen_t<B>& movegen, const B* white, const B* black, int n) {
  for (int t = 0; t < movegen.aleaper_count; t++)
    if (same_table(movegen.aleaper[0][t], white, n) && same_table(movegen.aleaper[1][t], black, n))
      return t;
  if (movegen.aleaper_count >= max_leaper_tables) return -1;
  std::memcpy(movegen.aleaper[0][movegen.aleaper_count], white, n * sizeof(B));
  std::memcpy(movegen.aleaper[1][movegen.aleaper_count], black, n * sizeof(B));
  return movegen.aleaper_count++;
}

// The word of a leaper from the table indexes of its parts.
movement_t leaper_word(const int index[3], const bool given[3]) {
  // Index 0 is a valid leaper table, so the flag bits, not a nonzero index, tell whether a second
  // leg or a mask exists.
  movement_t word = leaper_bit | movement_t(index[0]) << leaper_main_shift;
  if (given[1]) word |= double_leaper_bit | movement_t(index[1]) << leaper_second_shift;
  if (given[2]) word |= masked_leaper_bit | movement_t(index[2]) << leaper_mask_shift;
  return word;
}

}  // namespace

template <bitboard_width B>
B leap_mask(int square, int dx, int dy) {
  using G = board_geometry_t<B>;
  const int files = G::board_files, ranks = G::board_ranks;
  const int rank = square / files, file = square % files;
  B result = 0;
  // All sign changes and the swap of both numbers. Images that coincide, as for (0,1) or (1,1),
  // merge in the OR. On a board with 8 files, (1,2) from square 0 leaves squares 17 and 10; the
  // other six images fall off the board.
  const int images[8][2] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy},
                            {dy, dx}, {dy, -dx}, {-dy, dx}, {-dy, -dx}};
  for (const auto& image : images) {
    int f = file + image[0], r = rank + image[1];
    // File and rank are tested separately because an index alone would let a leap wrap around to a
    // neighbouring rank.
    if (f >= 0 && f < files && r >= 0 && r < ranks) result |= square_set<B>(r * files + f);
  }
  return result;
}

template <bitboard_width B>
movement_t parse_movement(movegen_t<B>& movegen, const char* text) {
  if (!text) return 0;
  text = skip_blanks(text);
  if (!*text || starts_with(text, "none ")) return 0;
  // Each keyword is matched with its trailing blank, so a longer word that merely begins with one
  // falls through to the final return of 0.
  if (starts_with(text, "slide ") || starts_with(text, "hop ")) return parse_slide_hop(movegen, text);
  if (starts_with(text, "step ")) return parse_step(movegen, text);
  if (starts_with(text, "aleap ")) return parse_aleap(movegen, text);
  if (starts_with(text, "leap ")) return parse_leap(movegen, text);
  if (starts_with(text, "ride ")) return parse_ride(movegen, text);
  return 0;
}

template <bitboard_width B>
movement_t parse_slide_hop(movegen_t<B>& movegen, const char* text) {
  if (!text) return 0;
  const bool hop = starts_with(skip_blanks(text), "hop");
  movement_t word = 0;
  // Only capitals count, wherever they stand, so the lower-case keyword adds nothing. "hop (H,V)"
  // collects 1 and 2, and the shift below moves them to the hop bits: 3 << 4 = 48.
  for (const char* p = text; *p; p++) {
    switch (*p) {
      case 'H': word |= slide_h; break;
      case 'V': word |= slide_v; break;
      case 'D': word |= slide_d; break;
      case 'A': word |= slide_a; break;
      default: break;
    }
  }
  if (hop) {
    word <<= 4;
    movegen.hop_directions_used |= word;
  } else {
    movegen.slide_directions_used |= word;
  }
  return word;
}

template <bitboard_width B>
movement_t parse_step(movegen_t<B>& movegen, const char* text) {
  if (!text) return 0;
  const char* p = skip_blanks(text);
  while (*p && !is_blank(*p)) p++;
  if (*p) p++;
  uint32_t white = 0, black = 0;
  for (;;) {
    // A count that does not fit the 4-bit field is clamped to 15 steps,
    // more than any line of a board holds.
    int count = 1;
    if (is_digit(*p)) {
      count = 0;
      for (; is_digit(*p); p++)
        if (count < 15) count = count * 10 + (*p - '0');
      if (count > 15) count = 15;
    }
    int direction = direction_north;
    static const struct {
      const char* name;
      int direction;
    } diagonals[] = {{"NE", direction_north_east},
                     {"NW", direction_north_west},
                     {"SE", direction_south_east},
                     {"SW", direction_south_west}};
    bool diagonal = false;
    // The two-letter names must be tried first: the single-letter switch would read "SE" as south
    // and "NE" as north.
    for (const auto& d : diagonals) {
      if (starts_with(p, d.name)) {
        direction = d.direction;
        diagonal = true;
        break;
      }
    }
    if (!diagonal) {
      switch (*p) {
        case 'E': direction = direction_east; break;
        case 'S': direction = direction_south; break;
        case 'W': direction = direction_west; break;
        default: direction = direction_north; break;
      }
    }
    white |= uint32_t(count) << (4 * direction);
    // Adding 4 modulo 8 is a half turn: north-east (1) becomes south-west (5), and south-west
    // becomes 9 & 7 = 1. "step 2N,E" thus gives white 0x00000102 and black 0x01020000.
    black |= uint32_t(count) << (4 * ((direction + 4) & 7));
    p = std::strchr(p, ',');
    if (!p) break;
    p = skip_blanks(p + 1);
  }

  // Comparing white is enough, since black is always the same descriptor turned by half. The
  // search starts at 1 because index 0 means no stepper.
  for (int i = 1; i < movegen.stepper_count; i++)
    if (movegen.stepper[i].white == white) return movement_t(i) << stepper_shift;
  if (movegen.stepper_count >= max_stepper_index) return 0;
  const int index = movegen.stepper_count++;
  movegen.stepper[index] = {white, black};
  return movement_t(index) << stepper_shift;
}

template <bitboard_width B>
movement_t parse_leap(movegen_t<B>& movegen, const char* text) {
  if (!text) return 0;
  using G = board_geometry_t<B>;
  const int n = G::board_files * G::board_ranks;
  static leap_table_t<B> working[3];
  // The buffer is static and keeps the tables of the previous call, so it has to be cleared before
  // vectors are ORed in.
  std::memset(working, 0, sizeof(working));
  bool given[3] = {false, false, false};
  scan_leap_vectors(text, given, [&](int part, int x, int y) {
    // Several vectors of one part accumulate in the same table, so their order in the text does
    // not affect which stored table they match.
    for (int s = 0; s < n; s++) working[part][s] |= leap_mask<B>(s, x, y);
  });

  int index[3] = {0, 0, 0};
  for (int part = 0; part < 3; part++) {
    if (!given[part]) continue;
    index[part] = find_or_add_leaper(movegen, working[part], n);
    if (index[part] < 0) {
      movement_error("Error (too many leapers)\n");
      return 0;
    }
  }

  // A two-leg leaper without a mask gets one more table holding all it can
  // reach, so that the reach tables cover it. Without room for it the text
  // fails like any other that needs a 17th table.
  if (given[1] && !given[2]) {
    if (movegen.leaper_count >= max_leaper_tables) {
      movement_error("Error (too many leapers)\n");
      return 0;
    }
    // The new table is not named in the returned word; it is there only to be seen when all leaper
    // tables are combined.
    B* reach = movegen.leaper[movegen.leaper_count++];
    const B* first = movegen.leaper[index[0]];
    for (int s = 0; s < n; s++) {
      // With both legs (0,1) on 8 files, square 0 first reaches {1, 8}; the second legs add {0, 2,
      // 9} and {0, 9, 16}. Dropping the start square leaves {1, 2, 8, 9, 16}.
      reach[s] = first[s] | squares_table_union(first[s], movegen.leaper[index[1]]);
      reach[s] &= ~square_set<B>(s);
    }
  }
  return leaper_word(index, given);
}

template <bitboard_width B>
movement_t parse_aleap(movegen_t<B>& movegen, const char* text) {
  if (!text) return 0;
  using G = board_geometry_t<B>;
  const int files = G::board_files, ranks = G::board_ranks, n = files * ranks;
  static leap_table_t<B> working[2][3];
  std::memset(working, 0, sizeof(working));
  bool given[3] = {false, false, false};
  scan_leap_vectors(text, given, [&](int part, int x, int y) {
    if (part == 1) movement_error("Error (Compound asymmetric leapers are not implemented)\n");
    if (part == 2) movement_error("Error (lame asymmetric leapers are not implemented)\n");
    // Unlike leap_mask, this takes the offset as written, without images; black gets it with the
    // rank part negated. On 8 files, (0,1) from square 12 gives 20 for white and 4 for black. Each
    // side has its own rank test, since one may leave the board while the other stays on it.
    for (int s = 0; s < n; s++) {
      int rank = s / files, file = s % files;
      int f = file + x;
      if (f < 0 || f >= files) continue;
      if (rank + y >= 0 && rank + y < ranks) working[0][part][s] |= square_set<B>((rank + y) * files + f);
      if (rank - y >= 0 && rank - y < ranks) working[1][part][s] |= square_set<B>((rank - y) * files + f);
    }
  });

  int index[3] = {0, 0, 0};
  for (int part = 0; part < 3; part++) {
    if (!given[part]) continue;
    index[part] = find_or_add_aleaper(movegen, working[0][part], working[1][part], n);
    if (index[part] < 0) {
      movement_error("Error (too many aleapers)\n");
      return 0;
    }
  }
  return leaper_word(index, given) | asymmetric_leaper_bit;
}

template <bitboard_width B>
movement_t parse_ride(movegen_t<B>& movegen, const char* text) {
  if (!text) return 0;
  using G = board_geometry_t<B>;
  const int files = G::board_files, ranks = G::board_ranks, n = files * ranks;
  const int rider = movegen.rider_count;
  const bool slot_free = rider < max_rider_index;
  // The slot is emptied beforehand because the walk below writes only squares that lie on a line.
  // It is not claimed until a real leap turns up, so a text of plain slides uses no rider index.
  if (slot_free) {
    for (rider_vector_t& v : movegen.rider_vector[rider]) v = {0, 0};
    for (int a = 0; a < n; a++) std::memset(movegen.rider_path[rider][a], 0, n * sizeof(B));
  }

  movement_t word = 0;
  int vectors = 0;
  const char* p = skip_blanks(text);
  while (*p && !is_blank(*p)) p++;
  if (*p) p++;
  while (p && vectors < max_rider_vectors) {
    // One item: "(x, y)" right at the position.
    if (*p != '(') break;
    int x, y;
    const char* q = read_number(p + 1, x);
    if (!q || *q != ',') break;
    q = read_number(q + 1, y);
    if (!q) break;
    // Signs can go, since the eight images below restore every combination.
    x = x < 0 ? -x : x;
    y = y < 0 ? -y : y;
    // The position moves on before the item is handled, so the continue for a null vector cannot
    // read the same item again. Without another "|" it becomes null and ends the loop.
    p = std::strchr(p, '|');
    if (p) p++;

    // A single step repeated along a rank, file or diagonal is an ordinary slide, so it becomes
    // slide bits, which also enter slide_directions_used, and it does not count towards the four
    // vectors.
    if (x + y == 1) {
      word |= parse_slide_hop(movegen, "slide (H,V)");
    } else if (x == 1 && y == 1) {
      word |= parse_slide_hop(movegen, "slide (A,D)");
    } else if (x == 0 && y == 0) {
      // A null vector has no line; it takes no slot.
      continue;
    } else {
      // Without a free rider slot the text fails, as the other parsers do
      // at their limits.
      if (!slot_free) return 0;
      // All leaps of one text share a single rider index, claimed and put into the word at the
      // first of them.
      if (vectors == 0) {
        movegen.rider_count++;
        word |= movement_t(rider) << rider_shift;
      }
      movegen.rider_vector[rider][vectors++] = {x, y};
      const int images[8][2] = {{x, y}, {x, -y}, {-x, y}, {-x, -y},
                                {y, x}, {y, -x}, {-y, x}, {-y, -x}};
      for (int a = 0; a < n; a++) {
        const int rank = a / files, file = a % files;
        for (const auto& image : images) {
          // Each square is stored with the squares passed before it, then joins them. For (1,2) on
          // an 8 by 8 board, the line from square 0 stores 17 with nothing, 34 with {17} and 51
          // with {17, 34}. The walk ends because null vectors were filtered out above.
          B between = 0;
          int f = file + image[0], r = rank + image[1];
          while (f >= 0 && f < files && r >= 0 && r < ranks) {
            int b = r * files + f;
            movegen.rider_path[rider][a][b] = between;
            between |= square_set<B>(b);
            f += image[0];
            r += image[1];
          }
        }
      }
    }
  }
  return word;
}

// The template bodies are visible only in this source file, so other sources can link only against
// the instances listed here. A new parser template called from elsewhere needs a line of its own.
#define KORVAT_MOVEMENT_INSTANTIATE(B)                                  \
  template movement_t parse_movement<B>(movegen_t<B>&, const char*);    \
  template movement_t parse_slide_hop<B>(movegen_t<B>&, const char*);   \
  template movement_t parse_step<B>(movegen_t<B>&, const char*);        \
  template movement_t parse_leap<B>(movegen_t<B>&, const char*);        \
  template movement_t parse_aleap<B>(movegen_t<B>&, const char*);       \
  template movement_t parse_ride<B>(movegen_t<B>&, const char*);        \
  template B leap_mask<B>(int, int, int);
KORVAT_MOVEMENT_INSTANTIATE(bb64_t)
KORVAT_MOVEMENT_INSTANTIATE(bb128_t)
