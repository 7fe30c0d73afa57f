/*
 * Fails the build unless the two widths hold 64 and 128 squares.
 */
#include "game/bitboard.h"

static_assert(bitboard_bits<bb64_t> == 64);
static_assert(bitboard_bits<bb128_t> == 128);
