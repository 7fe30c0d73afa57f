#pragma once
// Two views of a position for people: the board diagram (pieces by their
// FEN symbols on the display grid with rank and file labels, the side to
// move marked, two sets of marked squares, the holdings; coloured on a
// terminal) and the bitboard dump of the position's square sets.

#include <cstdio>

#include "game/bitboard.h"
#include "game/board.h"

template <bitboard_width B>
struct game_template_t;

// The diagram of the position into the stream. Empty squares in marks_a
// show "+", in marks_b (only) "*". Colours are used only when allowed and
// the stream is standard output on a terminal; elsewhere the same diagram
// comes without escapes, light squares as "+" and dark ones as ".".
template <bitboard_width B>
void print_board_diagram(const board_t<B>& board, FILE* stream, B marks_a, B marks_b,
                         bool colour_allowed);

// The position's square sets as rows of "1" and "." on standard output.
template <bitboard_width B>
void print_board_bitboards(const board_t<B>& board);

// The holdings lines of both sides, when the rules hold pieces in hand.
template <bitboard_width B>
void print_holdings(const board_t<B>& board, FILE* stream);

#define KORVAT_BOARD_DIAGRAM_EXTERN(B)                                                   \
  extern template void print_board_diagram<B>(const board_t<B>&, FILE*, B, B, bool); \
  extern template void print_board_bitboards<B>(const board_t<B>&);                  \
  extern template void print_holdings<B>(const board_t<B>&, FILE*);
KORVAT_BOARD_DIAGRAM_EXTERN(bb64_t)
KORVAT_BOARD_DIAGRAM_EXTERN(bb128_t)
#undef KORVAT_BOARD_DIAGRAM_EXTERN
