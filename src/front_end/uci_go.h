#pragma once
// The parts of the UCI family's "go" and "setoption" that stand on their
// own: reading the limits of a "go" line, the table size of a Hash value,
// the input handler of a "go" search and the verdict of a finished game.

#include <cstdint>
#include <string>

#include "front_end/interface_state.h"
#include "search/chess_clock.h"

struct game_t;

// What a "go" line asks for. Times are in milliseconds; -1 leaves the
// clock's value (or the "st" setting) as it was.
struct go_limits_t {
  enum mode_t { fixed, normal, infinite };
  mode_t mode = fixed;     // the clock's mode
  int fixed_time = 5000;   // the fixed time per move
  int time_per_move = -1;  // "movetime" as given, for the "st" setting
  int time_left = -1;      // the time left of the side to move
  int increment = 0;
  int moves_to_go = 0;
  int depth = 60;
  bool mate = false;           // "mate" (which USI refuses)
  bool ponder = false;         // a ponder search on the opponent's time
  bool wait_for_stop = false;  // "ponder" and "infinite": answer only when stopped
};

// The limits of a "go" line for the side to move (0 the side that moves
// first). Each word is looked for anywhere in the line and its number read
// right after it; numbers out of range are kept within the clock's.
go_limits_t read_go_limits(const interface_state_t& state, const std::string& line, int side);

// Transposition-table entries for a Hash value in megabytes: the largest
// power of two that fits the bytes (less 5 MB above 10 MB) at 24 bytes an
// entry.
uint64_t uci_hash_entries(long long megabytes);

// The clock check that a "go" put aside while it ponders.
extern bool (*saved_time_check)(const chess_clock_t* clock);

// The input handler of every "go": "ponderhit" turns a ponder search into a
// timed one, "isready" is answered, "stop" stops the search (and every
// later call says so until it has unwound), "quit" ends the program; any
// other line is dropped.
bool uci_go_input(game_t* game);

// True when a game-end code (as think returns it) is a win for the side to
// move by the variant's rules.
bool game_end_wins(game_t* game, int code);
