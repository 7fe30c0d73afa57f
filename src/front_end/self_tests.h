#pragma once
// What the perft and self-test commands share: reading their numbers, the
// perft lines with their timing, the guard that gives the game in use its
// board tables back after a test has built games of other variants, and
// the limits every search that a test starts runs under.

#include <string>

struct game_t;

// The depth of perft and the depth to which it lists each move's count,
// read from the text after the command word (6 and 0 when missing). The
// depth is kept to max_perft_depth: a deeper perft would walk one line of
// moves so deep that the program runs out of stack long before it counts
// anything.
constexpr int max_perft_depth = 80;
void read_perft_depths(const std::string& text, int& depth, int& print_depth);

// Perft to each depth from 1 to depth in turn, one line per depth with the
// count, the seconds and the speed of that depth alone; a run stopped by
// abort_search prints nothing for the stopped depth.
void print_perft_lines(game_t* game, int depth, int print_depth, bool legal);

// The milliseconds a search started by a test command may take when no
// fixed time per move ("st") is set.
constexpr int test_search_milliseconds = 10000;

// The input handler of a search started by a test command: any line that
// arrives stops the search, and every later search of the same test at
// once; "quit" ends the program, any other line is left for the command
// loop to take next.
bool test_search_input(game_t* game);

// The input handler that the benchmark and the test suites give their
// games: test_search_input while a test command runs them, else none (so
// that a benchmark run by a tool never reads input).
using test_input_handler_t = bool (*)(game_t* game);
extern test_input_handler_t self_test_input_handler;

// Puts the process-wide board tables (square names, letters, geometry) of
// both board widths back as they were when it was made: tests build games
// of other variants, which rewrite them.
class board_tables_guard_t {
 public:
  board_tables_guard_t();
  ~board_tables_guard_t();
  board_tables_guard_t(const board_tables_guard_t&) = delete;
  board_tables_guard_t& operator=(const board_tables_guard_t&) = delete;

 private:
  struct saved_t;
  saved_t* saved;
};
