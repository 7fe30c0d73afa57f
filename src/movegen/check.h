#pragma once
// Check and attack queries: whether a side counts as in check, which
// pieces attack a square, which pieces shield the royal piece, and whether
// a move just made gives check. Attacks are always those of the Capture
// words of the attacking types.
//
// Every query starts from the reach tables of the movement tables and
// stops early when no enemy piece of a fitting movement kind stands in
// reach, so that the common case costs a few table reads.

#include "game/bitboard.h"
#include "game/board.h"
#include "game/flags.h"
#include "game/geometry.h"
#include "game/move.h"
#include "game/piece_table.h"
#include "game/squares.h"
#include "movegen/attacks.h"
#include "movegen/movegen.h"
#include "movegen/movement.h"


// True when the side's royal pieces count as in check: with one royal
// piece, when it is attacked (or, under "taboo", faces an enemy royal piece
// on an open file); with several, only under "duplecheck" when all of them
// are attacked, or under "check any king" when any of them is.
template <bitboard_width B>
bool player_in_check(const movegen_t<B>& movegen, const board_t<B>& board, int side) {
  using geometry = board_geometry_t<B>;
  const B royals = board.side[side] & board.royal;
  const B enemies = board.side[side ^ 1];
  if (!royals) return false;
  const bool several = more_than_one(royals);
  const rule_flags_t rules = board.rule_flags;
  if (several && !(rules & (rf_check_any_king | rf_duplecheck))) return false;

  // One royal piece: attacked or not, looked at from its square.
  if (!several) {
    const int king = bit_scan(royals);
    const B reach = movegen.reach_any[king];
    if (!(reach & enemies)) return false;
    if (square_attacked_by(movegen, board, king, side ^ 1, reach & enemies, true)) return true;
    if (!(rules & rf_taboo)) return false;
    const B facing = reach & enemies & board.royal;
    return facing && is_set(slider_attacks(movegen, slide_v, side ^ 1, bit_scan(facing),
                                           board.occupied()),
                            king);
  }

  B slider_reach = 0, leaper_reach = 0, stepper_reach = 0, hopper_reach = 0;
  for (B r = royals; r;) {
    const int square = pop_square(r);
    slider_reach |= movegen.reach_slider[square];
    leaper_reach |= movegen.reach_leaper[square] | movegen.reach_rider[square];
    stepper_reach |= movegen.reach_stepper[square];
    hopper_reach |= movegen.reach_hopper[square];
  }
  const B reach = movegen.reach_any[highest_square(royals)];

  // The enemy pieces in reach, grouped by the movement kinds of their types.
  const piece_table_t<B>& pieces = *board.pieces;
  B groups[4] = {0, 0, 0, 0};
  for (int t = 0; t < pieces.count; t++) {
    const movement_t word = pieces.capture[t];
    const B of_type = board.type[t] & enemies;
    if (word & slide_bits) groups[0] |= of_type;
    if ((word & leaper_bit) || rider_index(word)) groups[1] |= of_type;
    if (stepper_index(word)) groups[2] |= of_type;
    if (word & hop_bits) groups[3] |= of_type;
  }
  groups[0] &= slider_reach;
  groups[1] &= leaper_reach & ~groups[0];
  groups[2] &= stepper_reach & ~(groups[0] | groups[1]);
  groups[3] &= hopper_reach & ~(groups[0] | groups[1] | groups[2]);

  B attacked = 0;
  for (const B group : groups) {
    if (!group) continue;
    attacked |= attacks_by_side(movegen, board, B(0), group, geometry::board_all, side ^ 1);
    if ((royals & ~attacked) == 0) return true;
  }

  if (rules & rf_taboo) {
    const B facing = reach & enemies & board.royal;
    if (facing)
      attacked |= slider_attacks(movegen, slide_v, side ^ 1, bit_scan(facing), board.occupied());
    return (royals & ~attacked) == 0;
  }
  if (rules & rf_check_any_king) return (attacked & royals) != 0;
  return false;
}

// player_in_check for the side that has just made move, given the
// occupancy and its royal pieces from before the move, when it was not in
// check then. If its one royal piece stayed where it was and the move put
// down no enemy piece, an enemy piece can attack the royal piece now only
// along a path through a square whose occupancy the move changed: from a
// line of the royal piece through such a square, or, riding or leaping in
// two legs or masked, from anywhere. Only those pieces are asked. Several
// royal pieces, a moved one and "taboo" take the full test.
template <bitboard_width B>
bool player_in_check_after_move(const movegen_t<B>& movegen, const board_t<B>& board, int side,
                                move_t move, B occupied_before, B royals_before) {
  const B royals = board.side[side] & board.royal;
  const B enemies = board.side[side ^ 1];
  bool full_test = !royals || royals != royals_before || more_than_one(royals) ||
                   (board.rule_flags & rf_taboo);
  for (int i = 0; i < move_swaps(move) && !full_test; i++)
    full_test = is_set(enemies, move_swap_to_square(move, i));
  for (int i = 0; i < move_drops(move) && !full_test; i++)
    full_test = piece_code_side(move_drop_piece(move, i)) != side;
  if (full_test) return player_in_check(movegen, board, side);

  const int king = bit_scan(royals);
  const B reach = movegen.reach_any[king] & enemies;
  if (!reach) return false;
  const B changed = occupied_before ^ board.occupied();
  B lines[4];
  lines_through(king, lines);
  B paths = 0;
  for (const B line : lines)
    if (line & changed) paths |= line;
  for (uint32_t types = board.pieces->walk_capture_types; types; types &= types - 1)
    paths |= board.type[std::countr_zero(types)];
  const B sources = reach & paths;
  return sources && square_attacked_by(movegen, board, king, side ^ 1, sources, true);
}

// The squares of the pieces of either side, among those standing on
// occupancy, that attack the square. Leaving pieces out of occupancy
// removes them from the position for the query.
template <bitboard_width B>
B attackers_of_square(const movegen_t<B>& movegen, const board_t<B>& board, B occupancy,
                      int square) {
  const piece_table_t<B>& pieces = *board.pieces;
  const B present = occupancy & board.occupied();
  const B target = square_set<B>(square);
  // The target square counts as occupied for every walk.
  const B blockers = present | target;
  const B candidates = movegen.reach_any[square] & present;
  B result = 0;

  // Steps, leaps and rides, piece by piece: single steps and one-leg
  // unmasked leaps from the reverse tables, the others walked.
  const B leaper_reach = movegen.reach_leaper[square];
  const B stepper_reach = movegen.reach_stepper[square];
  const B rider_reach = movegen.reach_rider[square];
  for (B near = candidates & (leaper_reach | stepper_reach | rider_reach); near;) {
    const int from = pop_square(near);
    const int t = board.piece[from], j = board.side_on(from);
    const movement_t word = pieces.capture[t];
    if (reaches_by_table(movegen, pieces, t, j, from, square)) {
      result |= square_set<B>(from);
      continue;
    }
    if (!has_walked_kinds(movegen, word, j)) continue;
    // Each kind only from inside its own reach.
    movement_t kinds = word;
    if (!is_set(stepper_reach, from)) kinds &= ~stepper_bits;
    if (!is_set(leaper_reach, from)) kinds &= ~leaper_bits;
    if (!is_set(rider_reach, from)) kinds &= ~rider_bits;
    if (reaches_by_walk(movegen, pieces, kinds, t, j, from, square, blockers))
      result |= square_set<B>(from);
  }

  // Slides (prison zones play no part) and hops: the pieces a lookup from
  // the square reaches, each along a direction of its type.
  auto add_line_attackers = [&](B reached, movement_t first_bit, bool in_prison) {
    if (!reached) return;
    B lines[4];
    lines_through(square, lines);
    for (int d = 0; d < 4; d++)
      for (B on_line = reached & lines[d]; on_line;) {
        const int from = pop_square(on_line);
        const int t = board.piece[from];
        if ((pieces.capture[t] & (first_bit << d)) &&
            (!in_prison || is_set(pieces.prison_zone[board.side_on(from)][t], square)))
          result |= square_set<B>(from);
      }
  };
  movement_t slides, hops;
  if (const B sliders = capture_type_squares(board, present, pieces.slide_capture_types, slides))
    add_line_attackers(slider_attacks(movegen, slides, 0, square, blockers) & sliders, slide_h,
                       false);
  if (const B hoppers = capture_type_squares(board, present, pieces.hop_capture_types, hops))
    add_line_attackers(hopper_attacks(movegen, hops, 0, square, blockers) & hoppers, hop_h, true);
  return result;
}

// The side's pieces that shield its single royal piece from an enemy
// slider, hopper (either of the two pieces between), rider or masked
// two-leg leaper; empty when the side has no royal piece or several.
template <bitboard_width B>
B pinned_pieces(const movegen_t<B>& movegen, const board_t<B>& board, int side) {
  using geometry = board_geometry_t<B>;
  const B royals = board.side[side] & board.royal;
  if (!royals || more_than_one(royals)) return 0;
  const int king = bit_scan(royals);
  const int enemy = side ^ 1;
  const piece_table_t<B>& pieces = *board.pieces;
  const B shields = board.side[side] & movegen.reach_any[king];
  const B occupied = board.occupied();
  B pinned = 0;

  for (int t = 0; t < pieces.count; t++) {
    const movement_t word = pieces.capture[t];
    for (B attackers = board.side[enemy] & board.type[t] & movegen.reach_any[king]; attackers;) {
      const int e = pop_square(attackers);
      const B between = occupied & geometry::between[king][e];
      if (word & slide_bits) {
        const B x = slider_attacks(movegen, word & slide_bits, enemy, e, occupied & ~between) & between;
        if (x && !more_than_one(x)) pinned |= x & shields;
      }
      if (word & hop_bits) {
        const B x =
            slider_attacks(movegen, (word & hop_bits) >> 4, enemy, e, occupied & ~between) & between;
        if (popcount(x) == 2) pinned |= x & shields;
      }
      if (const int rider = rider_index(word)) {
        const B path = occupied & movegen.rider_path[rider][king][e];
        const B x = rider_attacks(movegen, word, enemy, e, occupied & ~path) & path;
        if (x && !more_than_one(x)) pinned |= x & shields;
      }
      if ((word & (leaper_bit | double_leaper_bit | masked_leaper_bit)) == (leaper_bit | double_leaper_bit | masked_leaper_bit)) {
        const B king_set = square_set<B>(king);
        // A leaper that already attacks the royal piece checks; it pins nothing.
        if (leaper_attacks(movegen, word, enemy, e, occupied) & king_set) continue;
        const B first_leg = (word & asymmetric_leaper_bit) ? movegen.aleaper[enemy][leaper_main_table(word)][e]
                                                    : movegen.leaper[leaper_main_table(word)][e];
        for (B q = shields & first_leg; q;) {
          const B shield = square_set<B>(pop_square(q));
          if (leaper_attacks(movegen, word, enemy, e, occupied & ~shield) & king_set) {
            pinned |= shield;
            break;
          }
        }
      }
    }
  }
  return pinned;
}

// True when the move just made (board is the position after it) gives
// check to side, the side now to move. It re-examines only the lines
// through the squares the move touched, the moved pieces and the mover's
// leapers near the royal piece; with several royal pieces it falls back to
// player_in_check.
template <bitboard_width B>
bool move_gives_check(const movegen_t<B>& movegen, const board_t<B>& board, int side,
                      move_t move) {
  const B royals = board.side[side] & board.royal;
  if (!royals) return false;
  if (more_than_one(royals)) return player_in_check(movegen, board, side);
  const int king = bit_scan(royals);
  const int mover = side ^ 1;

  const int pickups = move_pickups(move), swaps = move_swaps(move), drops = move_drops(move);
  const bool castling = swaps == 2 || (pickups == 2 && drops == 2);
  // A pickup into the hand has no destination: its word holds the hold
  // field where a destination would be, so only its one square counts.
  const bool pickup_only = swaps == 0 && drops == 0;
  const B destination = pickup_only ? B(0) : square_set<B>(move_to(move));
  B touched = destination;
  if (!(pickups == 0 && swaps == 0 && drops == 1)) touched |= square_set<B>(move_from(move));
  if (castling) touched |= square_set<B>(move_from2(move)) | square_set<B>(move_to2(move));
  if (pickups > drops && !pickup_only)
    touched |= square_set<B>(move_pickup_square(move, swaps ? 0 : 1));
  if (!(touched & movegen.reach_any[king])) return false;

  B lines = 0;
  if (castling) {
    lines = square_set<B>(move_to2(move));
    touched &= ~lines;
  }
  B king_lines[4];
  lines_through(king, king_lines);
  for (const B line : king_lines)
    if (line & touched) lines |= line;
  const B sources = lines | destination |
                    (board.side[mover] & movegen.reach_leaper[king]);
  return square_attacked_by(movegen, board, king, mover, sources);
}
