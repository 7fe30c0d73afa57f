#pragma once
// The time-control record of a game and its time allotment. The front end
// fills the record from the protocol's time controls and chooses its mode
// with one of the three setters; the search starts it when it begins to
// think and asks time_check whether the time for the move is up. It also
// carries the search's node limit and node counter. Times are in
// milliseconds, the start time in microseconds of a monotonic clock, so
// that changes of the time of day never disturb a running search.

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

// The allotment without a time check: no limit.
constexpr int unlimited_time = 2147483647;

// Microseconds of a monotonic clock; only differences between two values
// mean anything.
int64_t get_timer();

// Starts the clock of a search: no extra time yet, the start time now.
void clock_start(chess_clock_t* clock);

// Milliseconds since clock_start.
int clock_elapsed(const chess_clock_t* clock);

// The milliseconds this move may use: the fixed time when one is set, no
// limit without a time check, else a share of the time left with part of
// the increment and the extra time, never more than seven eighths of the
// time left.
int allotted_time(const chess_clock_t* clock);

// The two time checks: the fixed time, or the allotment, has elapsed.
bool fixed_time_up(const chess_clock_t* clock);
bool time_up(const chess_clock_t* clock);

// The three modes of the clock.
void set_fixed_time(chess_clock_t* clock, int milliseconds);
void set_normal_time(chess_clock_t* clock);
void set_infinite_time(chess_clock_t* clock);
