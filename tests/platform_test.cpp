/*
 * Checks the clock, the configuration folder and the polling of standard input against the running
 * process itself. The environment and descriptor 0 belong to the whole process, so the tests that
 * change them first save the old state and put it back at the end for whatever runs next.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

TEST(Platform, MonotonicClockInMicroseconds) {
  int64_t start = monotonic_microseconds();
  usleep(2000);
  int64_t elapsed = monotonic_microseconds() - start;
  EXPECT_GE(elapsed, 2000);
  EXPECT_LT(elapsed, 10000000);
  EXPECT_GT(time_of_day_seconds(), 1600000000);
}

TEST(Platform, ConfigFolderFromTheEnvironment) {
  const char* saved_xdg = std::getenv("XDG_CONFIG_HOME");
  const char* saved_home = std::getenv("HOME");
  // Copied at once, because the pointers from getenv may not survive the setenv calls below.
  std::string xdg = saved_xdg ? saved_xdg : "", home = saved_home ? saved_home : "";

  setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(config_folder(), "/tmp/xdg");
  // An empty variable counts as unset, so the folder falls back to .config under HOME.
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(config_folder(), "/home/player/.config");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_EQ(config_folder(), ".");

  if (saved_xdg) setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  if (saved_home) setenv("HOME", home.c_str(), 1);
}

// Standard input replaced by a pipe: nothing waits until a line is written,
// and the end of input counts as waiting so that the next read sees it.
TEST(Platform, InputPollOnAPipe) {
  int saved = dup(STDIN_FILENO);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  dup2(fds[0], STDIN_FILENO);
  close(fds[0]);

  EXPECT_FALSE(stdin_input_waiting());
  ASSERT_EQ(write(fds[1], "ping 1\n", 7), 7);
  EXPECT_TRUE(stdin_input_waiting());
  char buffer[16];
  ASSERT_EQ(read(STDIN_FILENO, buffer, sizeof buffer), 7);
  EXPECT_FALSE(stdin_input_waiting());
  // This was the only write end left, so closing it produces the end of input.
  close(fds[1]);
  EXPECT_TRUE(stdin_input_waiting());
  EXPECT_FALSE(stdin_is_terminal());

  dup2(saved, STDIN_FILENO);
  close(saved);
}
