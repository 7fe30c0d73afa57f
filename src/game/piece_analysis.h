#pragma once
// Set-up analysis of a variant's piece types. The engine plays any variant
// without hand-written knowledge of its pieces: once, at finalisation, it
// looks at every type's movement words on an empty board and derives what
// the evaluation, the move generator, FEN and the rules texts need: pawn
// types, piece classes, colour binding, mobility statistics, per-square
// tables, pawn spans and passed-pawn masks, distances, piece-square tables,
// game-phase weights, adjustments of the evaluation values, and whether the
// pieces can force mate (mating_potential.h).

#include "game/bitboard.h"
#include "game/mating_potential.h"
#include "game/piece_table.h"

template <bitboard_width B>
struct game_template_t;

// The 3 x 3 and 5 x 5 blocks around the centre square, made by plain shifts
// of the one-square set without edge masks (so on a narrow board they may
// wrap onto neighbouring ranks). The set-up compares a piece's moves from
// the centre with them.
template <bitboard_width B>
inline void centre_blocks(int centre, int files, B& block3, B& block5) {
  const B b = square_set<B>(centre);
  const B x = b | b << 1 | b >> 1;
  block3 = x | x << files | x >> files;
  const B y = block3 | block3 << 1 | block3 >> 1;
  block5 = y | y << files | y >> files;
}

// Analyses every piece type and fills the derived tables of the piece
// table; leaves the start position set up on the game's position.
template <bitboard_width B>
void analyse_piece_types(game_template_t<B>* game);

// piece_distance[t][s][x]: the moves type t needs from s to x on an empty
// board (0 for x = s), or 0 when x is not reachable within 31 moves.
template <bitboard_width B>
void compute_piece_distances(game_template_t<B>* game);

extern template void analyse_piece_types<bb64_t>(game_template_t<bb64_t>*);
extern template void analyse_piece_types<bb128_t>(game_template_t<bb128_t>*);
extern template void compute_piece_distances<bb64_t>(game_template_t<bb64_t>*);
extern template void compute_piece_distances<bb128_t>(game_template_t<bb128_t>*);
