#include "search/chess_clock.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A clock in normal mode with the given time left, increment, moves to go
// and plies played.
chess_clock_t normal_clock(int time_left, int increment, int moves_to_go, int game_ply) {
  chess_clock_t clock{};
  set_normal_time(&clock);
  clock.time_left = time_left;
  clock.increment = increment;
  clock.moves_to_go = moves_to_go;
  clock.game_ply = game_ply;
  return clock;
}

struct allotment_case_t {
  int time_left, increment, moves_to_go, game_ply, extra_time;
  int expected;
};

TEST(ChessClock, AllotmentFigures) {
  const allotment_case_t cases[] = {
      // No moves to go: a fifteenth at ply 0, a 34th at ply 19, a 20th from ply 20.
      {30000, 0, 0, 0, 0, 2000},
      {34000, 0, 0, 19, 0, 1000},
      {20000, 0, 0, 20, 0, 1000},
      {20000, 0, 0, 200, 0, 1000},
      // Four moves to go: 10000 / 4 kept at 0.95.
      {10000, 0, 4, 30, 0, 2375},
      {10000, 0, 5, 30, 0, 2000},
      // A large increment decides alone: 3/4 of it.
      {10000, 3000, 0, 0, 0, 2250},
      {10000, 3000, 0, 0, 5000, 2250},
      // Share plus half the increment plus the extra time.
      {60000, 1000, 0, 40, 0, 3500},
      {60000, 1000, 0, 40, 2000, 5500},
      // Never more than seven eighths of the time left.
      {8000, 0, 1, 0, 0, 7000},
      {8000, 0, 0, 40, 100000, 7000},
      // Negative moves to go: a tenth.
      {10000, 0, -1, 0, 0, 1000},
  };
  for (const allotment_case_t& c : cases) {
    chess_clock_t clock = normal_clock(c.time_left, c.increment, c.moves_to_go, c.game_ply);
    clock.extra_time = c.extra_time;
    EXPECT_EQ(allotted_time(&clock), c.expected)
        << c.time_left << " ms, inc " << c.increment << ", to go " << c.moves_to_go << ", ply "
        << c.game_ply << ", extra " << c.extra_time;
  }
}

// Times near the limit of an int (a UCI "go" may send them) do not wrap.
TEST(ChessClock, HugeTimesDoNotWrap) {
  chess_clock_t clock = normal_clock(2000000000, 1000000000, 0, 0);
  EXPECT_EQ(allotted_time(&clock), 750000000);

  clock = normal_clock(INT_MAX, 400000000, 0, 40);
  clock.extra_time = INT_MAX;
  EXPECT_EQ(allotted_time(&clock), INT_MAX - INT_MAX / 8);
}

TEST(ChessClock, ModesAndTimeChecks) {
  chess_clock_t clock = normal_clock(60000, 0, 0, 0);
  clock.extra_time = 500;
  clock_start(&clock);
  EXPECT_EQ(clock.extra_time, 0);
  EXPECT_EQ(clock.time_check, time_up);
  EXPECT_FALSE(clock.time_check(&clock));
  // Pretend the search started five seconds ago: the allotment of 4 s is up.
  clock.start_time = get_timer() - 5000000;
  EXPECT_GE(clock_elapsed(&clock), 5000);
  EXPECT_TRUE(clock.time_check(&clock));

  set_fixed_time(&clock, 100);
  EXPECT_EQ(allotted_time(&clock), 100);
  clock_start(&clock);
  EXPECT_FALSE(clock.time_check(&clock));
  clock.start_time -= 100000;
  EXPECT_TRUE(clock.time_check(&clock));

  set_normal_time(&clock);
  EXPECT_EQ(clock.fixed_time, 0);
  EXPECT_EQ(allotted_time(&clock), 4000);
  set_infinite_time(&clock);
  EXPECT_EQ(clock.time_check, nullptr);
  EXPECT_EQ(allotted_time(&clock), unlimited_time);
}

}  // namespace
