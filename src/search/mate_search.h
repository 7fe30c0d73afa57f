#pragma once
// The mate search: the attacker may only give check, the defender tries
// every reply; a forced mate within the plies given returns a mate score.
// A small cache of its own remembers positions where no mate was found, by
// the plies that were left to search, so that transpositions are not
// searched again and a shallow failure never hides a deeper mate.

#include "game/game_template.h"

// plies: the plies left; mply: the plies since the mate search began (0 at
// its root, where the side to move attacks). Returns a mate score when a
// forced mate was proved, otherwise 0 or a non-mate bound.
template <bitboard_width B>
int mate_search(game_template_t<B>& game, int alpha, int beta, int plies, int ply, int mply);

extern template int mate_search<bb64_t>(game_template_t<bb64_t>&, int, int, int, int, int);
extern template int mate_search<bb128_t>(game_template_t<bb128_t>&, int, int, int, int, int);
