#pragma once
// The front door of move generation. generate_player_moves fills a list
// with one side's pseudo-legal moves: all of them, or in captures-only mode
// (the quiescence search) the captures, the quiet moves into promotion
// zones and the moves that ignore the target mask (pickups, promotions in
// place). In check it hands over to the evasion generator; it applies the
// forced-capture rule and adds the gating moves of "gate drop" variants.

#include <cstdint>

#include "game/bitboard.h"
#include "game/board.h"
#include "game/movelist.h"
#include "movegen/movegen.h"

// Empties the list and fills it with the side's pseudo-legal moves, in this
// order: the evasions (in check) or the main generation, the en-passant
// captures of the forced-capture rule, the non-captures when forced capture
// finds no capture or the quiet moves into promotion zones of captures-only
// mode, then the gating moves. decline_mask: the types whose optional
// promotions may also be declined (-1 for all).
template <bitboard_width B>
void generate_player_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                           int side, bool captures_only, uint32_t decline_mask);

// Prunes and extends a list under "gate drop": moves of pinned unmoved
// back-rank pieces that leave the back rank go; every move of an unmoved
// back-rank piece, and every castling, is also listed once per held type
// with that piece dropped on the vacated square (the partner's square for
// castling). Only moves with a board origin and without a hold field of
// their own can carry a gate drop.
template <bitboard_width B>
void add_gating_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                      int side);

#define KORVAT_GENERATOR_ENTRY_EXTERN(B)                                                    \
  extern template void generate_player_moves<B>(const movegen_t<B>&, movelist_t&,           \
                                                const board_t<B>&, int, bool, uint32_t);    \
  extern template void add_gating_moves<B>(const movegen_t<B>&, movelist_t&,                \
                                           const board_t<B>&, int);
KORVAT_GENERATOR_ENTRY_EXTERN(bb64_t)
KORVAT_GENERATOR_ENTRY_EXTERN(bb128_t)
#undef KORVAT_GENERATOR_ENTRY_EXTERN
