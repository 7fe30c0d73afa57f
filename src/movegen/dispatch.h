#pragma once
// The way into the pseudo-legal generator. The dispatch reads the
// position's rule word and calls the one build of generate_pseudo_moves
// whose switches match the variant's rules:
//   with_drops       "allow drop" or "force drop", on the full entry only
//   capture_to_hand  a drop rule and "keep capture" or "return capture"
//   with_pickup      "allow pickup"
//   promote_here     "promote here"
//   special_captures the derived special-capture bit
// In front of a special_captures build the to-mask loses iron pieces and,
// in the no-retaliation state, no_retaliate pieces; endangered movers get a
// call of their own whose to-mask keeps only the undefended enemy
// endangered pieces. The moves of that call come first; drops are listed
// once, by it.

#include <cstdint>

#include "game/bitboard.h"
#include "game/board.h"
#include "game/movelist.h"
#include "movegen/movegen.h"

// The full entry: drops are generated when the rules allow them.
template <bitboard_width B>
void select_drops(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                  B from_mask, B to_mask, int side, uint32_t promotion_mask, uint32_t hand_mask,
                  uint32_t decline_mask);

// The entry without drops: the same builds with with_drops off (captures
// still go to the hand in drop games).
template <bitboard_width B>
void select_without_drops(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                          B from_mask, B to_mask, int side, uint32_t promotion_mask,
                          uint32_t hand_mask, uint32_t decline_mask);

// Appends the pseudo-legal moves of side whose piece stands on from_mask
// and that end on to_mask, through the entry without drops when no_drops
// is set and the full entry otherwise.
template <bitboard_width B>
void generate_moves_masked(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                           B from_mask, B to_mask, int side, uint32_t promotion_mask,
                           uint32_t hand_mask, uint32_t decline_mask, bool no_drops);

#define KORVAT_DISPATCH_EXTERN(B)                                                         \
  extern template void select_drops<B>(const movegen_t<B>&, movelist_t&, const board_t<B>&, \
                                       B, B, int, uint32_t, uint32_t, uint32_t);          \
  extern template void select_without_drops<B>(const movegen_t<B>&, movelist_t&,          \
                                               const board_t<B>&, B, B, int, uint32_t,    \
                                               uint32_t, uint32_t);                       \
  extern template void generate_moves_masked<B>(const movegen_t<B>&, movelist_t&,         \
                                                const board_t<B>&, B, B, int, uint32_t,   \
                                                uint32_t, uint32_t, bool);
KORVAT_DISPATCH_EXTERN(bb64_t)
KORVAT_DISPATCH_EXTERN(bb128_t)
#undef KORVAT_DISPATCH_EXTERN
