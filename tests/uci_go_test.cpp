// The limits of the UCI family's "go" lines and the Hash option's table
// sizes.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "front_end/interface_state.h"
#include "front_end/uci_go.h"

namespace {

// Checks how "go" lines become search limits and how megabytes become a count of hash entries.
// This helper builds the interface state for a dialect letter; the tests pass it to read_go_limits
// with a line and a side, and compare the fields that come back. The unit set here scales UCCI
// clock values: with 'C' it is 1000, so "time 300" is expected as 300000 ms, and with the other
// letters it is 1.
interface_state_t dialect_state(char dialect) {
  interface_state_t state;
  state.uci_dialect = dialect;
  state.uci_time_unit = dialect == 'C' ? 1000 : 1;
  return state;
}

TEST(uci_go, reads_each_limit_of_the_line) {
  using mode = go_limits_t::mode_t;
  const struct {
    char dialect;
    int side;
    const char* line;
    mode clock_mode;
    // A time_left of -1 is the result when the line gives no clock value. In these rows fixed_time
    // stays at 5000 unless movetime, or a byoyomi beside a running clock, replaces it.
    int fixed_time, time_left, increment, moves_to_go, depth;
  } cases[] = {
      // Without limits: 5 s a move to depth 60.
      {'c', 0, "go", go_limits_t::fixed, 5000, -1, 0, 0, 60},
      {'c', 0, "go movetime 1500", go_limits_t::fixed, 1500, -1, 0, 0, 60},
      {'c', 1, "go wtime 60000 btime 30000 winc 100 binc 200", go_limits_t::normal, 5000, 30000, 200, 0, 60},
      {'c', 0, "go wtime 60000 btime 30000 winc 100 binc 200", go_limits_t::normal, 5000, 60000, 100, 0, 60},
      {'c', 0, "go wtime 1000 btime 1000 movestogo 20", go_limits_t::normal, 5000, 1000, 0, 20, 60},
      {'c', 0, "go depth 7", go_limits_t::infinite, 5000, -1, 0, 0, 7},
      {'c', 0, "go infinite", go_limits_t::infinite, 5000, -1, 0, 0, 60},
      {'c', 0, "go mate 3", go_limits_t::infinite, 5000, -1, 0, 0, 3},
      // USI: "btime" is the clock of the side that moves first.
      {'s', 0, "go btime 30000 wtime 60000", go_limits_t::normal, 5000, 30000, 0, 0, 60},
      {'s', 1, "go btime 30000 wtime 60000", go_limits_t::normal, 5000, 60000, 0, 0, 60},
      {'s', 0, "go btime 0 wtime 0 byoyomi 10000", go_limits_t::normal, 5000, 0, 10000, 0, 60},
      {'s', 0, "go btime 60000 wtime 60000 byoyomi 1000", go_limits_t::fixed, 1000, 60000, 0, 1, 60},
      {'s', 0, "go btime 60000 wtime 60000 byoyomi 0", go_limits_t::normal, 5000, 60000, 0, 0, 60},
      // UCCI: seconds, " time" and " increment" beside the opponent's.
      {'C', 0, "go time 300 increment 5 opptime 100 oppincrement 3", go_limits_t::normal, 5000, 300000, 5000, 0, 60},
      {'C', 0, "go time 300 movestogo 10", go_limits_t::normal, 5000, 300000, 0, 10, 60},
      // Truncated lines and numbers out of range.
      {'c', 0, "go wtime", go_limits_t::fixed, 5000, -1, 0, 0, 60},
      {'c', 0, "go depth", go_limits_t::infinite, 5000, -1, 0, 0, 60},
      {'c', 0, "go wtime 99999999999999999999999", go_limits_t::normal, 5000, INT_MAX / 2, 0, 0, 60},
      {'c', 0, "go wtime -500", go_limits_t::normal, 5000, 0, 0, 0, 60},
      {'c', 0, "go depth 100000", go_limits_t::infinite, 5000, -1, 0, 0, 60},
      {'c', 0, "go depth -3", go_limits_t::infinite, 5000, -1, 0, 0, 1},
  };
  // Some rows hold finer rules. "byoyomi 10000" with an empty clock becomes an increment, but
  // "byoyomi 1000" with 60000 ms left becomes a fixed 1000 ms with one move to go. "go depth"
  // without a number still switches to infinite mode and keeps depth 60, whereas "go wtime"
  // without one changes nothing. Depths are held between 1 and 60.
  for (const auto& c : cases) {
    const go_limits_t go = read_go_limits(dialect_state(c.dialect), c.line, c.side);
    EXPECT_EQ(go.mode, c.clock_mode) << c.line;
    EXPECT_EQ(go.fixed_time, c.fixed_time) << c.line;
    EXPECT_EQ(go.time_left, c.time_left) << c.line;
    EXPECT_EQ(go.increment, c.increment) << c.line;
    EXPECT_EQ(go.moves_to_go, c.moves_to_go) << c.line;
    EXPECT_EQ(go.depth, c.depth) << c.line;
  }
}

TEST(uci_go, ucci_milliseconds_after_usemillisec) {
  interface_state_t state = dialect_state('C');
  // Overrides the unit of 1000 that the helper set for 'C', so the same kind of line now gives 300
  // and not 300000.
  state.uci_time_unit = 1;
  const go_limits_t go = read_go_limits(state, "go time 300 increment 5", 0);
  EXPECT_EQ(go.time_left, 300);
  EXPECT_EQ(go.increment, 5);
}

TEST(uci_go, ponder_and_infinite_wait_for_stop) {
  const interface_state_t state = dialect_state('c');
  EXPECT_TRUE(read_go_limits(state, "go ponder wtime 1000 btime 1000", 0).ponder);
  EXPECT_TRUE(read_go_limits(state, "go ponder wtime 1000 btime 1000", 0).wait_for_stop);
  EXPECT_TRUE(read_go_limits(state, "go infinite", 0).wait_for_stop);
  EXPECT_FALSE(read_go_limits(state, "go infinite", 0).ponder);
  // A depth limit ends the search by itself, so it must not wait for "stop", although its mode is
  // infinite just as for "go infinite".
  EXPECT_FALSE(read_go_limits(state, "go depth 5", 0).wait_for_stop);
  EXPECT_TRUE(read_go_limits(state, "go mate 2", 0).mate);
  EXPECT_EQ(read_go_limits(state, "go movetime 700", 0).time_per_move, 700);
}

TEST(uci_hash, megabytes_give_the_largest_power_of_two_that_fits) {
  // The counts match 32 bytes an entry: 64 * 1048576 / 32 = 2097152. The 4096 row needs a byte
  // count of 2^32, which does not fit 32 bits.
  EXPECT_EQ(uci_hash_entries(64), 2097152u);
  EXPECT_EQ(uci_hash_entries(8), 262144u);
  EXPECT_EQ(uci_hash_entries(1), 32768u);
  EXPECT_EQ(uci_hash_entries(4096), 134217728u);
}

}  // namespace
