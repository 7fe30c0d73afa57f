#include "front_end/search_input.h"

// Placeholders until the handlers are built: the search is never stopped.
bool xboard_search_input(game_t*) { return false; }
bool analyse_input(game_t*) { return false; }
bool uci_search_input(game_t*) { return false; }
