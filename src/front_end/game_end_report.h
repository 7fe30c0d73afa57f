#pragma once
// The result line ("1-0 {White mates}") for a game-end code.

#include "game/game.h"

// Sends at most one result line for the code; for an illegal mate it takes
// the last move back. line is the current input line.
void report_game_end(game_t* game, game_end_t code, const char* line);
