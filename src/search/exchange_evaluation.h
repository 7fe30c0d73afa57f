#pragma once
// Static exchange evaluation: what a move wins or loses on its destination
// square when both sides then capture there in turn with their least
// valuable piece, each free to stop. Move ordering, the quiescence and mate
// searches and the static quiescence estimate ask for it, often for the
// same move in the same position, so results are kept in the game's
// exchange cache (eight entries per key bucket, the newest first).

#include "game/bitboard.h"
#include "game/move.h"

template <bitboard_width B>
struct game_template_t;

// The exchange balance of a move of the side to move, in the piece table's
// values, from that side's view. The victim of the move itself counts with
// its sort value (royal pieces 16000 more), later victims with their value.
template <bitboard_width B>
int static_exchange_evaluation(game_template_t<B>& game, move_t move);

extern template int static_exchange_evaluation<bb64_t>(game_template_t<bb64_t>&, move_t);
extern template int static_exchange_evaluation<bb128_t>(game_template_t<bb128_t>&, move_t);
