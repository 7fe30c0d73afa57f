#pragma once
// Attack sets: the squares a movement reaches from a square over a given
// occupancy, whatever stands on them (a slider's set holds the first
// occupied square in each direction, of either colour). Callers intersect
// the sets with what they need. Nothing here keeps state or allocates.

#include "game/bitboard.h"
#include "game/board.h"
#include "game/geometry.h"
#include "movegen/movegen.h"
#include "movegen/movement.h"

// The stepper of a descriptor from every square of from at once: in each
// direction up to its count of steps, each step taken only from squares
// the previous step reached that are empty (an occupied square joins the
// set and ends the walk there). Every step is cut to zone.
template <bitboard_width B>
inline B stepper_walk(const movegen_t<B>& movegen, uint32_t descriptor, B from, B occupancy,
                      B zone = ~B(0)) {
  B result = 0;
  for (int d = 0; d < direction_count; d++) {
    int steps = stepper_steps(descriptor, d);
    B walk = from;
    for (int k = 0; k < steps && walk; k++) {
      walk = step_squares(movegen, walk, d) & zone;
      result |= walk;
      walk &= ~occupancy;
    }
  }
  return result;
}

// The stepper part of a word (bits 8-11) for a side.
template <bitboard_width B>
inline B stepper_attacks(const movegen_t<B>& movegen, movement_t word, int side, B from,
                         B occupancy, B zone = ~B(0)) {
  int index = stepper_index(word);
  if (!index) return 0;
  const stepper_descriptor_t& stepper = movegen.stepper[index];
  return stepper_walk(movegen, side ? stepper.black : stepper.white, from, occupancy, zone);
}

// The leaper part of a word (bits 16-31). A two-leg leaper adds the second
// leg from every first-leg square (only from the empty ones when it is
// also masked); a masked leaper keeps only the squares of its mask table.
// The result may hold the square itself.
template <bitboard_width B>
inline B leaper_attacks(const movegen_t<B>& movegen, movement_t word, int side, int square,
                        B occupancy) {
  int main = leaper_main_table(word);
  B result = is_asymmetric_leaper(word) ? movegen.aleaper[side][main][square]
                                        : movegen.leaper[main][square];
  if (!(word & (double_leaper_bit | masked_leaper_bit))) return result;
  if (is_double_leaper(word)) {
    B first = is_masked_leaper(word) ? result & ~occupancy : result;
    result |= squares_table_union(first, movegen.leaper[leaper_second_table(word)]);
  }
  if (is_masked_leaper(word)) result &= movegen.leaper[leaper_mask_table(word)][square];
  return result;
}

// Slides (or, with the hop tables, hops) along the directions of bits 0-3
// from a square, by one table read per direction, cut to the square's lines.
template <bitboard_width B>
[[gnu::always_inline]] inline B line_attacks_along(const square_lines_t<B>& lines,
                                                   B* const* rank_table, B* const* file_table,
                                                   unsigned directions, B occupancy) {
  using G = board_geometry_t<B>;
  using gather = file_gather_t<B>;
  const int rank = lines.rank_number;
  const int file = lines.file_number;
  B result = 0;
  if (directions & slide_h) {
    unsigned pattern = unsigned(occupancy >> lines.rank_pattern_start) & gather::inner_files;
    result |= rank_table[file][pattern] & lines.rank;
  }
  if (directions & slide_v) {
    unsigned pattern = gather_file_bits(occupancy, file);
    result |= file_table[rank][pattern] & lines.file;
  }
  // A diagonal holds at most one square per file: fold it onto one rank and
  // look it up like a rank; the entry's whole files cut back to the line.
  // The wide board reads the folded files from the high word of the product.
  auto diagonal = [&](B line) {
    unsigned pattern;
    if constexpr (std::is_same_v<B, bb128_t>) {
      const uint64_t high = uint64_t(((occupancy & line) * gather::fold_magic) >> 64);
      pattern = unsigned(high >> gather::fold_shift) & gather::inner_files;
    } else {
      pattern = unsigned(((occupancy & line) * G::rank_fold_magic) >> gather::fold_shift) &
                gather::inner_files;
    }
    result |= rank_table[file][pattern] & line;
  };
  if (directions & slide_d) diagonal(lines.diagonal);
  if (directions & slide_a) diagonal(lines.anti_diagonal);
  return result;
}

// line_attacks_along for one direction set known when compiled: the
// rook's, the bishop's or the queen's, each a small function of its own
// that takes no direction tests.
template <bitboard_width B, unsigned directions>
[[gnu::noinline]] B fixed_line_attacks(const square_lines_t<B>& lines, B* const* rank_table,
                                       B* const* file_table, B occupancy) {
  return line_attacks_along(lines, rank_table, file_table, directions, occupancy);
}

template <bitboard_width B>
[[gnu::noinline]] B any_line_attacks(const square_lines_t<B>& lines, B* const* rank_table,
                                     B* const* file_table, unsigned directions, B occupancy) {
  return line_attacks_along(lines, rank_table, file_table, directions, occupancy);
}

template <bitboard_width B>
inline B line_attacks(const square_lines_t<B>& lines, B* const* rank_table, B* const* file_table,
                      unsigned directions, B occupancy) {
  if (directions == (slide_h | slide_v))
    return fixed_line_attacks<B, slide_h | slide_v>(lines, rank_table, file_table, occupancy);
  if (directions == (slide_d | slide_a))
    return fixed_line_attacks<B, slide_d | slide_a>(lines, rank_table, file_table, occupancy);
  if (directions == slide_bits)
    return fixed_line_attacks<B, slide_bits>(lines, rank_table, file_table, occupancy);
  return any_line_attacks(lines, rank_table, file_table, directions, occupancy);
}

// The slide part of a word (bits 0-3); side plays no part.
template <bitboard_width B>
inline B slider_attacks(const movegen_t<B>& movegen, movement_t word, int side, int square,
                        B occupancy) {
  (void)side;
  return line_attacks<B>(movegen.square_lines[square], movegen.rank_slide_table,
                         movegen.file_slide_table, word & slide_bits, occupancy);
}

// The hop part of a word (bits 4-7): in each direction the squares beyond
// the first occupied square up to and including the next one, or the edge.
template <bitboard_width B>
inline B hopper_attacks(const movegen_t<B>& movegen, movement_t word, int side, int square,
                        B occupancy) {
  (void)side;
  return line_attacks<B>(movegen.square_lines[square], movegen.rank_hop_table,
                         movegen.file_hop_table, (word & hop_bits) >> 4, occupancy);
}

// The rider part of a word (bits 12-15): every vector in its eight images,
// walked one leap at a time inside the board rectangle up to and including
// the first occupied square.
template <bitboard_width B>
inline B rider_attacks(const movegen_t<B>& movegen, movement_t word, int side, int square,
                       B occupancy) {
  (void)side;
  int rider = rider_index(word);
  if (!rider) return 0;
  using G = board_geometry_t<B>;
  const int files = G::board_files, ranks = G::board_ranks;
  const int rank = square / files, file = square - rank * files;
  B result = 0;
  for (const rider_vector_t& v : movegen.rider_vector[rider]) {
    if (v.dx == 0 && v.dy == 0) break;
    const int images[8][2] = {{v.dx, v.dy}, {v.dx, -v.dy}, {-v.dx, v.dy}, {-v.dx, -v.dy},
                              {v.dy, v.dx}, {v.dy, -v.dx}, {-v.dy, v.dx}, {-v.dy, -v.dx}};
    for (const auto& image : images) {
      int f = file + image[0], r = rank + image[1];
      while (f >= 0 && f < files && r >= 0 && r < ranks) {
        int target = r * files + f;
        result |= square_set<B>(target);
        if (is_set(occupancy, target)) break;
        f += image[0];
        r += image[1];
      }
    }
  }
  return result;
}

// The leaper, slider, hopper and rider parts of a word from one square;
// the leaper part leaves out the square itself.
template <bitboard_width B>
inline B square_attacks(const movegen_t<B>& movegen, movement_t word, int side, int square,
                        B occupancy) {
  B result = 0;
  if (has_leaper(word))
    result |= leaper_attacks(movegen, word, side, square, occupancy) & ~square_set<B>(square);
  if (word & slide_bits) result |= slider_attacks(movegen, word, side, square, occupancy);
  // Hops and rides are rare: one test passes over both.
  if (word & (hop_bits | rider_bits)) {
    if (word & hop_bits) result |= hopper_attacks(movegen, word, side, square, occupancy);
    if (word & rider_bits) result |= rider_attacks(movegen, word, side, square, occupancy);
  }
  return result;
}

// The attack set of one word from one square with no zone applied; with
// an empty occupancy it is the piece's move set on an empty board.
template <bitboard_width B>
inline B movement_attacks(const movegen_t<B>& movegen, movement_t word, int square, B occupancy,
                          int side) {
  B result = stepper_attacks(movegen, word, side, square_set<B>(square), occupancy);
  return result | square_attacks(movegen, word, side, square, occupancy);
}

// The union of movement_attacks over the squares of a set.
template <bitboard_width B>
inline B movement_attacks_from_set(const movegen_t<B>& movegen, movement_t word, B set,
                                   B occupancy, int side) {
  B result = 0;
  while (set) result |= movement_attacks(movegen, word, pop_square(set), occupancy, side);
  return result;
}

// The squares attacked by the Capture words of side's pieces on sources
// and inside mask. Pieces outside mask neither attack nor block; a type's
// block zone counts as occupied and its prison zone bounds its attacks
// (a stepper never steps through a square outside it).
template <bitboard_width B>
inline B attacks_by_side(const movegen_t<B>& movegen, const board_t<B>& board, B extra_occupancy,
                         B sources, B mask, int side) {
  assert(side == 0 || side == 1);
  const auto& pieces = *board.pieces;
  const B own = board.side[side] & mask;
  const B enemy = board.side[side ^ 1] & mask;
  B remaining = sources & own;
  B result = 0;
  for (int t = 0; t < pieces.count && remaining; t++) {
    B group = remaining & board.type[t];
    if (!group) continue;
    remaining ^= group;
    const movement_t word = pieces.capture[t];
    const B prison = pieces.prison_zone[side][t];
    const B occupancy = extra_occupancy | pieces.block_zone[side][t] | own | enemy;
    result |= stepper_attacks(movegen, word, side, group, occupancy, prison);
    if (!(word & ~stepper_bits)) continue;
    while (group) {
      int square = pop_square(group);
      result |= square_attacks(movegen, word, side, square, occupancy) & prison;
    }
  }
  return result;
}

// The movement kinds of a Capture word that the reverse tables answer: a
// stepper's single steps and a one-leg unmasked leap.
constexpr bool is_plain_leaper(movement_t word) {
  return (word & (leaper_bit | double_leaper_bit | masked_leaper_bit)) == leaper_bit;
}

// True when the piece of type t and side on from reaches the square by a
// single step of its Capture word's stepper or by its one-leg unmasked
// leap (inside its prison zone, as every attack ends there).
template <bitboard_width B>
inline bool reaches_by_table(const movegen_t<B>& movegen, const piece_table_t<B>& pieces, int t,
                             int side, int from, int square) {
  const movement_t word = pieces.capture[t];
  B sources = 0;
  if (const int index = stepper_index(word)) sources = movegen.step_from[index][side][square];
  if (is_plain_leaper(word)) {
    const int main = leaper_main_table(word);
    sources |= is_asymmetric_leaper(word) ? movegen.aleaper_from[side][main][square]
                                          : movegen.leaper_from[main][square];
  }
  return is_set(sources, from) && is_set(pieces.prison_zone[side][t], square);
}

// True when the piece of type t and side on from reaches the square by
// the steps of two or more, the two-leg or masked leap or the rider of
// word (its Capture word, or some of its kinds), over occupancy; the
// prison zone bounds every walk. A masked leap is first tested against
// its mask table read backwards.
template <bitboard_width B>
inline bool reaches_by_walk(const movegen_t<B>& movegen, const piece_table_t<B>& pieces,
                            movement_t word, int t, int side, int from, int square, B occupancy) {
  const B prison = pieces.prison_zone[side][t];
  if (!is_set(prison, square)) return false;
  const B target = square_set<B>(square);
  if (const int index = stepper_index(word))
    if (const uint32_t steps = movegen.long_steps[index][side])
      if (stepper_walk(movegen, steps, square_set<B>(from), occupancy, prison) & target)
        return true;
  if ((word & leaper_bit) && !is_plain_leaper(word) &&
      (!is_masked_leaper(word) ||
       is_set(movegen.leaper_from[leaper_mask_table(word)][square], from)) &&
      (leaper_attacks(movegen, word, side, from, occupancy) & target))
    return true;
  return rider_index(word) && (rider_attacks(movegen, word, side, from, occupancy) & target);
}

// True when a Capture word has kinds that reaches_by_walk walks: steps of
// two or more, a rider, a two-leg or masked leap.
template <bitboard_width B>
inline bool has_walked_kinds(const movegen_t<B>& movegen, movement_t word, int side) {
  if (word & (rider_bits | double_leaper_bit | masked_leaper_bit)) return true;
  const int index = stepper_index(word);
  return index && movegen.long_steps[index][side];
}

// The squares a type's kinds of movement can connect with a square on an
// empty board: the reach tables of its Capture word's kinds.
template <bitboard_width B>
inline B capture_kind_reach(const movegen_t<B>& movegen, movement_t word, int square) {
  B reach = 0;
  if (word & slide_bits) reach |= movegen.reach_slider[square];
  if ((word & leaper_bit) || rider_index(word))
    reach |= movegen.reach_leaper[square] | movegen.reach_rider[square];
  if (stepper_index(word)) reach |= movegen.reach_stepper[square];
  if (word & hop_bits) reach |= movegen.reach_hopper[square];
  return reach;
}

// The four lines through a square, H, V, D and A: the lines line_attacks
// cuts its results to, so that a piece a lookup reached from the square
// lies on the line of the direction that reached it.
template <bitboard_width B>
inline void lines_through(int square, B (&lines)[4]) {
  using G = board_geometry_t<B>;
  lines[0] = G::rank_mask[line_coords_t<B>::rank[square]];
  lines[1] = G::file_mask[line_coords_t<B>::file[square]];
  lines[2] = G::diagonal_mask[G::diagonal_number[square]];
  lines[3] = G::anti_diagonal_mask[G::anti_diagonal_number[square]];
}

// The squares of set that hold pieces of the types of a type mask, and in
// words the union of those types' Capture words.
template <bitboard_width B>
inline B capture_type_squares(const board_t<B>& board, B set, uint32_t types, movement_t& words) {
  B result = 0;
  words = 0;
  for (; types; types &= types - 1) {
    const int t = std::countr_zero(types);
    if (const B of_type = set & board.type[t]) {
      result |= of_type;
      words |= board.pieces->capture[t];
    }
  }
  return result;
}

// True when side's pieces on sources attack the square: the same answer as
// attacks_by_side(movegen, board, 0, sources, board_all, side) holding the
// square, found from the square. Single steps and one-leg unmasked leaps
// are read from the reverse tables; slides and hops are looked up
// backwards from the square (a slide or hop joins two squares whichever
// end it starts from); longer steps, riders and two-leg or masked leaps are
// walked from the pieces. With kinds_in_reach a piece counts only inside
// the reach of its own kinds of movement (a two-leg leap may reach further).
template <bitboard_width B>
inline bool square_attacked_by(const movegen_t<B>& movegen, const board_t<B>& board, int square,
                               int side, B sources, bool kinds_in_reach = false) {
  assert(side == 0 || side == 1);
  const auto& pieces = *board.pieces;
  const B occupied = board.occupied();
  const B attackers = sources & board.side[side] & ~square_set<B>(square);
  auto walk_reaches = [&](int t, int from) {
    const movement_t word = pieces.capture[t];
    if (kinds_in_reach && !is_set(capture_kind_reach(movegen, word, square), from)) return false;
    return reaches_by_walk(movegen, pieces, word, t, side, from, square,
                           occupied | pieces.block_zone[side][t]);
  };

  const B near_reach = movegen.reach_leaper[square] | movegen.reach_stepper[square];
  for (B near = attackers & near_reach; near;) {
    const int from = pop_square(near);
    const int t = board.piece[from];
    if (reaches_by_table(movegen, pieces, t, side, from, square)) return true;
    if (has_walked_kinds(movegen, pieces.capture[t], side) && walk_reaches(t, from)) return true;
  }
  // Riders, and two-leg leaps reaching beyond the leaper tables.
  for (B far = pieces.walk_capture_types ? attackers & ~near_reach : B(0); far;) {
    const int from = pop_square(far);
    const int t = board.piece[from];
    if ((pieces.capture[t] & (rider_bits | double_leaper_bit)) && walk_reaches(t, from))
      return true;
  }

  // Slides and hops: the pieces a lookup from the square reaches, each
  // along a direction of its type (a type with a block zone looks again
  // with its zone occupied).
  auto line_reaches = [&](B reached, movement_t first_bit, auto&& lookup) {
    if (!reached) return false;
    B lines[4];
    lines_through(square, lines);
    for (int d = 0; d < 4; d++)
      for (B on_line = reached & lines[d]; on_line;) {
        const int from = pop_square(on_line);
        const int t = board.piece[from];
        const movement_t direction = first_bit << d;
        if (!(pieces.capture[t] & direction) || !is_set(pieces.prison_zone[side][t], square))
          continue;
        const B block = pieces.block_zone[side][t];
        if (!block || is_set(lookup(direction, occupied | block), from)) return true;
      }
    return false;
  };
  movement_t slides, hops;
  const B sliders = capture_type_squares(board, attackers, pieces.slide_capture_types, slides);
  if (sliders) {
    auto lookup = [&](movement_t directions, B occupancy) {
      return slider_attacks(movegen, directions, side, square, occupancy);
    };
    if (line_reaches(lookup(slides, occupied) & sliders, slide_h, lookup)) return true;
  }
  const B hoppers = capture_type_squares(board, attackers, pieces.hop_capture_types, hops);
  if (hoppers) {
    auto lookup = [&](movement_t directions, B occupancy) {
      return hopper_attacks(movegen, directions, side, square, occupancy);
    };
    if (line_reaches(lookup(hops, occupied) & hoppers, hop_h, lookup)) return true;
  }
  return false;
}

// attacks_by_side over the whole board.
template <bitboard_width B>
inline B attacks_all(const movegen_t<B>& movegen, const board_t<B>& board, B extra_occupancy,
                     B sources, int side) {
  return attacks_by_side(movegen, board, extra_occupancy, sources,
                         board_geometry_t<B>::board_all, side);
}

// The squares side's pieces on sources reach with their Move words, and
// with their Special words from inside their special zones. A two-leg
// leaper that can come back to its square shows that square.
template <bitboard_width B>
inline B move_targets(const movegen_t<B>& movegen, const board_t<B>& board, B extra_occupancy,
                      B sources, int side) {
  assert(side == 0 || side == 1);
  const auto& pieces = *board.pieces;
  const B occupancy = board.side[0] | board.side[1] | extra_occupancy;
  const B own = sources & board.side[side];
  B result = 0;
  for (int pass = 0; pass < 2; pass++) {
    for (int t = 0; t < pieces.count; t++) {
      const movement_t word = pass == 0 ? pieces.move[t] : pieces.special[t];
      if (!word) continue;
      B group = own & board.type[t];
      if (pass == 1) group &= pieces.special_zone[side][t];
      if (!group) continue;
      const B prison = pieces.prison_zone[side][t];
      B reached = stepper_attacks(movegen, word, side, group, occupancy, prison);
      while (group) {
        int square = pop_square(group);
        if (has_leaper(word)) reached |= leaper_attacks(movegen, word, side, square, occupancy);
        if (word & slide_bits) reached |= slider_attacks(movegen, word, side, square, occupancy);
        if (word & hop_bits) reached |= hopper_attacks(movegen, word, side, square, occupancy);
        if (word & rider_bits) reached |= rider_attacks(movegen, word, side, square, occupancy);
      }
      result |= reached & prison;
    }
  }
  return result;
}
