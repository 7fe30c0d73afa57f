#pragma once
// Legal moves. The pseudo-legal list of the side to move is filtered by
// making each move on a private copy of the position and asking whether
// the mover is left in check; under "quiet promotion" a promotion is also
// illegal when the new piece attacks an enemy piece or gives check.

#include "game/bitboard.h"
#include "game/board.h"
#include "game/movelist.h"
#include "movegen/movegen.h"

// Removes from the list the moves of the side to move that are illegal in
// the position. A removed move is replaced by the list's last move, so
// the survivors keep their order except where a last move moved forward.
// Returns the number of moves left.
template <bitboard_width B>
int remove_illegal_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board);

// Empties the list and fills it with the legal moves of the side to move
// (every type may decline promotion); returns their number, 0 under mate
// or stalemate.
template <bitboard_width B>
int generate_legal_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board);

#define KORVAT_LEGAL_EXTERN(B)                                                                \
  extern template int remove_illegal_moves<B>(const movegen_t<B>&, movelist_t&,               \
                                              const board_t<B>&);                             \
  extern template int generate_legal_moves<B>(const movegen_t<B>&, movelist_t&, const board_t<B>&);
KORVAT_LEGAL_EXTERN(bb64_t)
KORVAT_LEGAL_EXTERN(bb128_t)
#undef KORVAT_LEGAL_EXTERN
