#pragma once
// What the main search leaves open at its horizon. qsearch resolves
// captures and promotions with stand pat (and every evasion in check);
// static_qs estimates the quiescence value without searching: the static
// evaluation plus the best single exchange.

#include "game/game_template.h"

// qdepth is 0 where the main search enters and one less at each ply inside.
template <bitboard_width B>
int qsearch(game_template_t<B>& game, int alpha, int beta, int qdepth, int ply);

// The game's static_qs operation; ply selects the move list used.
template <bitboard_width B>
int static_quiescence(game_template_t<B>& game, int threshold, int ply);

extern template int qsearch<bb64_t>(game_template_t<bb64_t>&, int, int, int, int);
extern template int qsearch<bb128_t>(game_template_t<bb128_t>&, int, int, int, int);
extern template int static_quiescence<bb64_t>(game_template_t<bb64_t>&, int, int);
extern template int static_quiescence<bb128_t>(game_template_t<bb128_t>&, int, int);
