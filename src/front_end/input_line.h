#pragma once
// Reading one line of standard input. Lines have no length limit: a line
// of any length comes back whole. Standard input is read without a buffer
// of its own, so the input poll on the descriptor stays true to what the
// next read sees.

#include <string>

// Reads up to and without the next line feed. False at end of input (or a
// read error) with nothing read; a last line without a line feed counts.
bool read_input_line(std::string& line);

// Cuts the line at its first CR or LF, then removes leading and trailing
// white space.
void trim_line(std::string& line);
