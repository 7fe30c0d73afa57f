#pragma once
// Reading a variant-description file line by line. The scanner, the block
// finder and the reader all see the same cleaned lines: at most 4,095
// characters, a comment from the first "#" on removed, cut at the line end,
// trailing white space removed (but never the first character, so a line
// of blanks stays non-empty and matches no key).
//
// A physical line longer than the limit is cut there and the rest of it is
// dropped, so the tail of a long line is never taken for a line of its own.
// When the dropped part held text that was not comment, the line is marked
// overlong: the reader refuses a block with such a line rather than read a
// cut movement, FEN or zone.

#include <cstdio>

// Most characters of one line.
constexpr int variant_line_limit = 4095;

struct variant_line_reader_t {
  FILE* file = nullptr;
  int line_number = 0;  // Physical lines read so far.
  bool overlong = false;  // The last line lost text that was not comment.
  char text[variant_line_limit + 1] = {};

  explicit variant_line_reader_t(FILE* f, int lines_before = 0) : file(f), line_number(lines_before) {}

  // Reads and cleans the next line into text; false at the end of the file.
  bool next();
};

// True when the text begins with the key (keys include their colon).
bool line_has_key(const char* text, const char* key);

// Skips white space.
const char* skip_white(const char* text);
