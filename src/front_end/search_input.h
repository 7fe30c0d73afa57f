#pragma once
// The input handlers the front end installs in a game while it searches.
// The search calls the game's handler at every node and in its waiting
// loops; a true result stops the search. A handler reads a line only when
// one waits, so a search that nobody disturbs never blocks.
//
//   xboard_search_input  thinking in xboard and interactive use;
//   analyse_input        analysis mode;
//   uci_search_input     a UCI, UCCI or USI "go ponder".

#include "search/chess_clock.h"

struct movelist_t;

struct game_t;

bool xboard_search_input(game_t* game);
bool analyse_input(game_t* game);
bool uci_search_input(game_t* game);

// The clock check of the game, kept aside while a UCI ponder search runs
// without one; "ponderhit" puts it back.
extern bool (*saved_time_check)(const chess_clock_t* clock);

// The "choice" line for a promotion from lifted_square to the square named
// by the text, among the moves of the list (which keeps its order); sends
// nothing when no promotion goes there.
void send_promotion_choice(game_t* game, const movelist_t* moves, const char* square_name);
