#pragma once
// The chase rule. Under "chase rule" a repetition is not judged by the
// repeat row alone: the side that attacked some enemy piece anew with every
// one of its moves of the repetition cycle loses. test_chase (slot 40) gives
// the verdict for the current position, from the view of the side to move.
//
// Both functions work on the game's own position and history by taking
// moves back and making them again; they leave everything as they found it
// except the in-check and shak bits of the side to move, which any
// make_move clears.

#include "game/bitboard.h"
#include "game/board.h"
#include "game/movelist.h"
#include "movegen/attacks.h"
#include "movegen/chase_captures.h"
#include "movegen/check.h"
#include "movegen/movement.h"

template <bitboard_width B>
struct game_template_t;

// Verdicts of test_chase.
enum : int {
  chase_none = 1,          // Neither side chases, or both do.
  chase_by_side_to_move = 2,  // The side to move chases: its chase is illegal.
  chase_by_opponent = 3
};

// The square a capture is made from and the square it ends on (the
// capturing piece's origin and destination).
constexpr int capture_origin(move_t move) { return move_from(move); }
constexpr int capture_target(move_t move) { return move_to(move); }
// The square of the (first) victim of a capture.
constexpr int capture_victim(move_t move) {
  return move_pickup_square(move, move_swaps(move) ? 0 : 1);
}

// Whether a capture is made of a same-type victim that cannot strike back:
// only lame leapers, blocked from the capturer, qualify.
template <bitboard_width B>
bool same_type_capture_counts(const game_template_t<B>& game, move_t capture, int type,
                              int victim_side) {
  const movement_t word = game.piece_table.capture[type];
  if (!has_leaper(word) || !is_masked_leaper(word)) return false;
  const B back = leaper_attacks(game.movegen, word, victim_side, capture_victim(capture),
                                game.board.occupied());
  return !is_set(back, capture_origin(capture));
}

// The pieces of the side to move that the opponent newly attacked with its
// k-th last move (k = 0 is its last move), followed to the squares where
// they stand now.
template <bitboard_width B>
B collect_chases(game_template_t<B>& game, int k) {
  board_t<B>& board = game.board;
  const int64_t top = game.moves_played;
  for (int i = 0; i < 2 * k; i++) game.unmake_move();
  const int side = board.side_to_move, chaser = side ^ 1;
  const bool has_last = game.moves_played > 0;
  const move_t last = has_last ? game.move_history[game.moves_played - 1] : null_move;

  movelist_t after, before;
  movelist_init(after);
  movelist_init(before);
  generate_chase_captures(game.movegen, after, board, chaser);
  if (has_last) {
    game.unmake_move();
    generate_chase_captures(game.movegen, before, board, chaser);
  }

  // Keep the attacks that the last move created: not the same capture
  // before it, and not one the moved piece already had on that square.
  int kept = 0;
  for (int i = 0; i < after.count; i++) {
    const move_t a = after.moves[i];
    bool old = false;
    for (int j = 0; j < before.count && !old; j++) {
      const move_t b = before.moves[j];
      old = b == a || (capture_origin(b) == capture_origin(last) &&
                       capture_target(b) == capture_target(a));
    }
    if (!old) after.moves[kept++] = a;
  }
  after.count = kept;
  if (has_last) game.make_move(last);

  // Attacks on a piece of one's own kind are mutual and no chase, unless a
  // lame leaper attacks one that is blocked from striking back; a piece
  // its royal piece protects is not chased either.
  B chased = 0;
  for (int i = 0; i < after.count; i++) {
    const move_t a = after.moves[i];
    const int attacker = board.piece[capture_origin(a)];
    const int victim = board.piece[capture_victim(a)];
    if (attacker == victim) {
      if (!same_type_capture_counts(game, a, attacker, side)) continue;
    } else {
      const B defenders =
          attackers_of_square(game.movegen, board, board.side[side], capture_target(a));
      if (defenders & board.side[side] & board.royal) continue;
    }
    chased |= square_set<B>(capture_target(a));
  }
  movelist_release(after);
  movelist_release(before);

  // Replay to the present, following every chased piece that moves.
  for (int i = 0; i < 2 * k; i++) {
    const move_t m = game.move_history[game.moves_played];
    game.make_move(m);
    if (i % 2 == 0 && is_set(chased, move_from(m)))
      chased = (chased & ~square_set<B>(move_from(m))) | square_set<B>(move_to(m));
  }
  assert(game.moves_played == top);
  (void)top;
  return chased;
}

// Number of positions with the side to move compared walking back to the
// last occurrence of the current position (that one included), stopping at
// an irreversible move: the length of the repetition cycle in move pairs.
template <bitboard_width B>
int chase_cycle_length(const game_template_t<B>& game) {
  const int64_t n = game.moves_played;
  if (n < 2 || move_is_irreversible(game.move_history[n - 1]) ||
      move_is_irreversible(game.move_history[n - 2]))
    return 0;
  int cycle = 0;
  for (int64_t i = n - 2;; i -= 2) {
    cycle++;
    if (game.undo_stack[i].key == game.board.key || i < 2) break;
    if (move_is_irreversible(game.move_history[i - 1]) ||
        move_is_irreversible(game.move_history[i - 2]))
      break;
  }
  return cycle;
}

// The pieces of the side to move that the opponent chased on every move of
// the cycle.
template <bitboard_width B>
B chased_pieces(game_template_t<B>& game, int cycle) {
  B chased = game.board.side[game.board.side_to_move];
  for (int k = 0; k < cycle && chased; k++) chased &= collect_chases(game, k);
  return chased;
}

// The chase verdict of the current position (slot 40).
template <bitboard_width B>
int test_chase(game_template_t<B>& game) {
  board_t<B>& board = game.board;
  const int side = board.side_to_move;
  const int cycle = chase_cycle_length(game);

  const B chased_own = chased_pieces(game, cycle);
  B chased_other;
  if (game.moves_played > 0) {
    const move_t last = game.move_history[game.moves_played - 1];
    game.unmake_move();
    chased_other = chased_pieces(game, cycle);
    game.make_move(last);
    // The opponent's piece that just moved is followed.
    if (is_set(chased_other, move_from(last)))
      chased_other = (chased_other & ~square_set<B>(move_from(last))) |
                     square_set<B>(move_to(last));
  } else {
    chased_other = board.side[side ^ 1];
  }

  // A side whose royal piece is attacked all through the cycle is not
  // blamed for its own chases.
  const bool opponent_chases = chased_own && !(chased_other & board.royal);
  const bool own_chase = chased_other && !(chased_own & board.royal);
  if (opponent_chases == own_chase) return chase_none;
  return own_chase ? chase_by_side_to_move : chase_by_opponent;
}
