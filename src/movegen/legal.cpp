/*
 * Filters a pseudo-legal list in place by playing each move on a scratch board, testing the result
 * and taking the move back; generate_legal_moves first fills the list with generate_player_moves
 * and then runs that filter on it.
 */
#include "movegen/legal.h"

#include <cstdint>

#include "game/flags.h"
#include "game/move.h"
#include "game/piece_table.h"
#include "movegen/attacks.h"
#include "movegen/check.h"
#include "movegen/generator_entry.h"

template <bitboard_width B>
int remove_illegal_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board) {
  const piece_table_t<B>& pieces = *board.pieces;
  const int side = board.side_to_move;
  const bool quiet_promotion = board.rule_flags & rf_quiet_promotion;
  // One copy serves the whole list, so each do_move needs its undo_move before the next move is
  // tried.
  board_t<B> position;
  position.copy_board(board);

  for (int i = 0; i < list.count;) {
    const move_t move = list.moves[i];
    move_undo_t<B> undo;
    position.do_move(move, undo);
    bool illegal = player_in_check(movegen, position, side);
    // Under "quiet promotion" the new piece may neither attack an enemy
    // piece nor give check on the move that creates it.
    if (!illegal && quiet_promotion && move_is_promotion(move)) {
      // The move is already made here: the new piece is read from its destination, and
      // side_to_move now names the opponent.
      const int to = move_to(move);
      const int opponent = position.side_to_move;
      const B attacked = movement_attacks(movegen, pieces.capture[position.piece[to]], to,
                                          position.occupied(), side);
      illegal = (attacked & position.side[opponent]) ||
                move_gives_check(movegen, position, opponent, move);
    }
    // Not earlier, because the promotion test still reads the position after the move.
    position.undo_move(move, undo);
    if (illegal) {
      // The index stays put, so the move brought in from the end is tested next.
      list.moves[i] = list.moves[--list.count];
    } else {
      i++;
    }
  }
  return list.count;
}

template <bitboard_width B>
int generate_legal_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board) {
  generate_player_moves(movegen, list, board, board.side_to_move, false, ~uint32_t(0));
  list.next = 0;
  return remove_illegal_moves(movegen, list, board);
}

#define KORVAT_LEGAL_INSTANTIATE(B)                                                            \
  template int remove_illegal_moves<B>(const movegen_t<B>&, movelist_t&, const board_t<B>&); \
  template int generate_legal_moves<B>(const movegen_t<B>&, movelist_t&, const board_t<B>&);
KORVAT_LEGAL_INSTANTIATE(bb64_t)
KORVAT_LEGAL_INSTANTIATE(bb128_t)
