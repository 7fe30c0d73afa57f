#pragma once
// Check evasions. When the side to move is in check by pieces attacking its
// single royal piece, the evasion generator lists the moves that can answer
// the check instead of every move: royal moves off the checkers' lines,
// captures of the checkers, interpositions (drops included), moves of the
// own screen of a hopping checker, and promotions that create a second
// royal piece. The moves are pseudo-legal: some still leave the royal piece
// attacked, and the legal filter and the searches discard those. A legal
// move appears once.

#include "game/bitboard.h"
#include "game/board.h"
#include "game/movelist.h"
#include "movegen/movegen.h"

// Empties the list and fills it with the side's evasions, in this order:
// royal moves, moves of hopper screens, moves of two-leg leapers, captures
// of the checkers, en-passant captures of a checker, interpositions, then
// promotions to a royal type. Returns false, leaving the list as it was,
// when the side has more than one royal piece.
template <bitboard_width B>
bool generate_evasions(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                       int side);

extern template bool generate_evasions<bb64_t>(const movegen_t<bb64_t>&, movelist_t&,
                                               const board_t<bb64_t>&, int);
extern template bool generate_evasions<bb128_t>(const movegen_t<bb128_t>&, movelist_t&,
                                                const board_t<bb128_t>&, int);
