#pragma once
// The command chain: one fixed table of rows, each a test on the whole
// trimmed input line and the handler that runs when the test matches. The
// first matching row wins; a line that no row takes is tried as a move.
//
// The handlers live beside their siblings, one header per group:
//   mode and xboard commands   xboard_commands.h
//   game commands              game_commands.h
//   the UCI family             uci_commands.h
//   information and tests      info_commands.h

#include <string>

#include "front_end/interface_state.h"

struct game_t;

// How the command loop goes on after a handler.
enum class command_outcome {
  driver,         // on to the after-command driver (the usual end)
  analysis_step,  // on to the driver's analysis step only
  next_line,      // straight back to the top of the loop
};

// Every handler: the protocol state, the current game (a handler that
// replaces the game stores the new one here) and the trimmed line.
using command_handler_t = command_outcome (*)(interface_state_t& state, game_t*& game,
                                              const std::string& line);

enum class match_kind {
  is,          // the line is the text
  begins,      // the line begins with the text
  contains,    // the text stands in the line's command words (below)
  first_char,  // the line begins with the text's one character
  any_line,    // any non-empty line
};

// When a row is live.
enum class row_mode {
  always,
  uci_only,     // only in UCI mode
  console_only  // only at the terminal with the prompt on (no protocol mode)
};

struct command_row_t {
  match_kind kind;
  const char* text;
  command_handler_t handler;
  row_mode mode;
};

// The chain, in the order the rows are tested.
extern const command_row_t command_chain[];
extern const int command_chain_length;

// True when the row's test matches the line. A contains test looks for the
// text as whole words (delimited by blanks or the line's ends), and never in
// the argument of a command that takes a file name, a position or a move
// list, so such an argument is never read as another command.
bool row_matches(const command_row_t& row, const std::string& line);

// The first live row that matches the line, or null (the empty line).
const command_row_t* find_command(const interface_state_t& state, const std::string& line);

// Runs the handler of the first matching row.
command_outcome run_command(interface_state_t& state, game_t*& game, const std::string& line);
