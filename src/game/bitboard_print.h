#pragma once
// Debugging views of square sets for the console: one rank of a set as
// text, a whole set as a diagram, and the attack sets of the current
// position ("show attackers", "show attacks"). Everything here prints to
// standard output directly, never through send, so none of it reaches the
// log.

#include <cstdio>

#include "game/bitboard.h"
#include "game/board.h"
#include "game/geometry.h"
#include "movegen/attacks.h"
#include "movegen/check.h"
#include "movegen/movegen.h"
#include "game/squares.h"

template <bitboard_width B>
struct game_template_t;

// The row buffer that rank_string (given no buffer) and print_bitboard
// write into; every call overwrites it.
extern char bitboard_row_buffer[max_files + 1];

// One rank of a set, file a first: "1" for a square in the set, "." for
// one outside, board_files characters. buffer null means the row buffer.
template <bitboard_width B>
char* rank_string(B set, int rank, char* buffer = nullptr) {
  using geometry = board_geometry_t<B>;
  char* out = buffer ? buffer : bitboard_row_buffer;
  const uint32_t row = uint32_t(set >> (rank * geometry::board_files)) & geometry::files_pattern;
  int f = 0;
  for (; f < geometry::board_files; f++) out[f] = (row >> f) & 1 ? '1' : '.';
  out[f] = 0;
  return out;
}

// Prints the set, top rank first, then the title when there is one (the
// title carries its own line end when it needs one).
template <bitboard_width B>
void print_bitboard(B set, const char* title = nullptr) {
  for (int rank = board_geometry_t<B>::board_ranks - 1; rank >= 0; rank--)
    std::printf("%s\n", rank_string(set, rank));
  if (title) std::printf("%s", title);
}

// 0 when white has a piece on the square, 1 when black has, else -1.
template <bitboard_width B>
int get_piece_side(const board_t<B>& board, int square) {
  if (is_set(board.side[0], square)) return 0;
  if (is_set(board.side[1], square)) return 1;
  return -1;
}

// The pieces of both sides that attack the square (slot 30).
template <bitboard_width B>
void print_attackers(const game_template_t<B>& game, int square) {
  print_bitboard(attackers_of_square(game.movegen, game.board, board_geometry_t<B>::board_all,
                                     square));
}

// The squares the piece on the square attacks with its capture movement,
// every piece blocking (slot 31). An empty square attacks nothing.
template <bitboard_width B>
void print_attacks(const game_template_t<B>& game, int square) {
  const int side = get_piece_side(game.board, square);
  B attacks = 0;
  if (side >= 0)
    attacks = attacks_by_side(game.movegen, game.board, B(0), square_set<B>(square),
                              board_geometry_t<B>::board_all, side);
  print_bitboard(attacks);
}

extern template void print_attackers<bb64_t>(const game_template_t<bb64_t>&, int);
extern template void print_attackers<bb128_t>(const game_template_t<bb128_t>&, int);
extern template void print_attacks<bb64_t>(const game_template_t<bb64_t>&, int);
extern template void print_attacks<bb128_t>(const game_template_t<bb128_t>&, int);
