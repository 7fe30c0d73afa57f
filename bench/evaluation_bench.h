#pragma once
// The cost of the static evaluation: korvat-bench eval VARIANT [GAMES].

struct game_t;

// Plays GAMES reproducible random games of 40 plies in the game's variant,
// keeps every fourth position, and evaluates each position 100 times with
// the evaluation cache switched off; prints
// "positions P evals E ms T evals/s X". Returns the exit status.
int evaluation_bench(game_t* game, int games);
