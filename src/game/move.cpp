#include "game/move.h"

// The shapes the move builders produce, by their low bits.
static_assert((encode_normal_move(0, 12, 28) & 0x7f) == 0x04);
static_assert((encode_capture_move(0, 12, 21, 21) & 0x7f) == 0x05);
static_assert((encode_double_capture_move(0, 1, 3, 2, 3) & 0x7f) == 0x06);
static_assert((encode_castle_move(0, 4, 6, 7, 5) & 0x7f) == 0x08);
static_assert((encode_promotion_move(0, 52, 60, 4) & 0x7f) == 0x21);
static_assert((encode_capture_promotion_move(0, 52, 61, 61, 4) & 0x7f) == 0x22);
static_assert((encode_drop_move(1, 20) & 0x7f) == 0x30);
static_assert((encode_pickup_move(1, 20, 1) & 0x7f) == 0x11);

// The largest word the system builds, castling with a gate drop, ends below
// the flag bits.
static_assert(move_hold_offset(encode_castle_move(0, 4, 6, 7, 5) + (1 << 5)) + move_hold_bits <= 61);
static_assert((add_gate_drop(encode_castle_move(63, 127, 127, 127, 127), 63, 127) >> 61) == 0);
