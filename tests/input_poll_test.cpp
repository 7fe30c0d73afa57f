#include "search/input_poll.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

namespace {

// Standard input replaced by a pipe for the length of a test.
class InputPoll : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_stdin = dup(STDIN_FILENO);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    writer = fds[1];
    set_buffered_line_pending(false);
  }
  void TearDown() override {
    if (writer >= 0) close(writer);
    dup2(saved_stdin, STDIN_FILENO);
    close(saved_stdin);
    set_buffered_line_pending(false);
  }
  void send(const char* text) {
    ASSERT_EQ(write(writer, text, std::strlen(text)), ssize_t(std::strlen(text)));
  }
  // The number of calls until input_waiting first answers true (up to
  // limit, which means never).
  static int calls_until_waiting(int limit) {
    for (int call = 1; call <= limit; call++)
      if (input_waiting()) return call;
    return limit + 1;
  }

  int saved_stdin = -1;
  int writer = -1;
};

// While nothing waits the answer is false; a line written between looks is
// seen within one interval, and from then on at every call until it is read.
TEST_F(InputPoll, SeesInputWithinOneInterval) {
  EXPECT_EQ(calls_until_waiting(3 * input_poll_interval), 3 * input_poll_interval + 1);
  send("usermove e2e4\n");
  EXPECT_LE(calls_until_waiting(2 * input_poll_interval), input_poll_interval);
  for (int call = 0; call < 10; call++) EXPECT_TRUE(input_waiting());
  EXPECT_TRUE(poll_input(nullptr));

  // The poll reads nothing: the whole line is still there.
  char buffer[32] = {};
  ASSERT_EQ(read(STDIN_FILENO, buffer, sizeof buffer), 14);
  EXPECT_STREQ(buffer, "usermove e2e4\n");
  EXPECT_FALSE(input_waiting());
}

// A lone call some milliseconds after the last look (the main loop's,
// after a search) looks afresh.
TEST_F(InputPoll, LoneCallAfterAPauseLooksAfresh) {
  EXPECT_FALSE(input_waiting());
  EXPECT_FALSE(input_waiting());
  send("new\n");
  usleep(20000);
  EXPECT_TRUE(input_waiting());
}

// A line the reader holds in its buffer is waiting input, with nothing on
// the descriptor; a reader's report makes the next call look afresh.
TEST_F(InputPoll, BufferedLineCountsAsWaiting) {
  EXPECT_FALSE(input_waiting());
  set_buffered_line_pending(true);
  EXPECT_TRUE(input_waiting());
  EXPECT_TRUE(wait_for_input(0));
  set_buffered_line_pending(false);
  EXPECT_FALSE(input_waiting());
  send("?\n");
  set_buffered_line_pending(false);
  EXPECT_TRUE(input_waiting());
}

// The end of input counts as waiting, so that the reader sees it.
TEST_F(InputPoll, EndOfInputIsWaiting) {
  EXPECT_FALSE(wait_for_input(1));
  close(writer);
  writer = -1;
  EXPECT_TRUE(wait_for_input(1000));
  EXPECT_TRUE(input_waiting());
}

}  // namespace
