#pragma once
// Iterative deepening, pondering and analysis: the game operations think,
// ponder and analyse (declared with the game object) search the position
// depth by depth with aspiration windows and multi-PV, print each finished
// iteration and play the best move. Pondering and analysis that have
// finished searching wait for input with a timeout between polls.

#include "game/game_template.h"

// Milliseconds a finished ponder or analysis waits for input between two
// polls.
constexpr int idle_poll_milliseconds = 10;

// The poll of a search that has nothing left to search: waits up to
// idle_poll_milliseconds for input, then polls as a search node does.
// Returns abort_search.
bool idle_poll(game_t& game);
