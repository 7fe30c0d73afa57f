#pragma once
// The xboard clock commands ("time", "level"), the highlight board of a
// lifted piece, and dropping a variants file's entries from the variant
// list.

#include "game/movelist.h"

struct chess_clock_t;
struct game_t;

// The clock of a game the front end has just created: the time control of
// the last "level" (40 moves in a minute until one is given), so that the
// time left starts full rather than at 0, and the mode (fixed time per
// move, time control or none) and node limit of the clock of the game it
// replaces, so that "new" and "variant" keep what "st" or "level" set.
void start_game_clock(game_t* game, const chess_clock_t* previous);

// "time": the engine's time left in centiseconds, less a safety margin.
// Unreadable text leaves the clock as it was.
void set_time_left(game_t* game, const char* text);

// "level": moves per control, base time (minutes or minutes:seconds) and
// increment in seconds. Unreadable text leaves the clock as it was.
void set_time_control(game_t* game, const char* text);

// Sends "highlight" with the board of the squares the piece on square can
// go to (the game's legal moves when list is null).
void send_highlight(game_t* game, int square, const movelist_t* list);

// Removes every user variant indexed from the file.
void unload_variant_file(const char* file);
