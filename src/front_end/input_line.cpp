#include "front_end/input_line.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "search/input_poll.h"

namespace {

// What was read from standard input beyond the lines handed out.
std::string unread;

// True when unread holds a whole line.
bool line_buffered() { return unread.find('\n') != std::string::npos; }

}  // namespace

bool read_input_line(std::string& line) {
  line.clear();
  size_t end;
  while ((end = unread.find('\n')) == std::string::npos) {
    char chunk[4096];
    ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // End of input: a last line without a line feed still counts.
      bool any = !unread.empty();
      line.swap(unread);
      unread.clear();
      set_buffered_line_pending(false);
      return any;
    }
    unread.append(chunk, size_t(got));
  }
  line.assign(unread, 0, end);
  unread.erase(0, end + 1);
  set_buffered_line_pending(line_buffered());
  return true;
}

std::string trimmed(std::string_view text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t first = 0, last = text.size();
  while (first < last && blank(text[first])) first++;
  while (last > first && blank(text[last - 1])) last--;
  return std::string(text.substr(first, last - first));
}

void trim_line(std::string& line) {
  size_t end = line.find_first_of("\r\n");
  if (end != std::string::npos) line.erase(end);
  line = trimmed(line);
}
