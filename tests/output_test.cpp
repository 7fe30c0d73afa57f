/*
 * Checks that send writes formatted text to standard output and, while log_file is open, to the
 * log with a "> " mark, and that print_error writes to standard error, each call cut at the same
 * buffer size. The log tests share the globals log_file and log_line_start, which the fixture sets
 * before and restores after each test, since the test without a log requires log_file to be null.
 * The remaining tests cover console colours and small text helpers.
 */
#include "game/output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Opens a fresh log as the front end does, and reads it back.
struct log_fixture : testing::Test {
  void SetUp() override {
    log_file = std::tmpfile();
    ASSERT_NE(log_file, nullptr);
    log_line_start = true;
  }
  void TearDown() override {
    std::fclose(log_file);
    log_file = nullptr;
    log_line_start = true;
  }
  // Rewinding moves the position in the log, so call this after the last send.
  std::string log_text() {
    std::fflush(log_file);
    std::rewind(log_file);
    std::string text;
    for (int c; (c = std::fgetc(log_file)) != EOF;) text += char(c);
    return text;
  }
};

}  // namespace

using SendLog = log_fixture;

// A newline anywhere in a text makes the next text count as a line start: after "a\nb" the "c" is
// marked, giving "b> c".
TEST_F(SendLog, MarksEachTextThatBeginsALogLine) {
  testing::internal::CaptureStdout();
  send("feature done=0\n");
  send("pong %d\n", 7);
  send("move ");
  send("e2e4");
  send("\n");
  send("a\nb");
  send("c\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "feature done=0\npong 7\nmove e2e4\na\nbc\n");
  EXPECT_EQ(log_text(), "> feature done=0\n> pong 7\n> move e2e4\n> a\nb> c\n");
}

TEST_F(SendLog, CutsLongOutputAtTheBufferSize) {
  std::string line(100000, 'x');
  testing::internal::CaptureStdout();
  send("%s\n", line.c_str());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.size(), size_t(output_buffer_size - 1));
  EXPECT_EQ(out.find('\n'), std::string::npos);
  // The log holds the size - 1 characters kept plus the two of the mark.
  EXPECT_EQ(log_text().size(), size_t(output_buffer_size + 1));
  // The newline was cut off, so the next text continues the log line.
  EXPECT_FALSE(log_line_start);
}

TEST(Send, WithoutALogOnlyWritesStandardOutput) {
  ASSERT_EQ(log_file, nullptr);
  static char buffer[output_buffer_size];
  output_buffer = buffer;
  testing::internal::CaptureStdout();
  send("%s %d\n", "ok", 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ok 1\n");
  EXPECT_STREQ(output_buffer, "ok 1\n");
  output_buffer = nullptr;
}

TEST(PrintError, WritesStandardError) {
  testing::internal::CaptureStderr();
  print_error("Error (%s): %s\n", "unknown", "x");
  std::string line(70000, 'y');
  print_error("%s", line.c_str());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.substr(0, 20), "Error (unknown): x\ny");
  // The first message has 19 characters, and the limit applies to each call separately.
  EXPECT_EQ(err.size(), 19 + size_t(output_buffer_size - 1));
}

// The low digit is the foreground and the high digit the background. Setting one keeps the other,
// and black on 0x1f keeps the bright bit 8, giving 0x18. Escape 46, cyan, becomes 3 because the
// console swaps the red and blue bits.
TEST(ConsoleColour, AttributeByEscapeNumber) {
  struct {
    const char* escape;
    uint16_t current, expected;
  } cases[] = {
      {"\x1b[45m", 0x0f, 0x5f}, {"\x1b[0m", 0x5f, 0x07}, {"\x1b[31m", 0x1e, 0x1e},
      {"\x1b[1m", 0x07, 0x0f},  {"\x1b[30m", 0x1f, 0x18}, {"\x1b[37m", 0x10, 0x17},
      {"\x1b[44m", 0x5f, 0x1f}, {"\x1b[46m", 0x0f, 0x3f}, {"\x1b[m", 0x5f, 0x07},
      {"", 0x5f, 0x07},
  };
  for (const auto& c : cases) EXPECT_EQ(console_colour_attribute(c.escape, c.current), c.expected) << c.escape + 1;
}

// Captured output goes to a file, not a terminal.
TEST(ConsoleColour, NoEscapesWhenOutputIsNotATerminal) {
  testing::internal::CaptureStdout();
  set_console_colour("\x1b[45m");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(TextUtilities, TrimStripCompare) {
  char moves[] = "  e4";
  EXPECT_STREQ(trim_left(moves), "e4");
  char empty[] = "";
  EXPECT_STREQ(trim_left(empty), "");
  char blanks[] = " \t ";
  EXPECT_STREQ(trim_left(blanks), "");
  char none[] = "Nf3";
  // This compares pointers: the result points into the argument and is not a copy.
  EXPECT_EQ(trim_left(none), none);

  char crlf[] = "usi\r\n";
  EXPECT_STREQ(strip_newline(crlf), "usi");
  char middle[] = "go\nponder";
  EXPECT_STREQ(strip_newline(middle), "go");

  EXPECT_TRUE(streq("uci", "uci"));
  EXPECT_FALSE(streq("uci", "ucci"));
}
