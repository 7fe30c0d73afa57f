#pragma once
// The rules of the loaded variant for people ("rules"): the board, who
// moves first, how the game is won or drawn, and for every piece type how
// it moves, in sentences, in Betza notation and in small board diagrams.
// Everything comes from the game's own tables, so any variant, built in
// or read from a file, is described. Printed on standard output, not
// logged; the game is left exactly as it was.

#include "game/bitboard.h"

template <bitboard_width B>
struct game_template_t;

template <bitboard_width B>
void print_rules(game_template_t<B>& game);

// The move diagram of a type for a side on an empty copy of the position:
// the piece in the centre (and a second one in its special zone when it
// has a special move), its non-capture targets marked "+" and its capture
// targets "*".
template <bitboard_width B>
void print_piece_diagram(const game_template_t<B>& game, int type, int side);

extern template void print_rules<bb64_t>(game_template_t<bb64_t>&);
extern template void print_rules<bb128_t>(game_template_t<bb128_t>&);
extern template void print_piece_diagram<bb64_t>(const game_template_t<bb64_t>&, int, int);
extern template void print_piece_diagram<bb128_t>(const game_template_t<bb128_t>&, int, int);
