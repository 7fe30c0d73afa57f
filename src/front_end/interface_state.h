#pragma once
// The front end's protocol state: the record the command loop owns and
// hands to every command handler, and the process-wide flags and buffers
// that the loop, the driver and the search-time input handlers share.

#include <cstdint>
#include <string>

struct game_t;

struct interface_state_t {
  bool uci_mode = false;     // the UCI rows of the chain are live
  bool xboard_mode = false;  // xboard (CECP) protocol on
  char uci_dialect = 'c';    // 'c' UCI, 's' USI, 'C' UCCI
  int uci_time_unit = 1;     // milliseconds per unit of a "go" time
  int engine_side = 1;       // side the engine plays (1 black)
  uint64_t hash_entries = 16777216;  // table size of every new game
  int depth_limit = 60;      // maximum depth of think
  int time_per_move = 0;     // fixed milliseconds per move ("st"); 0 none
  int nps = -1;              // nodes per second; -1 off
  bool interrupt = true;     // install the thinking input handler
  bool chess960 = true;      // "bestmove" castling as king takes partner
};

// Print the prompt; also allows the "!" shell escape at the terminal.
extern bool show_prompt;
// Print the board before each prompt.
extern bool show_board;
// Engine moves in SAN.
extern bool use_san;
// Shown by "settings" only.
extern bool trap_sigint;
// False in force mode.
extern bool engine_plays;
// Ponder while the opponent is on move.
extern bool ponder_enabled;

// One line stashed by the thinking input handler; the loop handles it
// before reading new input. Empty when none is stashed.
extern std::string pending_line;

// The variant new games are created with.
extern std::string selected_variant;

// Games started, for the log.
extern int game_count;
// Square of the last xboard "lift"; -1 none.
extern int lifted_square;

// Sets the thinking-output routing, process-wide and in the game.
void set_output_routing(game_t* game, bool console, bool xboard, bool uci);

// Sends a text of any length as it is (as data, in pieces that each fit
// the output buffer of send).
void send_text(const std::string& text);

// Ends the program with status 0 through the normal exit (the
// configuration writer runs). Safe during a search: nothing is freed.
[[noreturn]] void quit_program();
