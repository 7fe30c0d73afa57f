#pragma once
// Start-up: the command line, the configuration file, the first game, and
// then the command loop.

#include <string>
#include <vector>

#include "front_end/interface_state.h"

// What the command line asks for.
struct command_line_t {
  bool uci_mode = false;
  bool xboard_mode = false;
  char uci_dialect = 'c';
  bool index_default_variants = true;
  std::string selected_variant;  // empty: none given
  std::string normal_variant = "chess";
  std::string eval_file;
  std::vector<std::string> variant_files;  // in the order given
  std::string log_name;                    // empty: no log
  bool log_emptied = false;
  std::string error;  // a message for standard error: the program ends
};

// Reads the arguments (argv[1] on). Each option is a whole argument; any
// other argument that begins with "-" is an error, any other names a
// variants file. Prints the "Using ..." lines of -book and -eval.
command_line_t parse_command_line(int argc, const char* const* argv);

// The whole program: start-up, then the command loop. Returns the exit
// status.
int run_program(int argc, const char* const* argv);
