#include "game/move_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "game/piece_table.h"
#include "game/squares.h"

namespace {

// Coordinate texts are at most 63 characters; long notation and SAN at
// most 255, the plain SAN piece and pawn forms at most 14.
constexpr int coordinate_size = 64;
constexpr int short_san_size = 15;

char coordinate_buffer[coordinate_size];
char lan_buffer[move_text_size];
char san_buffer[move_text_size];

// The name of a square; a square the board does not name (a field that a
// malformed word does not really hold) prints as "?".
const char* name(int square) {
  const char* text = square >= 0 && square < max_squares ? square_names[square] : nullptr;
  return text ? text : "?";
}

char lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// What the writers need to know about a move word.
struct move_shape_t {
  int pickups, swaps, drops;
  int type;      // Mover type.
  int new_type;  // Type of drop 0.
  int from, to;
  int victim1, victim2;
  bool pure_drop, pure_pickup;
  bool castling, capture, several_victims, one_victim;
  bool promotion, gate;
};

move_shape_t classify(move_t m) {
  move_shape_t s;
  s.pickups = move_pickups(m);
  s.swaps = move_swaps(m);
  s.drops = move_drops(m);
  s.type = move_piece_type(m);
  s.new_type = piece_code_type(move_drop_piece(m, 0));
  s.from = move_from(m);
  s.to = move_to(m);
  // The mover's own square is pickup 0 when the word has no swap.
  s.victim1 = move_pickup_square(m, s.swaps ? 0 : 1);
  s.victim2 = move_pickup_square(m, s.swaps ? 1 : 2);
  s.pure_drop = s.pickups == 0 && s.swaps == 0 && s.drops == 1;
  s.pure_pickup = s.pickups == 1 && s.swaps == 0 && s.drops == 0;
  s.castling = s.swaps == 2 || (s.pickups == 2 && s.drops == 2);
  s.capture = s.pickups > s.drops;
  s.several_victims = s.pickups > s.drops + 1;
  s.one_victim = s.pickups == s.drops + 1;
  s.promotion = move_is_promotion(m);
  s.gate = move_is_gate(m);
  return s;
}

// The castling text by the file the king ends on.
const char* castle_text(int king_to) {
  return square_file(king_to) < castle_middle_file ? castle_long_text : castle_short_text;
}

// Adjacent king squares: the king steps onto its partner's neighbour.
bool adjacent_squares(int a, int b) { return std::abs(a - b) == 1; }

// The gated piece of a gating move is drop 0: its letter and square.
char gate_letter(move_t m) { return piece_letters[piece_code_type(move_drop_piece(m, 0))]; }
int gate_square(move_t m) { return move_drop_square(m, 0); }

// Coordinate suffix of a promotion or gate drop; 0 when there is none.
char coordinate_suffix(const move_shape_t& s) {
  if (!s.gate && !s.promotion) return 0;
  if (piece_letters[s.type] == '+') return '+';
  return lower(piece_letters[s.new_type]);
}

// Writes a text and an optional trailing character (none when 0).
char* write_with(char* buffer, int size, char last, const char* format, const char* a,
                 const char* b) {
  int n = std::snprintf(buffer, size, format, a, b);
  if (last && n >= 0 && n < size - 1) {
    buffer[n] = last;
    buffer[n + 1] = 0;
  }
  return buffer;
}

// The castling text of the long and the short algebraic form: "O-O" or
// "O-O-O", then for a gating castling the gated piece and its square.
char* write_castling(char* out, int size, move_t move, const move_shape_t& s) {
  if (s.gate)
    std::snprintf(out, size, "%s/%c%s", castle_text(s.to), gate_letter(move),
                  name(gate_square(move)));
  else
    std::snprintf(out, size, "%s", castle_text(s.to));
  return out;
}

// A move that captures two victims in the long and the short algebraic
// form: mover, from-square and both victims, then the destination unless
// the second victim stood there.
char* write_two_victims(char* out, int size, char letter, const move_shape_t& s) {
  if (s.victim2 == s.to)
    std::snprintf(out, size, "%c%sx%sx%s", letter, name(s.from), name(s.victim1), name(s.to));
  else
    std::snprintf(out, size, "%c%sx%sx%s-%s", letter, name(s.from), name(s.victim1),
                  name(s.victim2), name(s.to));
  return out;
}

}  // namespace

char* move_to_string(move_t move, bool use_oo, bool king_takes_partner, char* buffer) {
  char* out = buffer ? buffer : coordinate_buffer;
  const int size = coordinate_size;
  const move_shape_t s = classify(move);
  const char suffix = coordinate_suffix(s);

  if (s.pure_drop) {
    const int hold_type = move_has_hold(move) ? hold_piece_type(move_hold(move)) : s.type;
    if (hold_type != s.type)
      std::snprintf(out, size, "%c@%s%c", drop_letters[hold_type], name(s.to),
                    lower(piece_letters[s.type]));
    else
      std::snprintf(out, size, "%c@%s", drop_letters[s.type], name(s.to));
    return out;
  }
  if (s.pure_pickup) {
    std::snprintf(out, size, "@@%s", name(move_pickup_square(move, 0)));
    return out;
  }

  // A move that leaves the mover where it stood: the null move and passes.
  const bool stationary = s.swaps ? move_swap_from(move) == move_swap_to(move)
                                  : move_pickup_square(move, 0) == move_drop_square(move, 0);
  if (stationary && s.drops >= s.pickups && !s.castling && !s.promotion) {
    std::snprintf(out, size, "@@@@");
    return out;
  }

  // Captures off the path are written leg by leg.
  if (s.several_victims) {
    if (s.victim2 == s.to)
      std::snprintf(out, size, "%s%s,%s%s", name(s.from), name(s.victim1), name(s.victim1),
                    name(s.to));
    else
      std::snprintf(out, size, "%s%s,%s%s,%s%s", name(s.from), name(s.victim1), name(s.victim1),
                    name(s.victim2), name(s.victim2), name(s.to));
    return out;
  }
  if (s.one_victim && s.victim1 != s.to && piece_letters[s.type] != ' ') {
    std::snprintf(out, size, "%s%s,%s%s", name(s.from), name(s.victim1), name(s.victim1),
                  name(s.to));
    return out;
  }

  if (s.castling) {
    const int partner_from = move_from2(move), partner_to = move_to2(move);
    if (s.gate) {
      // A gating castling names the square the gated piece enters by.
      if (gate_square(move) == s.from)
        write_with(out, size, suffix, "%s%s", name(s.from), name(s.to));
      else
        write_with(out, size, suffix, "%s%s", name(partner_from), name(s.from));
    } else if (use_oo) {
      std::snprintf(out, size, "%s", castle_text(s.to));
    } else if (king_takes_partner) {
      write_with(out, size, suffix, "%s%s", name(s.from), name(partner_from));
    } else if (adjacent_squares(s.from, s.to)) {
      std::snprintf(out, size, "%s%s,%s%s", name(s.from), name(s.to), name(partner_from),
                    name(partner_to));
    } else {
      write_with(out, size, suffix, "%s%s", name(s.from), name(s.to));
    }
    return out;
  }

  return write_with(out, size, suffix, "%s%s", name(s.from), name(s.to));
}

char* move_to_lan(move_t move, char* buffer) {
  char* out = buffer ? buffer : lan_buffer;
  const int size = move_text_size;
  const move_shape_t s = classify(move);
  const char letter = piece_letters[s.type];

  if (s.castling) return write_castling(out, size, move, s);
  if (s.pure_drop) {
    std::snprintf(out, size, "%c@%s", letter, name(s.to));
    return out;
  }
  if (s.pure_pickup) {
    std::snprintf(out, size, "%c^%s", letter, name(move_pickup_square(move, 0)));
    return out;
  }
  if (s.several_victims) return write_two_victims(out, size, letter, s);
  if (s.one_victim && s.victim1 != s.to && letter != ' ') {
    std::snprintf(out, size, "%c%sx%s-%s", letter, name(s.from), name(s.victim1), name(s.to));
    return out;
  }

  const char separator = s.capture ? 'x' : '-';
  int n;
  if (letter == '+')
    n = std::snprintf(out, size, "%c%c%s%c%s", '+', piece_letters2[s.type], name(s.from),
                      separator, name(s.to));
  else
    n = std::snprintf(out, size, "%c%s%c%s", letter, name(s.from), separator, name(s.to));
  const char promotion = !s.promotion ? 0 : letter == '+' ? '+' : piece_letters[s.new_type];
  if (promotion && n < size - 1) {
    out[n++] = promotion;
    out[n] = 0;
  }
  if (s.gate && n < size) std::snprintf(out + n, size - n, "/%c", gate_letter(move));
  return out;
}

namespace {

// The character a SAN text ends with: the promoted piece, else the gated
// piece, else none.
char san_character(move_t move, const move_shape_t& s) {
  if (s.promotion) return piece_letters[s.new_type];
  if (s.gate) return gate_letter(move);
  return 0;
}

// Whether a list move is a rival of the move for the same text without
// disambiguation: same mover type, destination, capture status and
// promotion or gate letter.
bool same_san_target(move_t m, move_t move, const move_shape_t& s, char character) {
  const move_shape_t r = classify(m);
  if (r.pure_drop || r.capture != s.capture || r.several_victims) return false;
  if (r.type != s.type || r.to != s.to) return false;
  if (s.promotion) return r.promotion && piece_letters[r.new_type] == character;
  if (r.promotion) return false;
  if (r.gate != s.gate) return false;
  return !s.gate || gate_letter(m) == gate_letter(move);
}

// The disambiguation of a piece move: empty, a file name, a rank name or
// the whole from-square.
const char* disambiguation(move_t move, const move_shape_t& s, const movelist_t* list,
                           char character) {
  if (!list || list->count == 0) return "";
  int rivals = 0;
  for (int i = 0; i < list->count; i++)
    if (same_san_target(list->moves[i], move, s, character)) rivals++;
  if (rivals <= 1) return "";

  const int file = square_file(s.from), rank = square_rank(s.from);
  int on_file = 0, on_rank = 0;
  for (int i = 0; i < list->count; i++) {
    const move_t m = list->moves[i];
    if (move_is_drop(m) || move_piece_type(m) != s.type || move_to(m) != s.to) continue;
    const int from = move_from(m);
    if (square_file(from) == file) on_file++;
    if (square_rank(from) == rank) on_rank++;
  }
  if (on_file == 1) return file_names[file];
  if (on_rank == 1) return rank_names[rank];
  return name(s.from);
}

}  // namespace

char* move_to_san(move_t move, const movelist_t* list, char* buffer, bool use_oo) {
  char* out = buffer ? buffer : san_buffer;
  const int size = move_text_size;
  const move_shape_t s = classify(move);
  const char letter = piece_letters[s.type];

  if (move == null_move) {
    std::snprintf(out, size, "(pass)");
    return out;
  }
  if (s.castling && use_oo) return write_castling(out, size, move, s);
  if (s.castling && adjacent_squares(s.from, s.to)) {
    std::snprintf(out, size, "%cx%s-%s", letter, name(move_from2(move)), name(s.to));
    return out;
  }
  if (s.several_victims) return write_two_victims(out, size, letter, s);
  if (s.one_victim && !s.pure_pickup && s.victim1 != s.to && letter != ' ') {
    std::snprintf(out, size, "%cx%s-%s", letter, name(s.victim1), name(s.to));
    return out;
  }

  const char character = san_character(move, s);
  const char tail[2] = {character, 0};
  // A pickup takes a piece into the hand and is written below as one.
  if (letter == ' ' && s.capture && !s.pure_pickup) {
    std::snprintf(out, short_san_size, " %sx%s%s", file_names[square_file(s.from)], name(s.to),
                  tail);
    return out;
  }

  // Drops and pickups name the piece by its symbol and need no
  // disambiguation.
  const bool hand_move = s.pure_drop || s.pure_pickup;
  const char piece = hand_move ? drop_letters[s.type] : letter;
  const char* marker = s.pure_drop ? "@" : s.pure_pickup ? "^" : s.capture ? "x" : "";
  const char* from_text = hand_move ? "" : disambiguation(move, s, list, character);
  const int square = s.pure_pickup ? move_pickup_square(move, 0) : s.to;
  const char* slash = s.gate ? "/" : "";
  if (piece == '+')
    std::snprintf(out, short_san_size, "+%c%s%s%s%s%s", piece_letters2[s.type], from_text, marker,
                  name(square), slash, character ? "+" : "");
  else
    std::snprintf(out, short_san_size, "%c%s%s%s%s%s", piece, from_text, marker, name(square),
                  slash, tail);
  return out;
}
