#pragma once
// Shogi positions and moves as the USI dialect writes them.
//
// An SFEN has the fields board, side, hand and move number. The board field
// is the engine's own (upper case for the side that moves first); the side
// letters are swapped ("b", the side that moves first, is the engine's
// white); the hand is a list of counted piece letters ("2P" for two pawns)
// that becomes the bracketed holdings of a FEN. USI writes a drop with "*"
// (P*5e) where the engine's coordinate notation has "@".

#include <cstddef>
#include <string>

// What an SFEN converts to: the FEN, or the reason it was refused, and the
// offset in the SFEN text just past its hand field (where a "moves" word
// is looked for).
struct sfen_conversion_t {
  bool ok = false;
  std::string fen;
  std::string error;
  size_t hand_end = 0;
};

// Converts the SFEN at the start of the text. A hand count, or the sum of
// the counts, above board_squares (what the board can hold) is refused, as
// is a hand entry that is not a piece letter. A missing side gives the
// side that moves first, a missing move number 1; text after the move
// number is not looked at.
sfen_conversion_t sfen_to_fen(const char* sfen, int board_squares);

// A coordinate move text in USI form: every "@" becomes "*".
std::string usi_move_text(const char* coordinate);

// A USI move list in the engine's coordinate form: every "*" becomes "@",
// so both drop forms are read.
std::string usi_moves_to_coordinate(const char* moves);
