#pragma once
// Squares by name for the test fixtures: "a1" is file 0, rank 0; files run
// a, b, c, ... and ranks count from 1, on a board of the given width.

#include <cstdlib>
#include <string>
#include <vector>

#include "game/bitboard.h"

inline int named_square(const std::string& name, int files) {
  const int file = name[0] - 'a';
  const int rank = std::atoi(name.c_str() + 1) - 1;
  return rank * files + file;
}

// The set of the named squares.
template <bitboard_width B>
B named_squares(const std::vector<std::string>& names, int files) {
  B set = 0;
  for (const std::string& name : names) set |= square_set<B>(named_square(name, files));
  return set;
}
