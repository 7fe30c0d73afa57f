#pragma once
// The time-control record of a game. The front end fills it from the
// protocol's time controls and chooses its mode; the search starts it when
// it begins to think and asks time_check whether the time for the move is
// up. It also carries the search's node limit and node counter. Times are
// in milliseconds, the start time in microseconds.

#include <cstdint>

struct chess_clock_t {
  int time_left;          // Milliseconds left on the engine's clock.
  int increment;          // Milliseconds added per move.
  int fixed_time;         // Milliseconds per move with a fixed time; else 0.
  int extra_time;         // Time the search grants itself beyond its share.
  int64_t start_time;     // Timer value when the search started.
  int moves_to_go;        // Moves until the next time control; 0 for none.
  int moves_per_session;  // Moves per time control of "level".
  int game_ply;           // Plies played when the search started.
  uint64_t node_limit;    // 0 for no limit.
  uint64_t node_count;    // Nodes of the current search.
  // True when the time for this move is up; null lets the search run until
  // it is stopped.
  bool (*time_check)(const chess_clock_t* clock);
};
