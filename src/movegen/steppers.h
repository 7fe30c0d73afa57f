#pragma once
// Stepper moves. A stepper walks up to a given number of squares in each of
// the eight directions, one square at a time, and never passes an occupied
// square. All pieces of one type walk together as one square set: one shift
// per direction and step, the origin of a target computed from the step
// count. The routines append quiet moves, the moves of the Special and
// Initial words (marking multi-steps of set_ep pieces as setting en
// passant), captures (en passant and assimilating ones included) and the
// promotions of all of them.
//
// Order: directions N, NE, E, SE, S, SW, W, NW; within a direction one step
// first; within a step the targets in scan order; for one target its
// promotions (rule order, then type order) before its plain move.

#include <bit>
#include <cstdint>

#include "game/bitboard.h"
#include "game/board.h"
#include "game/flags.h"
#include "game/move.h"
#include "game/movelist.h"
#include "game/piece_table.h"
#include "movegen/movegen.h"
#include "movegen/movement.h"
#include "movegen/promotions.h"

namespace stepper_detail {

// The step counts of a word's stepper for one side: nibble d is direction d.
template <bitboard_width B>
inline uint32_t descriptor_of(const movegen_t<B>& movegen, movement_t word, int side) {
  const stepper_descriptor_t& stepper = movegen.stepper[stepper_index(word)];
  return side ? stepper.black : stepper.white;
}

// The lowest direction with steps left in rest (a descriptor), which it
// then drops: the directions of a descriptor in order, skipping the empty.
inline int next_step_direction(uint32_t& rest) {
  const int d = std::countr_zero(rest) / 4;
  rest &= ~(15u << (4 * d));
  return d;
}

// True when the promotion of a stepper move from o to t can be declined:
// the target is in the optional zone, or the origin is and the target lies
// outside the promotion zone.
template <bitboard_width B>
inline bool promotion_optional(B zone, B optional_zone, int o, int t) {
  return is_set(optional_zone, t) || (is_set(optional_zone, o) && !is_set(zone, t));
}

// Quiet stepper moves; `special_word` marks multi-steps of set_ep pieces.
template <bitboard_width B, bool special_word>
inline void quiet_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                        int mover, movement_t word, piece_flags_t flags,
                        const piece_table_t<B>& piece_table, B movers, B to_mask, B occupancy,
                        const promotion_rule_t<B>* rules, B zone, B optional_zone, int side,
                        uint32_t promotion_mask) {
  if (!stepper_index(word) || !movers) return;
  const int type = piece_code_type(mover);
  const uint32_t descriptor = descriptor_of(movegen, word, side);
  const B walkable = piece_table.prison_zone[side][type] & ~occupancy;
  const B entry = piece_table.entry_zone[side][type];
  const rule_flags_t rules_word = board.rule_flags;
  const bool may_promote = zone && !(rules_word & rf_promote_by_move);
  const bool promote_here = rules_word & rf_promote_here;
  const move_t quiet_flags = (flags & pf_no_return) ? move_irreversible : 0;
  const bool marks_ep = special_word && (flags & pf_set_ep);

  for (uint32_t rest = descriptor; rest;) {
    const int d = next_step_direction(rest);
    const int count = stepper_steps(descriptor, d);
    const int shift = movegen.direction_shift[d];
    B reached = movers;
    for (int k = 1; k <= count && reached; k++) {
      reached = step_squares(movegen, reached, d) & walkable;
      for (B targets = reached & to_mask; targets;) {
        const int t = pop_square(targets);
        const int o = t - k * shift;
        bool plain = true;
        const B ends = (square_set<B>(o) | square_set<B>(t)) & entry;
        if (may_promote && (ends & zone)) {
          const bool applied = walk_promotion_choices<B, assimilation_t::none>(
              list, board, piece_table, rules, side, promotion_mask, 0,
              [&](B rule_zone) {
                return is_set(ends & rule_zone, t) || (!promote_here && is_set(ends & rule_zone, o));
              },
              [&](int code) { return encode_promotion_move(mover, o, t, code) | move_irreversible; });
          plain = !applied || promotion_optional(zone, optional_zone, o, t);
        }
        if (plain) {
          move_t move = encode_normal_move(mover, o, t) | quiet_flags;
          if (marks_ep && k >= 2) move |= move_sets_ep;
          movelist_push(list, move);
        }
      }
    }
  }
}

// Stepper captures; `to_hand` adds the hold field of the victim.
template <bitboard_width B, bool to_hand>
inline void capture_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                          int mover, movement_t word, piece_flags_t flags,
                          const piece_table_t<B>& piece_table, B movers, B to_mask, B occupancy,
                          B enemy, B ep_squares, const promotion_rule_t<B>* rules, B zone,
                          B optional_zone, int side, uint32_t promotion_mask) {
  (void)flags;
  if (!stepper_index(word) || !movers) return;
  const int type = piece_code_type(mover);
  const uint32_t descriptor = descriptor_of(movegen, word, side);
  const B prison = piece_table.prison_zone[side][type];
  const B entry = piece_table.entry_zone[side][type];
  const B victims = (enemy | ep_squares) & to_mask;
  const uint32_t allowed = piece_table.allowed_victims[type];
  const rule_flags_t rules_word = board.rule_flags;
  const bool may_promote = zone && !(rules_word & (rf_promote_by_move | rf_quiet_promotion));
  const bool promote_here = rules_word & rf_promote_here;
  const int receiver = capture_receiver(rules_word, side);

  for (uint32_t rest = descriptor; rest;) {
    const int d = next_step_direction(rest);
    const int count = stepper_steps(descriptor, d);
    const int shift = movegen.direction_shift[d];
    B walking = movers;
    for (int k = 1; k <= count && walking; k++) {
      const B reached = step_squares(movegen, walking, d) & prison;
      walking = reached & ~occupancy;
      for (B targets = reached & victims; targets;) {
        const int t = pop_square(targets);
        const int o = t - k * shift;
        const bool en_passant = is_set(ep_squares, t);
        const int victim_square = en_passant ? board.ep_victim : t;
        const int victim = board.piece[victim_square];
        if (!(allowed >> victim & 1)) continue;
        const bool assimilating = !en_passant && (piece_table.flags[victim] & pf_assimilate);
        auto finish = [&](move_t move) {
          if constexpr (to_hand) move = add_capture_hold(move, piece_table, victim, receiver);
          return move | move_irreversible;
        };

        bool plain = true;
        const B ends = (square_set<B>(o) | square_set<B>(t)) & entry;
        if (may_promote && (ends & zone)) {
          auto applies = [&](B rule_zone) {
            return is_set(ends & rule_zone, t) || (!promote_here && is_set(ends & rule_zone, o));
          };
          auto word_of = [&](int code) {
            return finish(encode_capture_promotion_move(mover, o, t, victim_square, code));
          };
          const bool applied =
              assimilating
                  ? walk_promotion_choices<B, assimilation_t::unless_offered>(
                        list, board, piece_table, rules, side, promotion_mask, victim, applies,
                        word_of)
                  : walk_promotion_choices<B, assimilation_t::none>(
                        list, board, piece_table, rules, side, promotion_mask, victim, applies,
                        word_of);
          plain = !applied || promotion_optional(zone, optional_zone, o, t);
        }
        if (!plain) continue;
        if (assimilating)
          movelist_push(list, finish(encode_capture_promotion_move(mover, o, t, t,
                                                                   piece_code(victim, side))));
        else
          movelist_push(list, finish(encode_capture_move(mover, o, t, victim_square)));
      }
    }
  }
}

}  // namespace stepper_detail

// Quiet moves of the word's stepper part for the given movers (the Move
// word, for movers outside the special and initial sets).
template <bitboard_width B>
inline void generate_stepper_moves(const movegen_t<B>& movegen, movelist_t& list,
                                   const board_t<B>& board, int mover, movement_t word,
                                   piece_flags_t flags, const piece_table_t<B>& piece_table,
                                   B movers, B to_mask, B occupancy,
                                   const promotion_rule_t<B>* rules, B zone, B optional_zone,
                                   int side, uint32_t promotion_mask) {
  stepper_detail::quiet_moves<B, false>(movegen, list, board, mover, word, flags, piece_table,
                                        movers, to_mask, occupancy, rules, zone, optional_zone,
                                        side, promotion_mask);
}

// The same for the Special and Initial words: plain moves of two or more
// steps of a set_ep type also set en passant.
template <bitboard_width B>
inline void generate_stepper_special_moves(const movegen_t<B>& movegen, movelist_t& list,
                                           const board_t<B>& board, int mover, movement_t word,
                                           piece_flags_t flags,
                                           const piece_table_t<B>& piece_table, B movers,
                                           B to_mask, B occupancy,
                                           const promotion_rule_t<B>* rules, B zone,
                                           B optional_zone, int side, uint32_t promotion_mask) {
  stepper_detail::quiet_moves<B, true>(movegen, list, board, mover, word, flags, piece_table,
                                       movers, to_mask, occupancy, rules, zone, optional_zone,
                                       side, promotion_mask);
}

// Captures of the Capture word's stepper part onto enemy pieces and the
// given en-passant squares.
template <bitboard_width B>
inline void generate_stepper_captures(const movegen_t<B>& movegen, movelist_t& list,
                                      const board_t<B>& board, int mover, movement_t word,
                                      piece_flags_t flags, const piece_table_t<B>& piece_table,
                                      B movers, B to_mask, B occupancy, B enemy, B ep_squares,
                                      const promotion_rule_t<B>* rules, B zone, B optional_zone,
                                      int side, uint32_t promotion_mask) {
  stepper_detail::capture_moves<B, false>(movegen, list, board, mover, word, flags, piece_table,
                                          movers, to_mask, occupancy, enemy, ep_squares, rules,
                                          zone, optional_zone, side, promotion_mask);
}

// The same captures, each sending its victim (as its hand type) to the
// receiving side's hand.
template <bitboard_width B>
inline void generate_stepper_captures_to_hand(const movegen_t<B>& movegen, movelist_t& list,
                                              const board_t<B>& board, int mover,
                                              movement_t word, piece_flags_t flags,
                                              const piece_table_t<B>& piece_table, B movers,
                                              B to_mask, B occupancy, B enemy, B ep_squares,
                                              const promotion_rule_t<B>* rules, B zone,
                                              B optional_zone, int side,
                                              uint32_t promotion_mask) {
  stepper_detail::capture_moves<B, true>(movegen, list, board, mover, word, flags, piece_table,
                                         movers, to_mask, occupancy, enemy, ep_squares, rules,
                                         zone, optional_zone, side, promotion_mask);
}
