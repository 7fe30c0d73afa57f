#pragma once
// Move text: the three notations every protocol and listing uses.
//
//   move_to_string  coordinate notation (e2e4, e7e8q, P@e4, a1b2,b2c3, and
//                   "@@@@" for the null move), with three castling forms;
//   move_to_lan     long notation with piece letters (Ng1-f3; pawn moves
//                   begin with a blank), for move listings and perft;
//   move_to_san     short algebraic notation, disambiguated against a list
//                   of moves (the legal moves before the move).
//
// The move parser matches input against these renderings, so the forms
// written here are also exactly the forms accepted. The writers read only
// the move word and the process-wide letter and square-name tables, so they
// serve both bitboard widths. Each writes into the caller's buffer (at least
// move_text_size characters) or, given none, into a static buffer of its own
// that its next call overwrites.

#include "game/move.h"
#include "game/movelist.h"

// Room a caller's buffer must have.
constexpr int move_text_size = 256;

// Coordinate notation. use_oo writes castling as "O-O"/"O-O-O";
// king_takes_partner writes it as the king's square then the partner's.
char* move_to_string(move_t move, bool use_oo = false, bool king_takes_partner = false,
                     char* buffer = nullptr);

// Long notation.
char* move_to_lan(move_t move, char* buffer = nullptr);

// SAN. list holds the moves to disambiguate against; null or empty means no
// disambiguation. use_oo allows the "O-O" forms for castling.
char* move_to_san(move_t move, const movelist_t* list, char* buffer = nullptr,
                  bool use_oo = false);
