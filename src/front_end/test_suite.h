#pragma once
// The chess test suites: lists of EPD positions, each searched for one
// second on a new game and scored by the moves its line expects.
//
// All output goes to standard output with plain printing (it is not logged).

#include <vector>

#include "game/move.h"
#include "game/movelist.h"

struct game_t;

// One move a test position expects, with the points it scores.
struct suite_move_t {
  move_t move;
  int points;
};

// The moves a line expects, in its order: from its "c0" list of moves with
// points (10 for a move without), when the line has one with a "=" after
// it, else from its "bm" list at 10 points each. Only words that name one
// of the legal moves of the game's position count.
std::vector<suite_move_t> expected_moves(game_t* game, const char* line, movelist_t* legal);

// Runs every line that has a "bm" operation, one second a move, printing
// each position, the engine's move and its verdict, and at the end the
// points out of 10 per line of the list and the number of correct moves.
void run_test_suite(const char* const* lines);
