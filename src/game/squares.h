#pragma once
// Square names and per-square tables, shared by both bitboard widths. Every
// text that names a square takes the name from square_names, so switching
// the naming style (chess or shogi coordinates) changes every output at
// once. All of it is rebuilt by the board-size set-up and describes the
// most recently sized board.

#include <cstdint>

// Largest board: 16 files, 16 ranks, 128 squares.
constexpr int max_files = 16;
constexpr int max_ranks = 16;
constexpr int max_squares = 128;

// Every name fits a buffer of this size, terminating NUL included.
constexpr int square_name_size = 10;

// Board size the names were built for.
extern int name_files, name_ranks;

// Name of each square (rank * files + file); null past the board.
extern char* square_names[max_squares];
// Names of the files and ranks; all 16 are always filled.
extern char* file_names[max_files];
extern char* rank_names[max_ranks];

// rank << 4 | file of each square.
extern uint8_t square_coords[max_squares];

constexpr int coords_rank(uint8_t coords) { return coords >> 4; }
constexpr int coords_file(uint8_t coords) { return coords & 15; }
inline int square_rank(int square) { return square_coords[square] >> 4; }
inline int square_file(int square) { return square_coords[square] & 15; }

// Number of rank 0 in chess-style names (1 unless the front end changes it).
extern int rank_offset;
inline int& first_rank_number = rank_offset;

// While set, chess_square_names leaves the square names alone (a variant
// that names its squares itself sets it; every game constructor clears it).
extern bool keep_square_names;
inline bool& square_names_locked = keep_square_names;

// Castling texts: a castling whose king ends on a file at or above
// castle_middle_file is written castle_short_text, else castle_long_text.
extern const char* castle_long_text;
extern const char* castle_short_text;
extern int castle_middle_file;

// The rank of each square.
extern int advance_table[max_squares];
// Centralisation of each square, shifted to zero mean.
extern int centre_table[max_squares];
// [0][sq] = sq; [1][sq] = sq mirrored top to bottom.
extern int relative_square[2][max_squares];

// Rebuilds names, coordinates and castling texts for a board size.
void init_square_names(int files, int ranks);
// Rewrites the names in chess style ("%c%d" with rank_offset).
void chess_square_names();
// Rewrites the names in shogi style (files from the right, ranks lettered
// from the top).
void shogi_square_names();
// Fills advance_table, centre_table and relative_square.
void init_square_tables(int files, int ranks);
// The square named by the token at the start of the text, or -1.
int parse_square(const char* text);
