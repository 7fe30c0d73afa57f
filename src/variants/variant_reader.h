#pragma once
// The variant-description reader: builds one game from one block of a
// variant-description file. The caller has found the block, read its
// "Board:" line and checked the size; the reader reads the rest of the
// block ("FEN:", "Zone:", "Piece:", "Move:", "Rule:" and the other keys) up
// to the next "Variant:" line or the end of the file, and returns the game
// finalised and ready for start_new_game.
//
// Sizing the new board rewrites the process-wide tables of its width (board
// geometry, square names, per-square tables, piece letters). A block the
// reader refuses leaves those tables exactly as they were before the call,
// so the game in use goes on working on its own board.

#include <cstdio>

#include "game/bitboard.h"

struct game_t;

// Why a block was refused: the line and a message for people.
struct variant_error_t {
  int line = 0;  // Line of the file, 0 when none applies.
  char message[256] = {};
};

// Most "Zone:" lines of one block.
constexpr int max_defined_zones = 64;

// Reads the block from the open file, positioned at the line after the
// block's "Board:" line (lines_before lines into the file, for messages).
// title: the block's title; files, ranks: its size (at most 16 each and as
// many squares as the width holds). Returns the new game, or null, with the
// reason in *error when error is given, when the block has a second
// "Board:" line, no "FEN:" line, a start position the game cannot take,
// more than 64 zones, more than 16 promotion rules for a piece, or a line
// of more than 4,095 characters. The caller closes the file.
template <bitboard_width B>
game_t* read_variant_description(FILE* file, const char* title, int files, int ranks,
                                 variant_error_t* error = nullptr, int lines_before = 0);

extern template game_t* read_variant_description<bb64_t>(FILE*, const char*, int, int,
                                                         variant_error_t*, int);
extern template game_t* read_variant_description<bb128_t>(FILE*, const char*, int, int,
                                                          variant_error_t*, int);
