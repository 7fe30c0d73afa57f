#pragma once
// Reading one line of standard input. Lines have no length limit: a line
// of any length comes back whole. The reader keeps what it read beyond the
// line and tells the input poll whether that holds another whole line, so
// the poll counts it as waiting input. Every reader of standard input
// (the command loop and the search-time handlers) goes through here.

#include <string>
#include <string_view>

// Reads up to and without the next line feed. False at end of input (or a
// read error) with nothing read; a last line without a line feed counts.
bool read_input_line(std::string& line);

// Cuts the line at its first CR or LF, then removes leading and trailing
// white space.
void trim_line(std::string& line);

// The text without leading and trailing white space.
std::string trimmed(std::string_view text);
