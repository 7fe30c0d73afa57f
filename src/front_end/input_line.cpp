#include "front_end/input_line.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>

bool read_input_line(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    char c;
    ssize_t got = read(STDIN_FILENO, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return any;
    any = true;
    if (c == '\n') return true;
    line.push_back(c);
  }
}

void trim_line(std::string& line) {
  size_t end = line.find_first_of("\r\n");
  if (end != std::string::npos) line.erase(end);
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t last = line.size();
  while (last > 0 && blank(line[last - 1])) last--;
  line.erase(last);
  size_t first = 0;
  while (first < line.size() && blank(line[first])) first++;
  line.erase(0, first);
}
