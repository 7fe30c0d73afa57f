#pragma once
// The input handlers the front end installs in a game while it searches.
// The search calls the game's handler at every node and in its waiting
// loops; a true result stops the search. A handler reads a line only when
// one waits, so a search that nobody disturbs never blocks.
//
//   xboard_search_input  thinking in xboard and interactive use;
//   analyse_input        analysis mode.
//
// The UCI, UCCI and USI "go" has a handler of its own (uci_go.h).

struct movelist_t;

struct game_t;

bool xboard_search_input(game_t* game);
bool analyse_input(game_t* game);

// The "choice" line for a promotion from lifted_square to the square named
// by the text, among the moves of the list (which keeps its order); sends
// nothing when no promotion goes there.
void send_promotion_choice(game_t* game, const movelist_t* moves, const char* square_name);
