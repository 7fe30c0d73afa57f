#include "search/chess_clock.h"

#include <algorithm>

#include "platform/platform.h"

int64_t get_timer() { return monotonic_microseconds(); }

void clock_start(chess_clock_t* clock) {
  clock->extra_time = 0;
  clock->start_time = get_timer();
}

int clock_elapsed(const chess_clock_t* clock) {
  const int64_t elapsed = (get_timer() - clock->start_time) / 1000;
  return int(std::min<int64_t>(elapsed, unlimited_time));
}

// All sums and products in 64 bits: a protocol may send times near the
// limit of an int, and 5 * increment or share + increment must not wrap.
int allotted_time(const chess_clock_t* clock) {
  if (clock->fixed_time != 0) return clock->fixed_time;
  if (!clock->time_check) return unlimited_time;

  const int64_t t = clock->time_left, i = clock->increment;
  int64_t share;
  if (clock->moves_to_go == 0 && clock->game_ply > 19) {
    share = t / 20;
  } else {
    const int64_t m = clock->moves_to_go != 0 ? clock->moves_to_go : int64_t(clock->game_ply) + 15;
    if (m <= 0) {  // (0 only for a negative ply count; never divide by it)
      share = t / 10;
    } else {
      share = t / m;
      // Close to the time control keep a little in hand (0.95 of the share).
      if (m <= 4) share = share * 19 / 20;
    }
  }

  int64_t allotment;
  if (5 * i > t) {
    allotment = 3 * i / 4;
  } else {
    allotment = share;
    if (i / 2 < t) allotment += i / 2;
    allotment += std::min<int64_t>(clock->extra_time, t);
  }
  return int(std::min(allotment, t - t / 8));
}

bool fixed_time_up(const chess_clock_t* clock) { return clock_elapsed(clock) >= clock->fixed_time; }

bool time_up(const chess_clock_t* clock) { return clock_elapsed(clock) >= allotted_time(clock); }

void set_fixed_time(chess_clock_t* clock, int milliseconds) {
  clock->fixed_time = milliseconds;
  clock->time_check = fixed_time_up;
}

void set_normal_time(chess_clock_t* clock) {
  clock->fixed_time = 0;
  clock->time_check = time_up;
}

void set_infinite_time(chess_clock_t* clock) { clock->time_check = nullptr; }
