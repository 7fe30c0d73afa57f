// The game commands on a game: the clock and search settings ("time",
// "level", "st", "nps", "maxnodes", "memory", "sd"), "go"/"playother",
// "undo" and "remove" with the time-left record, and the commands that
// answer the opponent ("draw", "hint") or switch output and play.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "front_end/game_commands.h"
#include "front_end/settings.h"
#include "front_end/time_control.h"
#include "game/output.h"
#include "game/game.h"
#include "search/hash_table.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

// Runs the front end's command handlers directly on a fresh chess game and checks what each one
// leaves in the interface state, the game clock and the front end's global settings. Each test
// gets its own state and game, and a handler receives the whole line, command word included. What
// a handler returns is at most compared; nothing here acts on it, so "go" sets sides and clock
// without a search being awaited. Many steps build on the value the previous one left, which is
// how unreadable input is shown to change nothing, so their order matters. Globals outlive the
// fixture, and some tests put them back by hand.
class GameCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    state.hash_entries = 1024;
    game = create_variant_game("chess");
    ASSERT_NE(game, nullptr);
    game->start_new_game();
  }
  void TearDown() override { delete game; }

  command_outcome run(command_handler_t handler, const std::string& line) { return handler(state, game, line); }

  small_hash_t small_hash;
  interface_state_t state;
  game_t* game = nullptr;
};

// The text counts hundredths of a second and the clock milliseconds, less a 100 ms margin: "6000"
// becomes 60000 - 100 = 59900. The margin is dropped when it would eat everything, so "10" stays
// at 100 rather than 0. Negative text gives 0, and numbers too large for an int stop at INT_MAX.
TEST_F(GameCommands, TimeLeavesASafetyMargin) {
  struct row_t {
    const char* text;
    int time_left;
  };
  const row_t rows[] = {{"6000", 59900}, {"50", 400}, {"10", 100}, {"0", 0}, {"-50", 0},
                        {"99999999999999", INT_MAX}, {"1e999", INT_MAX}};
  for (const row_t& row : rows) {
    set_time_left(game, row.text);
    EXPECT_EQ(game->clock.time_left, row.time_left) << row.text;
    // No move has been played, so the record for ply 0 must follow the clock.
    EXPECT_EQ(game->time_history[0], row.time_left) << row.text;
  }
  // Unreadable text leaves the clock as it was.
  for (const char* text : {"", "abc", "nan", "inf"}) {
    // The INT_MAX expected here is what the last row above left behind. "inf" counts as unreadable
    // although the overflowing "1e999" is accepted.
    set_time_left(game, text);
    EXPECT_EQ(game->clock.time_left, INT_MAX) << text;
  }
}

// The fields are moves, minutes or minutes:seconds, and increment in seconds; a missing increment
// is 0. In these rows the 100 ms margin comes off only when the increment is 0: "40 5 0" gives
// 300000 - 100 = 299900, while "0 2 12" keeps all 120000. Clamping comes before the margin, hence
// INT_MAX - 100 for the oversized minutes.
TEST_F(GameCommands, LevelSetsTheSession) {
  struct row_t {
    const char* text;
    int time_left, moves, increment;
  };
  const row_t rows[] = {
      {"40 5 0", 299900, 40, 0},
      {"0 2 12", 120000, 0, 12000},
      {"40 0:30 0", 29900, 40, 0},
      {"40 1:30", 89900, 40, 0},
      {"0 0:00 0.5", 0, 0, 500},
      {"40 99999999999 0", INT_MAX - 100, 40, 0},
      {"99999999999 5 99999999999", 300000, INT_MAX, INT_MAX},
      {"-1 -5:-7 -3", 0, 0, 0},
  };
  for (const row_t& row : rows) {
    set_time_control(game, row.text);
    EXPECT_EQ(game->clock.time_left, row.time_left) << row.text;
    EXPECT_EQ(game->clock.moves_per_session, row.moves) << row.text;
    EXPECT_EQ(game->clock.moves_to_go, row.moves) << row.text;
    EXPECT_EQ(game->clock.increment, row.increment) << row.text;
    // The session globals must match the clock, margin included.
    EXPECT_EQ(session_time, row.time_left) << row.text;
    EXPECT_EQ(session_increment, row.increment) << row.text;
  }
  // Cut short: nothing changes.
  for (const char* text : {"", "40", "x 5 0", "40 x"}) {
    set_time_control(game, text);
    EXPECT_EQ(game->clock.time_left, 0) << text;
    EXPECT_EQ(game->clock.moves_per_session, 0) << text;
  }
}

TEST_F(GameCommands, FixedTimeAndNodeRate) {
  run(cmd_st, "st 0.5");
  EXPECT_EQ(state.time_per_move, 500);
  EXPECT_EQ(game->clock.fixed_time, 500);
  // With no number the handler falls back to 5 seconds, whereas "nps" and "sd" keep their old
  // value when the text is unreadable.
  run(cmd_st, "st ");
  EXPECT_EQ(state.time_per_move, 5000);
  run(cmd_st, "st 1e300");
  EXPECT_EQ(state.time_per_move, INT_MAX);
  // Negative times are raised to 1 ms, so the fixed time does not become zero or negative.
  run(cmd_st, "st -4");
  EXPECT_EQ(state.time_per_move, 1);

  // The node limit is rate times milliseconds over 1000: 1000000 * 2000 / 1000 = 2000000. Either
  // command must recompute it, since the time or the rate may change last.
  run(cmd_st, "st 2");
  run(cmd_nps, "nps 1000000");
  EXPECT_EQ(state.nps, 1000000);
  EXPECT_EQ(game->clock.node_limit, 2000000u);
  run(cmd_st, "st 99999999");
  EXPECT_EQ(state.time_per_move, INT_MAX);
  // The product needs 64 bits: 1000000 * INT_MAX does not fit an int, even though the time itself
  // was already clamped.
  EXPECT_EQ(game->clock.node_limit, uint64_t(1000000) * INT_MAX / 1000);
  run(cmd_nps, "nps abc");
  EXPECT_EQ(state.nps, 1000000);
  // Any negative rate here is stored as -1 and clears the node limit derived from the earlier
  // rate.
  run(cmd_nps, "nps -9");
  EXPECT_EQ(state.nps, -1);
  EXPECT_EQ(game->clock.node_limit, 0u);

  // This writes the node limit directly, without rate or time. Unreadable and negative counts both
  // give 0, and an overflowing one stops at LLONG_MAX.
  run(cmd_maxnodes, "maxnodes 5000");
  EXPECT_EQ(game->clock.node_limit, 5000u);
  run(cmd_maxnodes, "maxnodes x");
  EXPECT_EQ(game->clock.node_limit, 0u);
  run(cmd_maxnodes, "maxnodes 99999999999999999999999");
  EXPECT_EQ(game->clock.node_limit, uint64_t(LLONG_MAX));
  run(cmd_maxnodes, "maxnodes -1");
  EXPECT_EQ(game->clock.node_limit, 0u);
}

// Depths are held between 1 and 60. The unreadable "x" must keep the 7 set just before, and "sd
// inf" has a handler of its own that gives the upper bound.
TEST_F(GameCommands, DepthLimit) {
  run(cmd_sd, "sd 7");
  EXPECT_EQ(state.depth_limit, 7);
  run(cmd_sd, "sd x");
  EXPECT_EQ(state.depth_limit, 7);
  run(cmd_sd, "sd 99999999999");
  EXPECT_EQ(state.depth_limit, 60);
  run(cmd_sd, "sd -3");
  EXPECT_EQ(state.depth_limit, 1);
  run(cmd_sd_inf, "sd inf");
  EXPECT_EQ(state.depth_limit, 60);
}

// One megabyte buys 32768 entries, so 8 gives 262144, and smaller or negative sizes are raised to
// one megabyte. Unreadable or missing numbers keep the 2097152 entries of the "memory 64" row
// before them.
TEST(HashMemory, MegabytesToEntries) {
  small_hash_t small_hash;
  interface_state_t state;
  game_t* game = create_variant_game("chess");
  struct row_t {
    const char* line;
    uint64_t entries;
  };
  // Sizes up to 64 MB are made for real; larger ones are only computed.
  const row_t rows[] = {{"memory 8", 262144}, {"memory 0", 32768},    {"memory 64", 2097152},
                        {"memory abc", 2097152}, {"memory", 2097152}, {"memory -5", 32768},
                        {"memory 1", 32768}};
  for (const row_t& row : rows) {
    cmd_memory(state, game, row.line);
    EXPECT_EQ(state.hash_entries, row.entries) << row.line;
    EXPECT_EQ(game->hash_size, row.entries) << row.line;
  }
  // No memory at all: the old tables and size stay.
  const hash_table_t* old_table = game->hash_table;
  // The allocator is a global hook, so it is put back before the checks run. The size to be kept
  // is the 32768 entries of the last row.
  hash_allocator = [](size_t, size_t) -> void* { return nullptr; };
  testing::internal::CaptureStderr();
  cmd_memory(state, game, "memory 8");
  testing::internal::GetCapturedStderr();
  hash_allocator = std::calloc;
  EXPECT_EQ(game->hash_table, old_table);
  EXPECT_EQ(game->hash_size, 32768u);
  EXPECT_EQ(state.hash_entries, 32768u);
  delete game;
  // 4095 * 32768 is 134184960, yet the answer is 134217728, the next power of two. That is also
  // the ceiling, which 4096 reaches exactly and larger sizes do not pass.
  EXPECT_EQ(hash_entries_for_megabytes(4095), 134217728u);
  EXPECT_EQ(hash_entries_for_megabytes(4096), 134217728u);
  EXPECT_EQ(hash_entries_for_megabytes(99999999999), 134217728u);
  EXPECT_EQ(hash_entries_for_megabytes(0), 32768u);
}

// "go" and "playother" count the moves to go of a session from the game.
TEST_F(GameCommands, GoCountsMovesToGo) {
  set_time_control(game, "40 5 0");
  run(cmd_go, "go");
  EXPECT_EQ(state.engine_side, 0);
  EXPECT_EQ(game->clock.moves_to_go, 40);
  for (const char* move : {"e2e4", "e7e5", "g1f3"}) ASSERT_TRUE(run(cmd_move, move) == command_outcome::driver);
  // After three plies black is to move, so "playother" gives the engine white, side 0.
  run(cmd_playother, "playother");
  EXPECT_EQ(state.engine_side, 0);
  // Three moves played, white's turn is black's reply away: 40 - (1 + 1).
  EXPECT_EQ(game->clock.moves_to_go, 38);
}

// Taking moves back restores the time left recorded at each ply.
TEST_F(GameCommands, UndoAndRemoveRestoreTheClock) {
  set_time_left(game, "1000");
  run(cmd_move, "e2e4");
  set_time_left(game, "900");
  run(cmd_move, "e7e5");
  set_time_left(game, "800");
  run(cmd_remove, "remove");
  EXPECT_EQ(game->get_moves_played(), 0);
  EXPECT_EQ(game->clock.time_left, 9900);
  run(cmd_move, "e2e4");
  set_time_left(game, "700");
  run(cmd_undo, "undo");
  EXPECT_EQ(game->clock.time_left, 9900);
  // Nothing left to take back: nothing happens.
  run(cmd_undo, "undo");
  run(cmd_remove, "remove");
  EXPECT_EQ(game->get_moves_played(), 0);
}

TEST_F(GameCommands, DrawHintPostForceAndRandom) {
  testing::internal::CaptureStdout();
  // Neither command has anything to say yet. The output compared below holds only the replies to
  // the second pair, so a line printed here would fail the test.
  run(cmd_draw, "draw");
  run(cmd_hint, "hint");
  game->draw_counter = 3;
  game->resign_counter = 2;
  draw_count = 2;
  run(cmd_draw, "draw");
  game->ponder_move = game->move_string_to_move("e2e4", nullptr);
  run(cmd_hint, "hint");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "offer draw\nHint: e2e4\n");
  draw_count = 0;

  // "force" must also clear the counters set to 3 and 2 above, or old scores would count towards a
  // later draw offer or resignation.
  EXPECT_EQ(run(cmd_force, "force"), command_outcome::analysis_step);
  EXPECT_FALSE(engine_plays);
  EXPECT_EQ(game->draw_counter, 0);
  EXPECT_EQ(game->resign_counter, 0);
  run(cmd_go, "go");
  EXPECT_TRUE(engine_plays);

  run(cmd_post, "post");
  // The output hook exists both in the game and as a global, and the two must change together.
  EXPECT_EQ(game->xboard_output, send);
  EXPECT_EQ(xboard_output, send);
  run(cmd_post_off, "post off");
  EXPECT_EQ(game->xboard_output, nullptr);
  EXPECT_EQ(xboard_output, nullptr);

  run(cmd_random, "random on");
  EXPECT_TRUE(game->random_noise);
  EXPECT_EQ(game->random_amplitude, random_amplitude);
  // A bare "random" after "random on" switches the noise off, and "random off" is harmless when it
  // is off already.
  run(cmd_random, "random");
  EXPECT_FALSE(game->random_noise);
  run(cmd_random, "random off");
  EXPECT_FALSE(game->random_noise);

  // Zero is raised to one line, and a missing number keeps the current 4. The global is reset at
  // the end for later tests.
  run(cmd_multipv, "multipv 0");
  EXPECT_EQ(multipv, 1);
  run(cmd_multipv, "multipv 4");
  EXPECT_EQ(multipv, 4);
  run(cmd_multipv, "multipv");
  EXPECT_EQ(multipv, 4);
  multipv = 1;
}

}  // namespace
