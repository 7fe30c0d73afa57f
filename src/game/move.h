#pragma once
// The move word. Every move of every variant is one 64-bit word that lists
// elementary board changes, made in a fixed order: pickups (a piece leaves
// the board), swaps (a piece moves from one square to another), drops (a
// piece appears on a square) and at most one change of a holdings count.
//
// Layout, with P pickups, S swaps and D drops:
//   bits 0-1   P            bits 2-3  S          bit 4  hold flag
//   bits 5-6   D            bits 7-11 mover type bit 12 mover side
//   from bit 13, packed:  P pickup squares (7 bits each),
//                         S swaps (from in the low 7 bits, to in the high 7),
//                         D drops (piece code in the low 6 bits, square in
//                         the high 7), then the 7-bit hold field.
//   bit 61 irreversible, bit 62 keep side to move, bit 63 sets en passant.
// A piece code is the piece type in bits 0-4 and the side in bit 5. The word
// 0 is the null move.

#include <cassert>
#include <cstdint>

using move_t = uint64_t;

constexpr move_t null_move = 0;

// Flag bits.
constexpr move_t move_hold_flag = move_t(1) << 4;
constexpr move_t move_irreversible = move_t(1) << 61;
constexpr move_t move_keep_side = move_t(1) << 62;
constexpr move_t move_sets_ep = move_t(1) << 63;

// The variable part starts here.
constexpr int move_fields_start = 13;

// Sizes of the fields of the variable part.
constexpr int move_pickup_bits = 7;
constexpr int move_swap_bits = 14;
constexpr int move_drop_bits = 13;
constexpr int move_hold_bits = 7;

// Direction bit of a hold field: set when a piece goes into the hand.
constexpr int hold_into_hand = 0x40;

// Piece codes.
constexpr int piece_code(int type, int side) { return type | side << 5; }
constexpr int piece_code_type(int code) { return code & 31; }
constexpr int piece_code_side(int code) { return (code >> 5) & 1; }

// Counts and mover.
constexpr int move_pickups(move_t m) { return int(m & 3); }
constexpr int move_swaps(move_t m) { return int((m >> 2) & 3); }
constexpr int move_drops(move_t m) { return int((m >> 5) & 3); }
constexpr bool move_has_hold(move_t m) { return (m & move_hold_flag) != 0; }
constexpr int move_piece(move_t m) { return int((m >> 7) & 63); }
constexpr int move_piece_type(move_t m) { return int((m >> 7) & 31); }
constexpr int move_player(move_t m) { return int((m >> 12) & 1); }

constexpr bool move_is_irreversible(move_t m) { return (m & move_irreversible) != 0; }
constexpr bool move_keeps_side(move_t m) { return (m & move_keep_side) != 0; }
constexpr bool move_is_ep_setter(move_t m) { return (m & move_sets_ep) != 0; }

// Bit offsets of the fields, computed from the counts in the word.
constexpr int move_pickup_offset(int i) { return move_fields_start + 7 * i; }
constexpr int move_swap_offset(move_t m, int i) {
  return move_fields_start + 7 * move_pickups(m) + 14 * i;
}
constexpr int move_drop_offset(move_t m, int i) {
  return move_fields_start + 7 * move_pickups(m) + 14 * move_swaps(m) + 13 * i;
}
constexpr int move_hold_offset(move_t m) { return move_drop_offset(m, move_drops(m)); }

// Field readers. They do not check that the field exists.
constexpr int move_pickup_square(move_t m, int i) {
  return int((m >> move_pickup_offset(i)) & 127);
}
constexpr int move_swap_from_square(move_t m, int i) {
  return int((m >> move_swap_offset(m, i)) & 127);
}
constexpr int move_swap_to_square(move_t m, int i) {
  return int((m >> (move_swap_offset(m, i) + 7)) & 127);
}
constexpr int move_drop_piece(move_t m, int i) { return int((m >> move_drop_offset(m, i)) & 63); }
constexpr int move_drop_square(move_t m, int i) {
  return int((m >> (move_drop_offset(m, i) + 6)) & 127);
}
// The 7-bit hold field: type in bits 0-4, side in bit 5, into-hand in bit 6.
constexpr int move_hold(move_t m) { return int((m >> move_hold_offset(m)) & 127); }
constexpr int hold_piece_type(int hold) { return hold & 31; }
constexpr int hold_side(int hold) { return (hold >> 5) & 1; }
constexpr bool hold_goes_into_hand(int hold) { return (hold & hold_into_hand) != 0; }

// From-square of swap 0.
constexpr int move_swap_from(move_t m) { return move_swap_from_square(m, 0); }
// To-square of swap 0.
constexpr int move_swap_to(move_t m) { return move_swap_to_square(m, 0); }

// The mover's origin: swap 0's from-square, else the square of pickup 0.
constexpr int move_from(move_t m) {
  return move_swaps(m) ? move_swap_from(m) : move_pickup_square(m, 0);
}
// The mover's destination: swap 0's to-square, else the square of drop 0.
constexpr int move_to(move_t m) {
  return move_swaps(m) ? move_swap_to(m) : move_drop_square(m, 0);
}
// Castling partner's origin (swap 1), else the square of pickup 1.
constexpr int move_from2(move_t m) {
  return move_swaps(m) == 2 ? move_swap_from_square(m, 1) : move_pickup_square(m, 1);
}
// Castling partner's destination (swap 1), else the square of drop 1.
constexpr int move_to2(move_t m) {
  return move_swaps(m) == 2 ? move_swap_to_square(m, 1) : move_drop_square(m, 1);
}

// True when the type of drop 0 differs from the mover's type.
constexpr bool move_changes_type(move_t m) {
  return move_piece_type(m) != (move_drop_piece(m, 0) & 31);
}
constexpr bool move_is_promotion(move_t m) {
  return move_drops(m) == 1 && move_pickups(m) > 0 && move_changes_type(m);
}
constexpr bool move_is_gate(move_t m) {
  return (move_pickups(m) || move_swaps(m)) ? move_pickups(m) < move_drops(m)
                                            : move_drops(m) >= 2;
}
constexpr bool move_is_capture(move_t m) { return move_pickups(m) > move_drops(m); }
constexpr bool move_is_drop(move_t m) {
  return move_pickups(m) == 0 && move_swaps(m) == 0 && move_drops(m) == 1;
}
// The promoted piece of a promotion is drop 0.
constexpr int move_promotion_piece(move_t m) { return move_drop_piece(m, 0); }

// Builders. A word is built in field order: mover, pickups, swaps, drops,
// then the hold field; each step appends at the end of the variable part.
constexpr move_t move_with_mover(int code) { return move_t(code & 63) << 7; }

constexpr move_t move_add_pickup(move_t m, int square) {
  assert(move_pickups(m) < 3 && move_swaps(m) == 0 && move_drops(m) == 0 && !move_has_hold(m));
  m |= move_t(square & 127) << move_pickup_offset(move_pickups(m));
  return m + 1;
}
constexpr move_t move_add_swap(move_t m, int from, int to) {
  assert(move_swaps(m) < 3 && move_drops(m) == 0 && !move_has_hold(m));
  m |= move_t((from & 127) | (to & 127) << 7) << move_swap_offset(m, move_swaps(m));
  return m + (1 << 2);
}
constexpr move_t move_add_drop(move_t m, int code, int square) {
  assert(move_drops(m) < 3 && !move_has_hold(m));
  m |= move_t((code & 63) | (square & 127) << 6) << move_drop_offset(m, move_drops(m));
  return m + (1 << 5);
}
// Appends a hold field: piece code, and whether the piece goes into the hand.
constexpr move_t move_add_hold(move_t m, int code, bool into_hand) {
  assert(!move_has_hold(m));
  m |= move_t((code & 63) | (into_hand ? hold_into_hand : 0)) << move_hold_offset(m);
  return m | move_hold_flag;
}

// Quiet move: one swap.
constexpr move_t encode_normal_move(int code, int from, int to) {
  return move_add_swap(move_with_mover(code), from, to);
}
// Capture: pickup of the victim, then the swap of the mover.
constexpr move_t encode_capture_move(int code, int from, int to, int victim_square) {
  return move_add_swap(move_add_pickup(move_with_mover(code), victim_square), from, to);
}
// Capture of two victims.
constexpr move_t encode_double_capture_move(int code, int from, int to, int victim1, int victim2) {
  move_t m = move_add_pickup(move_add_pickup(move_with_mover(code), victim1), victim2);
  return move_add_swap(m, from, to);
}
// Castling: the royal piece's swap, then its partner's.
constexpr move_t encode_castle_move(int code, int from, int to, int partner_from, int partner_to) {
  return move_add_swap(move_add_swap(move_with_mover(code), from, to), partner_from, partner_to);
}
// Promotion without capture: pickup of the mover, drop of the promoted piece.
constexpr move_t encode_promotion_move(int code, int from, int to, int promoted_code) {
  return move_add_drop(move_add_pickup(move_with_mover(code), from), promoted_code, to);
}
// Promotion with capture (also an assimilating capture): pickups of the
// mover and then of the victim, drop of the new piece on the victim's square.
constexpr move_t encode_capture_promotion_move(int code, int from, int to, int victim_square,
                                               int promoted_code) {
  move_t m = move_add_pickup(move_add_pickup(move_with_mover(code), from), victim_square);
  return move_add_drop(m, promoted_code, to);
}
// Drop from the hand: one drop and a hold field taking the piece out.
constexpr move_t encode_drop_move(int code, int to) {
  return move_add_hold(move_add_drop(move_with_mover(code), code, to), code, false);
}
// Pickup into the hand: one pickup and a hold field putting the piece in
// the hand given by hold_code's side.
constexpr move_t encode_pickup_move(int code, int square, int hold_code) {
  return move_add_hold(move_add_pickup(move_with_mover(code), square), hold_code, true);
}

// Adds a gate drop to a move: one drop more, and a hold field taking the
// gated piece out of the hand. The move must have no hold field and at most
// two drops.
constexpr move_t add_gate_drop(move_t m, int code, int square) {
  assert(!move_has_hold(m) && move_drops(m) <= 2);
  return move_add_hold(move_add_drop(m, code, square), code, false);
}
