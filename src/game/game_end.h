#pragma once
// Game-end adjudication: whether the game in its current position has
// ended and why, under the variant's rules. game_end_state is the game's
// operation (slot 33); the tests it is made of are separate functions that
// the search also calls inside the tree (repetition, the checkers' no_mate
// test, bare royals, flags, the zugzwang test and the shak note).

#include "game/bitboard.h"
#include "game/board.h"
#include "game/flags.h"
#include "game/movelist.h"
#include "movegen/check.h"
#include "movegen/legal.h"
#include "movegen/movegen.h"

template <bitboard_width B>
struct game_template_t;

// Game-end codes (game_end_t).
enum : int {
  game_goes_on = 0,
  game_end_unknown = 1,  // Never produced by the adjudication.
  game_end_repetition = 2,
  game_end_move_count = 3,
  game_end_checkmate = 4,
  game_end_stalemate = 5,
  game_end_insufficient = 6,
  game_end_bare_side_to_move = 7,
  game_end_bare_opponent = 8,
  game_end_illegal_mate = 9,
  game_end_mate_without_shak = 10,
  game_end_flags_captured = 11,
  game_end_no_pieces = 12,
  game_end_check_count = 13
};

// Each side has at most one piece and every piece is royal. Always false
// under the flag rules, where a bare king can still reach the flags.
template <bitboard_width B>
bool only_royals_left(const board_t<B>& board) {
  if (board.rule_flags & rf_flag_rules) return false;
  for (int side = 0; side < 2; side++) {
    const B pieces = board.side[side];
    if ((pieces & ~board.royal) || more_than_one(pieces)) return false;
  }
  return true;
}

// The side holds its flag squares with capture_flag pieces: any of them
// under captureanyflag, all of them under captureallflags.
template <bitboard_width B>
bool side_captured_flags(const board_t<B>& board, int side) {
  if (!(board.rule_flags & rf_flag_rules)) return false;
  B held = board.flag[side] & board.side[side];
  if (!held) return false;
  for (int t = 0; t < board.pieces->count; t++)
    if (!(board.pieces->flags[t] & pf_capture_flag)) held &= ~board.type[t];
  if (!held) return false;
  if (board.rule_flags & rf_capture_any_flag) return true;
  return held == board.flag[side];
}

template <bitboard_width B>
bool any_flag_captured(const board_t<B>& board) {
  return side_captured_flags(board, 0) || side_captured_flags(board, 1);
}

// Whether a null move is too risky for the search: a side is down to a
// bare royal piece, or the side to move has at most one kind of piece that
// can move back (a king with only pawns, for example).
template <bitboard_width B>
bool zugzwang_risk(const board_t<B>& board) {
  for (int side = 0; side < 2; side++) {
    const B pieces = board.side[side];
    if (!(pieces & ~board.royal) && !more_than_one(pieces)) return true;
  }
  const piece_table_t<B>& pieces = *board.pieces;
  if (pieces.count == 0) return true;
  int kinds = 0;
  for (int t = 0; t < pieces.count; t++)
    if ((board.type[t] & board.side[board.side_to_move]) && !(pieces.flags[t] & pf_no_return))
      kinds++;
  return kinds <= 1;
}

// The attackers of the first royal piece of the side to move (in scan
// order), all pieces blocking; empty when the side has no royal piece.
template <bitboard_width B>
B royal_checkers(const movegen_t<B>& movegen, const board_t<B>& board) {
  const B royals = board.side[board.side_to_move] & board.royal;
  if (!royals) return 0;
  return attackers_of_square(movegen, board, board.occupied(), bit_scan(royals));
}

// False when a piece of the opponent that checks the side to move may not
// give mate (no_mate). Called with the side to move in check.
template <bitboard_width B>
bool checker_may_mate(const movegen_t<B>& movegen, const board_t<B>& board) {
  const B checkers = royal_checkers(movegen, board) & board.side[board.side_to_move ^ 1];
  for (int t = 0; t < board.pieces->count; t++)
    if ((checkers & board.type[t]) && (board.pieces->flags[t] & pf_no_mate)) return false;
  return true;
}

// Records in the status that the side to move is checked by a shak piece.
template <bitboard_width B>
void note_shak_check(const movegen_t<B>& movegen, board_t<B>& board) {
  const B checkers = royal_checkers(movegen, board) & board.side[board.side_to_move ^ 1];
  for (int t = 0; t < board.pieces->count; t++)
    if ((checkers & board.type[t]) && (board.pieces->flags[t] & pf_shak)) {
      board.status |= uint8_t(status_shak_white << board.side_to_move);
      return;
    }
}

// Number of earlier positions, an even number of plies back, with the
// current full key. An irreversible move ends the scan, except in games
// where captured pieces go to a hand.
template <bitboard_width B>
int count_repetitions(const game_template_t<B>& game, bool stop_at_first = false) {
  const bool to_hand = game.board.rule_flags & rf_capture_to_hand;
  int count = 0;
  for (int64_t i = game.moves_played - 2; i >= 0; i -= 2) {
    if (!to_hand && (move_is_irreversible(game.move_history[i]) ||
                     move_is_irreversible(game.move_history[i + 1])))
      break;
    if (game.undo_stack[i].key == game.board.key) {
      count++;
      if (stop_at_first) break;
    }
  }
  return count;
}

// The search's repetition test: the position occurred before, an even
// number of plies back. The counter table filters out most positions.
template <bitboard_width B>
bool is_repetition(const game_template_t<B>& game) {
  if (game.repetition_count[game.board.key & 0xffff] <= 1) return false;
  return count_repetitions(game, true) > 0;
}

// Whether the game has ended in its position, and why (slot 33). list, when
// given, receives the legal moves whenever they are generated.
template <bitboard_width B>
int game_end_state(game_template_t<B>& game, movelist_t* list) {
  movelist_t local;
  const bool own_list = list == nullptr;
  if (own_list) {
    movelist_init(local);
    list = &local;
  }
  const int result = [&]() -> int {
    board_t<B>& board = game.board;
    const int side = board.side_to_move;
    game.update_check_status();
    const bool in_check = board.status & status_in_check;
    if (in_check && (board.rule_flags & rf_shak_rule)) note_shak_check(game.movegen, board);

    // A mate given on the move that reaches the limit is still a mate.
    if (game.move_count_limit != 0 && int8_t(board.fifty) >= game.move_count_limit) {
      if (!in_check || generate_legal_moves(game.movegen, *list, board) > 0)
        return game_end_move_count;
    }
    if (!(board.rule_flags & rf_chase_rule) && count_repetitions(game) >= game.repetition_limit)
      return game_end_repetition;
    if (any_flag_captured(board)) return game_end_flags_captured;
    if (only_royals_left(board)) return game_end_insufficient;

    const int legal = generate_legal_moves(game.movegen, *list, board);
    if (legal == 0) {
      if (!board.side[side]) return game_end_no_pieces;
      if (!in_check) return game_end_stalemate;
      if (game.moves_played > 0) {
        const move_t last = game.move_history[game.moves_played - 1];
        const int type = board.piece[move_to(last)];
        if (move_is_drop(last) && (board.pieces->flags[type] & pf_drop_no_mate))
          return game_end_illegal_mate;
        if (!checker_may_mate(game.movegen, board)) return game_end_illegal_mate;
      }
      if (board.rule_flags & rf_shak_rule)
        return (board.status & (status_shak_white << side)) ? game_end_checkmate
                                                            : game_end_mate_without_shak;
      return game_end_checkmate;
    }

    if (board.rule_flags & rf_bare_rule) {
      const B own = board.side[side], other = board.side[side ^ 1];
      const bool own_bare = !(own & ~board.royal) && !more_than_one(own);
      if (own_bare && !more_than_one(other & ~board.royal)) {
        for (int i = 0; i < list->count; i++)
          if (move_is_capture(list->moves[i])) return game_goes_on;
        return game_end_bare_side_to_move;
      }
      if (!(other & ~board.royal) && !more_than_one(other)) return game_end_bare_opponent;
    }
    if (game.check_limit != 0 && board.checks[side] >= game.check_limit)
      return game_end_check_count;
    return game_goes_on;
  }();
  if (own_list) movelist_release(local);
  return result;
}

extern template int game_end_state<bb64_t>(game_template_t<bb64_t>&, movelist_t*);
extern template int game_end_state<bb128_t>(game_template_t<bb128_t>&, movelist_t*);
extern template int count_repetitions<bb64_t>(const game_template_t<bb64_t>&, bool);
extern template int count_repetitions<bb128_t>(const game_template_t<bb128_t>&, bool);
extern template bool is_repetition<bb64_t>(const game_template_t<bb64_t>&);
extern template bool is_repetition<bb128_t>(const game_template_t<bb128_t>&);
