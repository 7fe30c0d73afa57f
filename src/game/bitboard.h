#pragma once
// Square sets. A bitboard_t is uint64_t (boards of up to 64 squares) or
// unsigned __int128 (up to 128 squares); bit n is square n.
//
// Square scans of the 128-bit width visit squares 64 to 127 before squares
// 0 to 63: the high half is scanned first. Every loop over the squares of a
// set goes through bit_scan/pop_square so that move order is the same
// everywhere.

#include <bit>
#include <cassert>
#include <cstdint>
#include <type_traits>

using bb64_t = uint64_t;
using bb128_t = unsigned __int128;

template <typename B>
concept bitboard_width = std::is_same_v<B, bb64_t> || std::is_same_v<B, bb128_t>;

// Number of bits (squares) of a width.
template <bitboard_width B>
constexpr int bitboard_bits = sizeof(B) * 8;

// {n} for every bit position of the wide board: one load, where the
// shift of a 128-bit one takes twice as many instructions.
inline constexpr struct wide_square_sets_t {
  bb128_t set[128];
  constexpr wide_square_sets_t() : set() {
    for (int n = 0; n < 128; n++) set[n] = bb128_t(1) << n;
  }
} wide_square_sets;

template <bitboard_width B>
constexpr B square_set(int square) {
  assert(square >= 0 && square < bitboard_bits<B>);
  if constexpr (std::is_same_v<B, bb128_t>)
    if (!std::is_constant_evaluated()) return wide_square_sets.set[square];
  return B(1) << square;
}

// On the wide board the test picks the word first: one shift of 64 bits in
// place of a shift of the whole 128.
template <bitboard_width B>
constexpr bool is_set(B set, int square) {
  if constexpr (std::is_same_v<B, bb128_t>) {
    const uint64_t word = (square & 64) ? uint64_t(set >> 64) : uint64_t(set);
    return (word >> (square & 63)) & 1;
  } else {
    return (set >> square) & 1;
  }
}

constexpr int popcount(bb64_t b) { return std::popcount(b); }
constexpr int popcount(bb128_t b) {
  return std::popcount(uint64_t(b)) + std::popcount(uint64_t(b >> 64));
}

// True when the set holds more than one square.
template <bitboard_width B>
constexpr bool more_than_one(B b) {
  return (b & (b - 1)) != 0;
}

// The first square of a non-empty set in scan order.
constexpr int bit_scan(bb64_t b) {
  assert(b);
  return std::countr_zero(b);
}
constexpr int bit_scan(bb128_t b) {
  assert(b);
  uint64_t high = uint64_t(b >> 64);
  if (high) return 64 + std::countr_zero(high);
  return std::countr_zero(uint64_t(b));
}

// Removes and returns the first square of a non-empty set in scan order.
// Clearing the lowest bit of a word (x & (x - 1)) is cheaper than building
// the square's mask, above all for the two words of the wide board.
constexpr int pop_square(bb64_t& b) {
  const int square = bit_scan(b);
  b &= b - 1;
  return square;
}
constexpr int pop_square(bb128_t& b) {
  assert(b);
  const uint64_t high = uint64_t(b >> 64), low = uint64_t(b);
  if (high) {
    b = (bb128_t(high & (high - 1)) << 64) | low;
    return 64 + std::countr_zero(high);
  }
  b = low & (low - 1);
  return std::countr_zero(low);
}

// Lowest and highest square by number (not scan order): for geometry code
// that walks lines.
constexpr int lowest_square(bb64_t b) { return std::countr_zero(b); }
constexpr int lowest_square(bb128_t b) {
  uint64_t low = uint64_t(b);
  return low ? std::countr_zero(low) : 64 + std::countr_zero(uint64_t(b >> 64));
}
constexpr int highest_square(bb64_t b) { return 63 - std::countl_zero(b); }
constexpr int highest_square(bb128_t b) {
  uint64_t high = uint64_t(b >> 64);
  return high ? 127 - std::countl_zero(high) : 63 - std::countl_zero(uint64_t(b));
}
