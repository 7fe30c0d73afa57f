#pragma once
// Perft and the move-generation self test.
//
//   perft              counts the leaf nodes of the move tree of a game's
//                      position to a depth, optionally listing the count of
//                      each move (a "divide");
//   test_perft_table   runs one table of positions with known counts;
//   test_movegen       runs the seven built-in tables in turn.
//
// All output goes to standard output with plain printing (it is not logged).

#include <cstdint>

struct game_t;
struct perft_test_t;

// The process-wide flag that stops a running search (set by the search's
// input polling); perft returns what it has counted so far once it is set.
inline bool abort_search = false;

// The number of leaf nodes depth plies below the game's position. The top
// level takes its moves from the legal generator when legal is set, from
// the pseudo-legal generator otherwise; every deeper level generates
// pseudo-legal moves and skips those that leave the mover in check. While
// print_depth is above 0 a level prints one line per move: the move in long
// notation, its count and the running total. The game's position is the
// same afterwards.
uint64_t perft(game_t* game, int depth, int print_depth, bool legal);

// Runs every row of a table (ended by a row without a position) on a new
// game of the variant, printing a dot per row; on the first row whose
// count differs it prints what was expected and returns false.
bool test_perft_table(const char* title, const char* variant_name, const perft_test_t* table,
                      bool legal);

// Runs the seven built-in perft tables in order, stopping at the first that
// fails; prints "Ok." when all pass. Returns true when all pass.
bool test_movegen(bool legal);
