#include "movegen/chase_captures.h"

#include <cstdint>

#include "game/geometry.h"
#include "game/piece_table.h"
#include "movegen/dispatch.h"

template <bitboard_width B>
void generate_chase_captures(const movegen_t<B>& movegen, movelist_t& list,
                             const board_t<B>& board, int side) {
  using G = board_geometry_t<B>;
  const piece_table_t<B>& pieces = *board.pieces;
  // An enemy pawn-class piece on its own half has not crossed yet.
  const B uncrossed = side == 0 ? G::board_north_half : G::board_south_half;
  B chasers = G::board_all;
  B victims = board.side[side ^ 1];
  for (int t = 0; t < pieces.count; t++) {
    const uint32_t bit = uint32_t(1) << t;
    if (pieces.royal_types & bit) chasers &= ~board.type[t];
    if (pieces.defensive_types & bit) chasers &= ~board.type[t];
    if (pieces.pawn_class_types & bit) {
      // The same half for both sides, so that every list of one side is
      // made the same way.
      chasers &= ~(board.type[t] & G::board_north_half);
      victims &= ~(board.type[t] & uncrossed);
    }
  }
  list.count = 0;
  const uint32_t all_types = ~uint32_t(0);
  select_drops(movegen, list, board, chasers, victims, side, all_types, all_types, all_types);
}

#define KORVAT_CHASE_CAPTURES_INSTANTIATE(B)                                      \
  template void generate_chase_captures<B>(const movegen_t<B>&, movelist_t&,     \
                                           const board_t<B>&, int);
KORVAT_CHASE_CAPTURES_INSTANTIATE(bb64_t)
KORVAT_CHASE_CAPTURES_INSTANTIATE(bb128_t)
