#pragma once
// The captures that count under the chase rule: the pseudo-legal captures
// of one side onto enemy pieces, leaving out the capturers and victims
// that never count for a chase. Royal and defensive pieces never chase;
// pawn-class pieces on the north half do not chase (for either side), and
// enemy pawn-class pieces that have not crossed to the other half cannot
// be chased.

#include "game/bitboard.h"
#include "game/board.h"
#include "game/movelist.h"
#include "movegen/movegen.h"

// Empties the list (its allocation stays) and fills it with the side's
// chase captures, in generation order. Nothing is tested for legality.
template <bitboard_width B>
void generate_chase_captures(const movegen_t<B>& movegen, movelist_t& list,
                             const board_t<B>& board, int side);

#define KORVAT_CHASE_CAPTURES_EXTERN(B)                                                  \
  extern template void generate_chase_captures<B>(const movegen_t<B>&, movelist_t&,     \
                                                  const board_t<B>&, int);
KORVAT_CHASE_CAPTURES_EXTERN(bb64_t)
KORVAT_CHASE_CAPTURES_EXTERN(bb128_t)
#undef KORVAT_CHASE_CAPTURES_EXTERN
