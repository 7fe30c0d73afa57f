#pragma once
// The input handlers installed in the game while it searches: each looks
// whether a line waits, reads it and answers, records or stashes it. A true
// result stops the search.

struct game_t;

// Thinking in xboard and interactive use.
bool xboard_search_input(game_t* game);
// Analysis mode.
bool analyse_input(game_t* game);
// A UCI, UCCI or USI "go ponder".
bool uci_search_input(game_t* game);
