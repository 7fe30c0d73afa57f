#pragma once
// Mating potential: for every piece type, whether that piece with its own
// royal piece can force mate against a lone royal piece, and for every pair
// of types whether the two together can. Nothing is searched: the analysis
// looks for mating patterns of white pieces against a black royal piece in
// the upper-left area of an almost empty board, using the movement words.
//
// The answers go into the piece table: the cannot_mate_alone piece flag and
// mate_pair. The piece analysis runs this once, with the start position set
// up and three of its working tables filled.

#include "game/bitboard.h"
#include "game/piece_table.h"

template <bitboard_width B>
struct game_template_t;

// A square set per piece type and square.
template <bitboard_width B>
using type_square_sets_t = B[max_piece_types][bitboard_bits<B>];

// reverse_moves[t][q]: squares from which t moves to q (white, within its
// prison); reverse_captures[t][q]: squares from which t captures on q;
// capture_set[t][q]: the Capture targets of t from q on an empty board.
// Sets or clears cannot_mate_alone for every type and sets mate_pair
// entries for the pairs found; changes nothing when a side has no royal
// piece on the board or in hand.
template <bitboard_width B>
void analyse_mating_potential(game_template_t<B>* game, const type_square_sets_t<B>& reverse_moves,
                              const type_square_sets_t<B>& reverse_captures,
                              const type_square_sets_t<B>& capture_set);

extern template void analyse_mating_potential<bb64_t>(game_template_t<bb64_t>*,
                                                      const type_square_sets_t<bb64_t>&,
                                                      const type_square_sets_t<bb64_t>&,
                                                      const type_square_sets_t<bb64_t>&);
extern template void analyse_mating_potential<bb128_t>(game_template_t<bb128_t>*,
                                                       const type_square_sets_t<bb128_t>&,
                                                       const type_square_sets_t<bb128_t>&,
                                                       const type_square_sets_t<bb128_t>&);
