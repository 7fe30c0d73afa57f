#pragma once
// The staged move lists of the mate search. The attacking side gets its
// checking drops (stage 2) and then its direct checking board moves
// (stage 3); the defending side gets all its replies (stage 4). Each call
// returns the stage to ask for next; stage 5 means the moves are done.
//
//   stage  generates               next
//   0      nothing                 1
//   1      nothing                 5
//   2      checking drops          3
//   3      checking board moves    5
//   4      all replies             5
//   5      nothing (finished)      5

#include "game/bitboard.h"
#include "game/board.h"
#include "game/movelist.h"
#include "movegen/movegen.h"

constexpr int check_stage_drops = 2;
constexpr int check_stage_board_moves = 3;
constexpr int check_stage_replies = 4;
constexpr int check_stage_done = 5;

// Empties the list (count and selection cursor), fills it with the moves
// of the stage for side and returns the next stage. Stages 2 and 3 list
// nothing unless the other side has exactly one royal piece; they list
// only moves of a piece type onto squares from which it attacks that
// royal piece (no discovered checks, no promotions).
template <bitboard_width B>
int generate_check_moves(const movegen_t<B>& movegen, int stage, movelist_t& list,
                         const board_t<B>& board, int side);

#define KORVAT_CHECKING_MOVES_EXTERN(B)                                               \
  extern template int generate_check_moves<B>(const movegen_t<B>&, int, movelist_t&, \
                                              const board_t<B>&, int);
KORVAT_CHECKING_MOVES_EXTERN(bb64_t)
KORVAT_CHECKING_MOVES_EXTERN(bb128_t)
#undef KORVAT_CHECKING_MOVES_EXTERN
