#pragma once
// The descriptions list and choose squares in index order, not in the scan
// order of pop_square (which finds the upper half of a 128-bit set first).

#include "game/bitboard.h"

// Takes the lowest square out of a non-empty set and returns it.
template <typename B>
constexpr int pop_lowest(B& set) {
  const int square = lowest_square(set);
  set &= set - 1;
  return square;
}
