#include "describe/betza.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "game/game_template.h"
#include "describe/square_order.h"
#include "game/geometry.h"

namespace {

// Slide and hop directions: 1 along the rank, 2 along the file, 4 the
// diagonal, 8 the anti-diagonal. Tested in this order.
struct slider_row_t {
  unsigned bits;
  const char* text;
};
constexpr slider_row_t slider_rows[] = {{0xf, "Q"},   {0x3, "R"},     {0xc, "B"},    {0x1, "sR"},
                                        {0x2, "vR"},  {0x4, "rflbB"}, {0x8, "lfrbB"}};

// The leap atoms, searched in this order by the rider and leaper writers.
struct betza_atom_t {
  int dx, dy;
  char letter;
  int directions;
};
constexpr betza_atom_t atoms[] = {{1, 0, 'W', 4}, {1, 1, 'F', 4}, {2, 0, 'D', 4},
                                  {2, 1, 'N', 8}, {2, 2, 'A', 4}, {3, 0, 'H', 4},
                                  {3, 1, 'C', 8}, {3, 2, 'Z', 8}, {3, 3, 'G', 4}};

constexpr const char* four_way_names[] = {"v", "s", "f", "b", "l", "r", "rf", "lf", "rb", "lb"};
constexpr const char* eight_way_names[] = {"fl", "lf", "fr", "rf", "bl", "lb", "br", "rb",
                                           "ff", "bb", "ll", "rr", "fh", "bh", "lh", "rh"};
constexpr const char* stepper_names[] = {"", "v", "s", "f", "b", "l", "r", "rf", "lf", "rb", "lb"};

// The squares of the board rectangle around a reference square, by side.
template <bitboard_width B>
struct compass_t {
  B north = 0, south = 0, east = 0, west = 0;
  // The four cones between the two diagonals through the square.
  B forward = 0, backward = 0, left = 0, right = 0;
  B all = 0;

  explicit compass_t(int square) {
    using G = board_geometry_t<B>;
    const int files = G::board_files, ranks = G::board_ranks;
    const int rank0 = square / files, file0 = square % files;
    for (int r = 0; r < ranks; r++)
      for (int f = 0; f < files; f++) {
        const B bit = square_set<B>(r * files + f);
        const int diagonal = (r - f) - (rank0 - file0), anti = (r + f) - (rank0 + file0);
        all |= bit;
        if (r > rank0) north |= bit;
        if (r < rank0) south |= bit;
        if (f > file0) east |= bit;
        if (f < file0) west |= bit;
        if (diagonal > 0 && anti > 0) forward |= bit;
        if (diagonal < 0 && anti < 0) backward |= bit;
        if (diagonal > 0 && anti < 0) left |= bit;
        if (diagonal < 0 && anti > 0) right |= bit;
      }
  }
};

// Covers the part of an atom that lies in the reach by direction masks:
// each round takes the mask that covers most of what is left without
// covering a square of the atom outside the reach (the first such mask on
// equal counts), writes its name and takes its squares out of the reach.
// With double_single, a one-letter text followed by a two-letter name has
// its letter doubled first.
template <bitboard_width B>
std::string choose_modifiers(const B* masks, const char* const* names, int count, B atom, B& reach,
                             bool double_single) {
  std::string text;
  while (reach & atom) {
    const B part = reach & atom;
    int best = -1, best_count = 0;
    for (int m = 0; m < count; m++) {
      const B covered = masks[m] & atom;
      if (covered & ~part) continue;
      const int n = popcount(covered);
      if (n > best_count) best = m, best_count = n;
    }
    if (best < 0) break;
    const std::string name = names[best];
    if (double_single && text.size() == 1 && name.size() == 2) text += text;
    text += name;
    reach &= ~(masks[best] & atom);
  }
  return text;
}

bool followed_by_digit(const std::string& text, size_t at, size_t length) {
  return at + length < text.size() && std::isdigit(static_cast<unsigned char>(text[at + length]));
}

// The first place where part occurs in text at its start or right after an
// upper-case letter (the start of an atom with its modifiers), or npos.
size_t find_at_atom_start(const std::string& text, const std::string& part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    if (at == 0 || std::isupper(static_cast<unsigned char>(text[at - 1]))) return at;
  return std::string::npos;
}

// Cuts part out of text where it stands as whole atoms (at the start or
// after an upper-case letter), unless a digit follows it: "fW" leaves
// "sfW" alone, whose "s" would mean nothing by itself.
void cut_unless_digit(std::string& text, const std::string& part) {
  if (part.empty()) return;
  const size_t at = find_at_atom_start(text, part);
  if (at != std::string::npos && !followed_by_digit(text, at, part.size()))
    text.erase(at, part.size());
}

// Marks every atom of a text with the move-kind prefix: before each
// upper-case letter, and before each "p" or "n", which take the letter
// after them along.
std::string with_marks(const std::string& text, const char* mark) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    const char c = text[i];
    if (std::isupper(static_cast<unsigned char>(c))) {
      out += mark;
      out += c;
    } else if (c == 'p' || c == 'n') {
      out += mark;
      out += c;
      if (i + 1 < text.size()) out += text[++i];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

template <bitboard_width B>
int write_slider_betza(const game_template_t<B>&, movement_t word, std::string& text) {
  const size_t start = text.size();
  const char* prefix = "";
  unsigned low = word & 0xff;
  while (low) {
    unsigned bits = low & slide_bits;
    for (const slider_row_t& row : slider_rows) {
      if ((bits & row.bits) != row.bits) continue;
      text += prefix;
      text += row.text;
      bits &= ~row.bits;
    }
    low &= ~slide_bits;
    if (low & hop_bits) {
      low >>= 4;
      prefix = "p";
    }
  }
  return int(text.size() - start);
}

template <bitboard_width B>
int write_rider_betza(const game_template_t<B>& game, movement_t word, std::string& text) {
  const size_t start = text.size();
  const int rider = rider_index(word);
  if (rider == 0) return 0;
  for (const rider_vector_t& v : game.movegen.rider_vector[rider]) {
    for (const betza_atom_t& atom : atoms) {
      if ((atom.dx == v.dx && atom.dy == v.dy) || (atom.dx == v.dy && atom.dy == v.dx)) {
        text += atom.letter;
        text += '0';
        break;
      }
    }
  }
  return int(text.size() - start);
}

template <bitboard_width B>
int write_leaper_betza(const game_template_t<B>& game, movement_t word, std::string& text) {
  using G = board_geometry_t<B>;
  const movegen_t<B>& movegen = game.movegen;
  const size_t start = text.size();
  const char* prefix = "";
  int table = leaper_main_table(word);
  if (is_masked_leaper(word)) {
    // A lame leaper is described by the leaps its mask allows.
    table = leaper_mask_table(word);
    word = (word & ~(double_leaper_bit | masked_leaper_bit | asymmetric_leaper_bit)) | leaper_bit;
    prefix = "n";
  }
  const bool two_leg = is_double_leaper(word);
  if (!two_leg && !(has_leaper(word) && !is_masked_leaper(word))) return 0;
  const bool same_legs = two_leg && leaper_main_table(word) == leaper_second_table(word);
  const bool asymmetric = is_asymmetric_leaper(word);
  const B* reach = asymmetric ? movegen.aleaper[0][table] : movegen.leaper[table];

  // The reference square: the one with the largest reach, preferring the
  // first ranks among equals.
  const int files = G::board_files, squares = files * G::board_ranks;
  int from = 0, most = -1;
  for (int s = 0; s < squares; s++) {
    const int n = popcount(reach[s]);
    if (n > most || (n == most && s < 4 * files)) from = s, most = n;
  }
  B left = reach[from];

  // Directions matter only for asymmetric leapers.
  B four_way[10] = {}, eight_way[16] = {};
  if (asymmetric) {
    const compass_t<B> c(from);
    const B four[10] = {c.north | c.south, c.west | c.east, c.north,          c.south,
                        c.west,            c.east,          c.east & c.north, c.west & c.north,
                        c.east & c.south,  c.west & c.south};
    const B eight[16] = {c.left & c.north,  c.forward & c.west, c.right & c.north,
                         c.forward & c.east, c.left & c.south,  c.backward & c.west,
                         c.right & c.south,  c.backward & c.east, c.forward, c.backward,
                         c.left,             c.right,            c.north,   c.south,
                         c.west,             c.east};
    std::copy(std::begin(four), std::end(four), four_way);
    std::copy(std::begin(eight), std::end(eight), eight_way);
  }

  if (left == (leap_mask<B>(from, 1, 0) | leap_mask<B>(from, 1, 1))) {
    if (same_legs) text += 'a';
    text += 'K';
    return int(text.size() - start);
  }
  while (left) {
    const betza_atom_t* found = nullptr;
    B atom = 0;
    int best = 0;
    for (const betza_atom_t& row : atoms) {
      const B a = leap_mask<B>(from, row.dx, row.dy);
      if (a == left) {
        found = &row, atom = a;
        break;
      }
      const int n = popcount(left & a);
      if (n > best) found = &row, atom = a, best = n;
    }
    if (!found) break;
    if ((atom & ~left) == 0) {
      text += prefix;
      text += found->letter;
    } else {
      if (found->directions == 4)
        text += choose_modifiers(four_way, four_way_names, 10, atom, left, false);
      else
        text += choose_modifiers(eight_way, eight_way_names, 16, atom, left, false);
      if (!two_leg) {
        text += prefix;
        text += found->letter;
      } else if (same_legs) {
        text += prefix;
        text += 'a';
        text += prefix;
        text += found->letter;
      }
    }
    left &= ~atom;
  }
  return int(text.size() - start);
}

template <bitboard_width B>
int write_stepper_betza(const game_template_t<B>& game, movement_t word, std::string& text) {
  using G = board_geometry_t<B>;
  const size_t start = text.size();
  const int stepper = stepper_index(word);
  if (stepper == 0) return 0;
  const int files = G::board_files, ranks = G::board_ranks;
  const int centre = (ranks / 2) * files + files / 2;
  const B w_set = leap_mask<B>(centre, 1, 0), f_set = leap_mask<B>(centre, 1, 1);
  const compass_t<B> c(centre);
  const B masks[11] = {c.all,           c.north | c.south, c.west | c.east, c.north,
                       c.south,         c.west,            c.east,          c.east & c.north,
                       c.north & c.west, c.east & c.south,  c.south & c.west};

  // The square one step from the centre in each direction (N, NE, E, SE,
  // S, SW, W, NW), when it is inside the board rectangle.
  static constexpr int step_dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  static constexpr int step_dy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  B neighbour[8] = {};
  for (int d = 0; d < 8; d++) {
    const int f = centre % files + step_dx[d], r = centre / files + step_dy[d];
    if (f >= 0 && f < files && r >= 0 && r < ranks) neighbour[d] = square_set<B>(r * files + f);
  }

  // Directions by range: bit d of range k is set when direction d steps at
  // least k squares.
  const int longest = (files > ranks ? files : ranks) - 1;
  if (longest < 1) return 0;
  std::string ranges(size_t(longest + 1), '\0');
  const uint32_t steps = game.movegen.stepper[stepper].white;
  for (int d = 0; d < 8; d++) {
    int count = int((steps >> (4 * d)) & 15);
    if (count > longest) count = longest;
    for (int k = 1; k <= count; k++) ranges[size_t(k)] = char(ranges[size_t(k)] | (1 << d));
  }

  for (int k = longest; k >= 1; k--) {
    const unsigned directions = static_cast<unsigned char>(ranges[size_t(k)]);
    if (!directions) continue;
    const bool full = k == longest;
    const std::string count_text = !full && k > 1 ? std::to_string(k) : "";
    B targets = 0;
    for (int d = 0; d < 8; d++)
      if (directions & (1u << d)) targets |= neighbour[d];
    const struct {
      B set;
      char letter;
      bool double_single;
    } groups[2] = {{w_set, full ? 'R' : 'W', false}, {f_set, full ? 'B' : 'F', true}};
    for (const auto& group : groups) {
      if (!(targets & group.set)) continue;
      B reach = targets;
      text += choose_modifiers(masks, stepper_names, 11, group.set, reach, group.double_single);
      text += group.letter;
      text += count_text;
    }
    for (int shorter = 1; shorter < k; shorter++)
      ranges[size_t(shorter)] = char(ranges[size_t(shorter)] & ~directions);
  }
  return int(text.size() - start);
}

template <bitboard_width B>
std::string movement_to_betza(const game_template_t<B>& game, movement_t word) {
  if (word == 0) return "";
  std::string text;
  write_slider_betza(game, word, text);
  if (word & ~0xffu) {
    write_leaper_betza(game, word & ~0xffu, text);
    if (word & 0xff00u) {
      write_rider_betza(game, word & 0xff00u, text);
      if (word & stepper_bits) write_stepper_betza(game, word & stepper_bits, text);
    }
  }
  return text.empty() ? "?" : text;
}

namespace {

// The castling moves of a castling piece, from white's castling tables:
// "i" and the wing ("r" short, "l" long, "s" both at that distance), "j"
// when the partner does not stand in a corner, "O" and the king's
// distance.
template <bitboard_width B>
std::string castling_betza(const game_template_t<B>& game) {
  using G = board_geometry_t<B>;
  const movegen_t<B>& movegen = game.movegen;
  const B both = movegen.castle_unmoved[0][0] & movegen.castle_unmoved[1][0];
  // A king that castles to one wing only, or whose wings share no square,
  // stands where its castling entry says.
  int king = both ? lowest_square(both) : movegen.castle_king_from[0][0];
  if (!both && king < 0) king = movegen.castle_king_from[1][0];
  if (king < 0) return "";

  uint32_t distances[2] = {0, 0};
  for (int wing = 0; wing < 2; wing++)
    for (B to = movegen.castle_king_to[wing][0]; to;) {
      const int d = std::abs(pop_lowest(to) - king);
      if (d < 32) distances[wing] |= uint32_t(1) << d;
    }
  const uint32_t common = distances[0] & distances[1];

  std::string text;
  for (int wing = 0; wing < 2; wing++) {
    const B others = movegen.castle_unmoved[wing][0] & ~square_set<B>(king);
    const int partner = others ? lowest_square(others) : -1;
    const bool jump = partner >= 0 && !is_set(G::file_mask[0], partner) &&
                      !is_set(G::file_mask[G::board_files - 1], partner) &&
                      partner + 1 < bitboard_bits<B> && is_set(G::board_all, partner + 1);
    for (B to = movegen.castle_king_to[wing][0]; to;) {
      const int d = std::abs(pop_lowest(to) - king);
      const bool shared = d < 32 && (common >> d & 1);
      if (shared && wing == 1) continue;
      text += 'i';
      text += shared ? 's' : wing == 0 ? 'r' : 'l';
      if (jump) text += 'j';
      text += 'O';
      text += std::to_string(d);
    }
  }
  return text;
}

// Where and how often a type may be dropped: "j" when not on the first
// rank, "b" per piece of a limited count, "f" per piece allowed on a file,
// and "@" with the number of ranks up to the furthest drop square.
template <bitboard_width B>
std::string drop_betza(const game_template_t<B>& game, int type) {
  using G = board_geometry_t<B>;
  const piece_table_t<B>& pieces = game.piece_table;
  const B zone = pieces.drop_zone[0][type];
  const int ranks = G::board_ranks;
  std::string text;
  bool marked = false;
  if (!(zone & G::rank_mask[0])) {
    text += 'j';
    marked = true;
  }
  const int limit = pieces.max_count[type][0];
  if (limit < no_piece_limit) {
    if (limit == 1) {
      if (!pieces.is_royal(type)) {
        text += 'b';
        marked = true;
      }
    } else {
      text.append(size_t(limit), 'b');
      marked = true;
    }
  }
  if (pieces.flags[type] & pf_drop_one_file) {
    text.append(pieces.file_limit[type], 'f');
    marked = true;
  }
  if (zone & G::rank_mask[ranks - 1]) {
    if (marked) text += '@';
  } else {
    int highest = 0;
    for (int r = 0; r < ranks; r++)
      if (zone & G::rank_mask[r]) highest = r + 1;
    text += '@';
    text += std::to_string(highest);
  }
  return text;
}

}  // namespace

template <bitboard_width B>
std::string piece_to_betza(const game_template_t<B>& game, int type) {
  const piece_table_t<B>& pieces = game.piece_table;
  std::string m = movement_to_betza(game, pieces.move[type]);
  std::string c = movement_to_betza(game, pieces.capture[type]);
  std::string s = movement_to_betza(game, pieces.special[type]);
  std::string i = movement_to_betza(game, pieces.initial[type]);
  std::string x;

  // What a special or initial move adds to the plain move.
  cut_unless_digit(s, m);
  cut_unless_digit(i, m);

  // What the piece both moves and captures like.
  if (pieces.move[type] == pieces.capture[type]) {
    x = m;
    m.clear();
    c.clear();
  } else if (size_t at; !c.empty() && (at = find_at_atom_start(c, m)) != std::string::npos) {
    x = m;
    if (!followed_by_digit(c, at, m.size())) c.erase(at, m.size());
    m.clear();
  } else if (!m.empty() && (at = find_at_atom_start(m, c)) != std::string::npos) {
    x = c;
    if (!followed_by_digit(m, at, c.size())) m.erase(at, c.size());
    c.clear();
  }

  std::string text;
  if (const size_t a = x.find('a'); a != std::string::npos) {
    const std::string rest = x.substr(a + 1);
    x.erase(a);
    text += "mcpa" + rest + "mcab" + rest;
  }
  text += x;
  text += with_marks(m, "m");
  text += with_marks(c, (pieces.flags[type] & pf_take_ep) ? "ce" : "c");
  if (pieces.special[type]) {
    text += 'i';
    if (pieces.initial[type]) text += 'i';
    text += with_marks(s, "m");
  }
  if (pieces.initial[type]) {
    text += 'i';
    text += with_marks(i, "m");
  }
  if (pieces.flags[type] & pf_can_castle) text += castling_betza(game);
  if (text.empty()) text = "QNCZt";
  if (game.board.rule_flags & rf_drops_or_gates) text += drop_betza(game, type);
  return text;
}

template <bitboard_width B>
void print_pieces(const game_template_t<B>& game, bool xboard) {
  const piece_table_t<B>& pieces = game.piece_table;
  if (!xboard) std::printf("\n%s:\n", game.variant_name ? game.variant_name : "");
  for (int t = 0; t < pieces.count; t++) {
    const std::string text = piece_to_betza(game, t);
    const char* symbol = pieces.symbols[t][0] ? pieces.symbols[t][0] : "";
    if (xboard)
      std::printf("piece %s& %s\n", symbol, text.c_str());
    else
      std::printf("   %-20s (%s): %s\n", pieces.names[t] ? pieces.names[t] : "", symbol,
                  text.c_str());
  }
}

#define KORVAT_BETZA_INSTANTIATE(B)                                                      \
  template int write_slider_betza<B>(const game_template_t<B>&, movement_t, std::string&); \
  template int write_leaper_betza<B>(const game_template_t<B>&, movement_t, std::string&); \
  template int write_rider_betza<B>(const game_template_t<B>&, movement_t, std::string&);  \
  template int write_stepper_betza<B>(const game_template_t<B>&, movement_t, std::string&); \
  template std::string movement_to_betza<B>(const game_template_t<B>&, movement_t);      \
  template std::string piece_to_betza<B>(const game_template_t<B>&, int);                \
  template void print_pieces<B>(const game_template_t<B>&, bool);
KORVAT_BETZA_INSTANTIATE(bb64_t)
KORVAT_BETZA_INSTANTIATE(bb128_t)
#undef KORVAT_BETZA_INSTANTIATE
