#pragma once
// xboard sessions with the real program for the tests of the engine's own
// play: a session past its start-up lines, exchanges that end in a ping,
// and filters for the protocol lines among thinking output.

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "program_session.h"

// An xboard session past its start-up lines, with a variants file when one
// is given.
struct xboard_session_t : program_session_t {
  explicit xboard_session_t(std::vector<std::string> args = {"-xboard"})
      : program_session_t(args) {
    send("ping 1");
    find_line("pong 1");
  }

  // Sends the lines, then a ping, and returns every line before the pong.
  std::vector<std::string> exchange(const std::vector<std::string>& lines, int timeout_ms = 5000) {
    for (const std::string& line : lines) send(line);
    send("ping 99");
    std::vector<std::string> answer = read_until("pong 99", timeout_ms);
    if (!answer.empty() && answer.back() == "pong 99") answer.pop_back();
    return answer;
  }

  // The next "move" line (skipping thinking output), or nothing.
  std::optional<std::string> engine_move(int timeout_ms = 10000) {
    return find_line("move ", timeout_ms);
  }
};

// An xboard thinking line: depth, score, time, nodes and the variation,
// the numbers in columns.
inline bool is_thinking_line(const std::string& line) {
  size_t at = 0;
  auto number = [&] {
    while (at < line.size() && line[at] == ' ') at++;
    if (at < line.size() && line[at] == '-') at++;
    const size_t start = at;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) at++;
    return at > start && at < line.size() && line[at] == ' ';
  };
  return number() && number();
}

// Lines other than thinking output and comments.
inline std::vector<std::string> protocol_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (!is_thinking_line(line) && line.rfind("#", 0) != 0 && line.rfind("Hint:", 0) != 0)
      kept.push_back(line);
  return kept;
}

