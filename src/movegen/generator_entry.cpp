#include "movegen/generator_entry.h"

#include <bit>

#include "game/flags.h"
#include "game/geometry.h"
#include "game/move.h"
#include "game/piece_table.h"
#include "movegen/dispatch.h"

#include "movegen/check.h"
#include "movegen/evasions.h"

namespace {

// True when a move word names a real origin and destination: it has a
// swap, or it picks up its mover and drops a piece. Pure drops have no
// origin and pickups into the hand no destination.
constexpr bool has_board_path(move_t move) {
  return move_swaps(move) || (move_pickups(move) && move_drops(move));
}

// True when a gate drop and its hold field still fit below bit 61.
constexpr bool gate_drop_fits(move_t move) {
  return move_hold_offset(move) + move_drop_bits + move_hold_bits <= 61;
}

constexpr bool has_castling_shape(move_t move) {
  return move_swaps(move) == 2 || (move_pickups(move) == 2 && move_drops(move) == 2);
}

// True when a piece stands on the square after the move: a castling whose
// king and partner exchange squares, or a stay move, leaves no room there
// for a gate drop.
constexpr bool ends_on(move_t move, int square) {
  for (int i = 0; i < move_swaps(move); i++)
    if (move_swap_to_square(move, i) == square) return true;
  for (int i = 0; i < move_drops(move); i++)
    if (move_drop_square(move, i) == square) return true;
  return false;
}

// True when a move takes an enemy piece off the board. A promotion in
// place and a pickup into the own hand pick up an own piece and take
// nothing.
template <bitboard_width B>
bool takes_enemy_piece(move_t move, B enemy) {
  for (int i = 0; i < move_pickups(move); i++)
    if (is_set(enemy, move_pickup_square(move, i))) return true;
  return false;
}

// Under forced capture the list of a first run aimed at the enemy pieces
// also holds the moves that ignore the target mask (promotions in place,
// pickups, stay moves, castling without free squares). Keeps only the
// captures, in their order, and returns how many there are.
template <bitboard_width B>
int keep_only_captures(movelist_t& list, B enemy) {
  int kept = 0;
  for (int i = 0; i < list.count; i++)
    if (takes_enemy_piece(list.moves[i], enemy)) list.moves[kept++] = list.moves[i];
  list.count = kept;
  return kept;
}

// True when no piece of type t standing on movers can end a move on zone:
// the type moves only by steps, cannot castle, the rules have no promotion
// in place or by move, and no walk of its steps from movers on an empty
// board enters zone. Those conditions leave the generator no move that
// ignores the target mask, and every step move it lists, quiet or capture,
// ends on such a walk.
template <bitboard_width B>
bool steps_miss_zone(const movegen_t<B>& movegen, const board_t<B>& board, int t, int side,
                     B movers, B zone) {
  const piece_table_t<B>& pieces = *board.pieces;
  if ((board.rule_flags & (rf_promote_here | rf_promote_by_move)) ||
      (pieces.flags[t] & pf_can_castle))
    return false;
  const movement_t words[4] = {pieces.move[t], pieces.capture[t], pieces.special[t],
                               pieces.initial[t]};
  for (const movement_t word : words)
    if (word & ~stepper_bits) return false;
  for (const movement_t word : words) {
    if (!stepper_index(word)) continue;
    const stepper_descriptor_t& stepper = movegen.stepper[stepper_index(word)];
    const uint32_t descriptor = side ? stepper.black : stepper.white;
    for (uint32_t rest = descriptor; rest;) {
      // The directions with steps, lowest first.
      const int d = std::countr_zero(rest) / 4;
      rest &= ~(15u << (4 * d));
      B reached = movers;
      for (int k = stepper_steps(descriptor, d); k > 0 && reached; k--) {
        reached = step_squares(movegen, reached, d);
        if (reached & zone) return false;
      }
    }
  }
  return true;
}

}  // namespace

template <bitboard_width B>
void add_gating_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                      int side) {
  using G = board_geometry_t<B>;
  const B back_rank = side ? G::board_north_edge : G::board_south_edge;
  if (!(board.unmoved & back_rank)) return;
  const piece_table_t<B>& pieces = *board.pieces;
  uint32_t held = 0;
  for (int t = 0; t < pieces.count; t++)
    if (board.holdings[t][side]) held |= uint32_t(1) << t;
  if (!held) return;

  const B pinned = pinned_pieces(movegen, board, side) & board.unmoved & back_rank;
  if (pinned) {
    for (int i = 0; i < list.count;) {
      const move_t move = list.moves[i];
      if (has_board_path(move) && is_set(pinned, move_from(move)) &&
          !is_set(back_rank, move_to(move)))
        list.moves[i] = list.moves[--list.count];
      else
        i++;
    }
  }

  const B gates = board.unmoved & back_rank;
  const int listed = list.count;
  for (int i = 0; i < listed; i++) {
    const move_t move = list.moves[i];
    if (!has_board_path(move) || move_has_hold(move) || !gate_drop_fits(move)) continue;
    const int from = move_from(move);
    if (is_set(gates, from) && !ends_on(move, from))
      for (uint32_t types = held; types; types &= types - 1)
        movelist_push(list, add_gate_drop(move, piece_code(std::countr_zero(types), side), from) |
                                move_irreversible);
    if (has_castling_shape(move) && !ends_on(move, move_from2(move))) {
      const int partner_from = move_from2(move);
      for (uint32_t types = held; types; types &= types - 1)
        movelist_push(list, add_gate_drop(move, piece_code(std::countr_zero(types), side),
                                          partner_from) |
                                move_irreversible);
    }
  }
}

template <bitboard_width B>
void generate_player_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                           int side, bool captures_only, uint32_t decline_mask) {
  using G = board_geometry_t<B>;
  const rule_flags_t rules = board.rule_flags;
  const B own = board.side[side];
  const B enemy = board.side[side ^ 1];
  const bool forced_capture = rules & rf_forced_capture;
  const uint32_t all_types = ~uint32_t(0);

  if ((board.status & status_in_check) && !forced_capture) {
    if (!generate_evasions(movegen, list, board, side)) {
      // More than one royal piece: every move towards their reach.
      const B to_mask = squares_table_union(own & board.royal, movegen.reach_any);
      list.count = 0;
      generate_moves_masked(movegen, list, board, G::board_all, to_mask, side, all_types,
                            all_types, decline_mask, false);
    }
  } else {
    const B to_mask = (captures_only || forced_capture) ? enemy : G::board_all;
    list.count = 0;
    generate_moves_masked(movegen, list, board, G::board_all, to_mask, side, all_types, all_types,
                          decline_mask, captures_only);

    // En-passant captures end on empty squares, which to_mask left out.
    if (forced_capture && board.ep) {
      B takers = 0;
      for (int t = 0; t < board.pieces->count; t++)
        if (board.pieces->flags[t] & pf_take_ep) takers |= board.type[t];
      generate_moves_masked(movegen, list, board, own & takers, board.ep, side, all_types,
                            all_types, decline_mask, captures_only);
    }

    // With no capture the side plays any other move; what the first run
    // listed besides captures comes again in the second.
    if (forced_capture && !captures_only && keep_only_captures(list, enemy) == 0) {
      generate_moves_masked(movegen, list, board, G::board_all, G::board_all & ~enemy, side,
                            all_types, all_types, decline_mask, false);
    } else if (captures_only) {
      const piece_table_t<B>& pieces = *board.pieces;
      for (int t = 0; t < pieces.count; t++) {
        const B zone = pieces.promotion_zone[side][t] & ~enemy;
        const B movers = own & board.type[t];
        if (zone && movers && !steps_miss_zone(movegen, board, t, side, movers, zone))
          generate_moves_masked(movegen, list, board, movers, zone, side, all_types, 0,
                                decline_mask, true);
      }
    }
  }

  if ((rules & rf_gate_drop) &&
      (own & board.unmoved & (G::board_south_edge | G::board_north_edge)))
    add_gating_moves(movegen, list, board, side);
}

#define KORVAT_GENERATOR_ENTRY_INSTANTIATE(B)                                              \
  template void generate_player_moves<B>(const movegen_t<B>&, movelist_t&, const board_t<B>&, \
                                         int, bool, uint32_t);                             \
  template void add_gating_moves<B>(const movegen_t<B>&, movelist_t&, const board_t<B>&, int);
KORVAT_GENERATOR_ENTRY_INSTANTIATE(bb64_t)
KORVAT_GENERATOR_ENTRY_INSTANTIATE(bb128_t)
