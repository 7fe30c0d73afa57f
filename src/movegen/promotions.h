#pragma once
// Shared pieces of the promotion logic of the move generator: the zone of a
// promotion rule for a mover, the maximum-count test of a promotion choice,
// and the choice walk that offers the promotions of one move.

#include <cstdint>

#include "game/bitboard.h"
#include "game/board.h"
#include "game/flags.h"
#include "game/geometry.h"
#include "game/move.h"
#include "game/movelist.h"
#include "game/piece_table.h"

// How a capture promotion onto a piece of an assimilating type is offered.
enum class assimilation_t {
  // Not an assimilating victim: the rules' own choices are offered.
  none,
  // The victim's type, offered once, by the first rule that applies,
  // whatever the rule's choices and the promotion mask.
  first_rule,
  // The victim's type, offered by every applying rule whose choices and
  // those of the earlier applying rules do not list it.
  unless_listed,
  // The victim's type, offered once, by the first applying rule for which
  // it is not yet among the offered types (this rule's choices included).
  unless_offered,
};

// True when the side may get one more piece of type c on the board.
template <bitboard_width B>
inline bool below_max_count(const board_t<B>& board, const piece_table_t<B>& pieces, int c,
                            int side) {
  const int limit = pieces.max_count[c][side];
  return limit == no_piece_limit || popcount(board.side[side] & board.type[c]) < limit;
}

// True when every promotion rule of the type counts the whole board as its
// zone: the type has the promote-when-last flag and the side has at most one
// piece of it on the board.
template <bitboard_width B>
inline bool promotes_anywhere(const board_t<B>& board, const piece_table_t<B>& pieces, int type,
                              int side) {
  return (pieces.flags[type] & pf_promote_when_last) &&
         !more_than_one(board.side[side] & board.type[type]);
}

// Adds the hold field of a capture that sends the victim to a hand: the
// victim's hand type, for the receiving side, into the hand.
template <bitboard_width B>
inline move_t add_capture_hold(move_t move, const piece_table_t<B>& pieces, int victim_type,
                               int receiver) {
  return move_add_hold(move, piece_code(pieces.hand_type[victim_type], receiver), true);
}

// The side whose hand receives captured pieces: the capturer's under "keep
// capture", the victim owner's under "return capture" (which wins when both
// are set).
inline int capture_receiver(rule_flags_t rules, int side) {
  return (rules & rf_return_capture) ? side ^ 1 : side;
}

// Appends the promotions of one move, walking the mover type's promotion
// rules in order (at most 16, ending at the first rule without choices). A rule applies when `applies`
// says so for its zone; it offers its choices in the promotion mask that no
// earlier applying rule listed, each while the side is below that choice's
// maximum count. `word_of` builds the move word for one promoted piece code.
// Returns true when some rule applied.
template <bitboard_width B, assimilation_t assimilation, typename applies_t, typename word_of_t>
inline bool walk_promotion_choices(movelist_t& list, const board_t<B>& board,
                                   const piece_table_t<B>& pieces,
                                   const promotion_rule_t<B>* rules, int side,
                                   uint32_t promotion_mask, int victim_type, applies_t applies,
                                   word_of_t word_of) {
  uint32_t seen = 0;
  bool applied = false;
  bool victim_offered = false;
  for (int r = 0; r < max_promotion_rules && rules[r].choice_mask; r++) {
    if (!applies(rules[r].zone[side])) continue;
    applied = true;
    uint32_t choices;
    if constexpr (assimilation == assimilation_t::none) {
      choices = rules[r].choice_mask & promotion_mask & ~seen;
      seen |= rules[r].choice_mask;
    } else if constexpr (assimilation == assimilation_t::first_rule) {
      choices = victim_offered ? 0 : uint32_t(1) << victim_type;
      victim_offered = true;
    } else if constexpr (assimilation == assimilation_t::unless_listed) {
      seen |= rules[r].choice_mask;
      choices = (seen >> victim_type & 1) ? 0 : uint32_t(1) << victim_type;
    } else {
      seen |= rules[r].choice_mask;
      choices = (seen >> victim_type & 1) ? 0 : uint32_t(1) << victim_type;
      seen |= choices;
    }
    while (choices) {
      const int c = std::countr_zero(choices);
      choices &= choices - 1;
      if (below_max_count(board, pieces, c, side)) movelist_push(list, word_of(piece_code(c, side)));
    }
  }
  return applied;
}
