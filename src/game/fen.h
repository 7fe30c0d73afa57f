#pragma once
// Positions as FEN text, in a dialect for variant boards: piece symbols of
// several characters, "*" for squares cut out of the board, holdings in
// square brackets, castling rights as "KQkq" or as file letters (which also
// serve as gating rights), and an en-passant field that may name the square
// of the piece to be taken.
//
// The reader and the writer walk the display grid, whose indexes run row by
// row from the bottom left; fen_to_square and square_to_fen of the game
// relate grid indexes and squares.

#include "game/bitboard.h"

template <bitboard_width B>
struct game_template_t;

// Size of the writer's output; a caller's buffer must hold this many bytes.
constexpr int fen_buffer_size = 4096;

// Sets the game's position from the fields at the start of the text (text
// after the last field is ignored). A null text changes nothing. With
// no_castle the castling field grants no rights and leaves the castling
// entries alone. A text the reader cannot take (a piece symbol no type has,
// a board field that does not fit the board, a piece on a missing square,
// more than 127 pieces of a kind in hand, a bad en-passant field) is
// reported through the game's error_output and xboard_output and leaves the
// game as it was.
template <bitboard_width B>
void setup_from_fen(game_template_t<B>& game, const char* fen, bool no_castle);

// Writes the position into buffer (fen_buffer_size bytes), or into a static
// buffer that the next call overwrites when buffer is null; returns the
// buffer written.
template <bitboard_width B>
char* make_fen_string(const game_template_t<B>& game, char* buffer);

// Interprets one character of the castling field on the game's position:
// may rebuild castling entries of the movement tables, and adds to squares
// every square whose piece is to count as unmoved.
template <bitboard_width B>
void parse_castle_right(game_template_t<B>& game, char letter, B& squares);

extern template void setup_from_fen<bb64_t>(game_template_t<bb64_t>&, const char*, bool);
extern template void setup_from_fen<bb128_t>(game_template_t<bb128_t>&, const char*, bool);
extern template char* make_fen_string<bb64_t>(const game_template_t<bb64_t>&, char*);
extern template char* make_fen_string<bb128_t>(const game_template_t<bb128_t>&, char*);
extern template void parse_castle_right<bb64_t>(game_template_t<bb64_t>&, char, bb64_t&);
extern template void parse_castle_right<bb128_t>(game_template_t<bb128_t>&, char, bb128_t&);
