#pragma once
// Moves of two-leg leapers without a mask: a first leap from the word's
// main table, then optionally a second leap from its second-leg table. The
// first leg jumps, so the piece may end on any empty square the two legs
// reach, its own square included (the stay move). Captures take a victim on
// the first leg (then stop, take a second victim, go on to an empty square
// or return to the start) or at the end of both legs.
//
// Neither routine promotes or applies prison zones or allowed victims; the
// to-mask limits every victim and every end square except the start.

#include <cstdint>

#include "game/bitboard.h"
#include "game/board.h"
#include "game/move.h"
#include "game/movelist.h"
#include "game/piece_table.h"
#include "movegen/attacks.h"
#include "movegen/movegen.h"
#include "movegen/movement.h"

namespace double_leaper_detail {

// The bits of a leaper word that select its main table.
constexpr movement_t main_table_bits = asymmetric_leaper_bit | leaper_bit | 0xf0000u;

// The word's first leg alone.
constexpr movement_t first_leg(movement_t word) { return word & main_table_bits; }
// The word's second leg, moved into the main-table field.
constexpr movement_t second_leg(movement_t word) {
  return ((word >> 4) & 0xf0000u) | (word & (asymmetric_leaper_bit | leaper_bit));
}

}  // namespace double_leaper_detail

// Quiet moves of the piece `mover` (type | side << 5) on `from`: every empty
// square of to_mask the second leg reaches from a first-leg square, and the
// stay move when a first-leg square is empty and a second leg leads back,
// whatever to_mask says.
template <bitboard_width B>
inline void generate_double_leaper_moves(const movegen_t<B>& movegen, movelist_t& list,
                                         movement_t word, B to_mask, int side, B occupancy,
                                         int mover, int from) {
  using namespace double_leaper_detail;
  const B first = leaper_attacks(movegen, first_leg(word), side, from, occupancy);
  if (!first) return;
  const movement_t second_word = second_leg(word);
  B reach = 0;
  for (B legs = first; legs;)
    reach |= leaper_attacks(movegen, second_word, side, pop_square(legs), occupancy);
  B targets = reach & ~occupancy & to_mask;
  if ((first & ~occupancy) && is_set(reach, from)) targets |= square_set<B>(from);
  while (targets) movelist_push(list, encode_normal_move(mover, from, pop_square(targets)));
}

namespace double_leaper_detail {

// The captures, with the hold field of the (first) victim when `to_hand`.
template <bitboard_width B, bool to_hand>
inline void captures(const movegen_t<B>& movegen, movelist_t& list, movement_t word, B to_mask,
                     int side, B occupancy, B enemy, int mover, int from,
                     const board_t<B>* board, const piece_table_t<B>* piece_table, int receiver) {
  auto finish = [&](move_t move, int victim_square) {
    if constexpr (to_hand)
      move = move_add_hold(
          move, piece_code(piece_table->hand_type[board->piece[victim_square]], receiver), true);
    return move | move_irreversible;
  };
  const B first = leaper_attacks(movegen, first_leg(word), side, from, occupancy);
  const movement_t second_word = second_leg(word);
  const B victims = enemy & to_mask;
  B taken = 0;
  for (B near = first & victims; near;) {
    const int a = pop_square(near);
    movelist_push(list, finish(encode_capture_move(mover, from, a, a), a));
    const B second = leaper_attacks(movegen, second_word, side, a, occupancy);
    // A second leg that stays on a (a null leap) takes nothing more: that
    // is the capture of a alone, not a second pickup of the same square.
    for (B far = second & victims & ~square_set<B>(a); far;) {
      const int b = pop_square(far);
      movelist_push(list, finish(encode_double_capture_move(mover, from, b, a, b), a));
    }
    for (B ends = (second & to_mask & ~occupancy) | square_set<B>(from); ends;)
      movelist_push(list, finish(encode_capture_move(mover, from, pop_square(ends), a), a));
    taken |= square_set<B>(a);
  }
  for (B legs = first; legs;) {
    const int m = pop_square(legs);
    for (B far = leaper_attacks(movegen, second_word, side, m, occupancy) & victims & ~taken;
         far;) {
      const int v = pop_square(far);
      movelist_push(list, finish(encode_capture_move(mover, from, v, v), v));
      taken |= square_set<B>(v);
    }
  }
}

}  // namespace double_leaper_detail

// Captures of the piece `mover` on `from`, in this order: for each enemy
// piece one leg away (ascending) its capture, its double captures with each
// enemy piece a second leg beyond it, and its captures that continue to an
// empty square or return to the start; then the enemy pieces two legs away
// not taken yet, each once.
template <bitboard_width B>
inline void generate_double_leaper_captures(const movegen_t<B>& movegen, movelist_t& list,
                                            movement_t word, B to_mask, int side, B occupancy,
                                            B enemy, int mover, int from) {
  double_leaper_detail::captures<B, false>(movegen, list, word, to_mask, side, occupancy, enemy,
                                           mover, from, nullptr, nullptr, 0);
}

// The same captures for games whose captured pieces go to a hand: each
// carries the hold field of its victim (of the first victim for a double
// capture, since a move word has room for one hold field).
template <bitboard_width B>
inline void generate_double_leaper_captures_to_hand(const movegen_t<B>& movegen,
                                                    movelist_t& list, movement_t word, B to_mask,
                                                    int side, B occupancy, B enemy, int mover,
                                                    int from, const board_t<B>& board,
                                                    const piece_table_t<B>& piece_table,
                                                    int receiver) {
  double_leaper_detail::captures<B, true>(movegen, list, word, to_mask, side, occupancy, enemy,
                                          mover, from, &board, &piece_table, receiver);
}
