#pragma once
// The main search: a recursive negamax alpha-beta search with
// principal-variation windows over the game's own board. A node checks the
// variant's game-ending rules, may hand over to the mate search or the
// quiescence search, asks the transposition table, tries reverse futility
// and a null move, and otherwise searches its moves best-first with check
// extensions, low-depth pruning of drops and pickups and late-move
// reductions. Every move made is taken back before a node returns.
//
// Scores are from the view of the side to move. 16000 is infinity; a score
// above 15000 in size is a mate score, 16000 minus its size the plies from
// the root to the mate. A node returns 16500 to tell its parent that the
// move leading to it was illegal; a child score below -16000 makes the
// parent's move illegal.

#include "front_end/perft.h"
#include "game/game_template.h"

constexpr int score_infinite = 16000;
constexpr int score_illegal = 16500;
constexpr int score_mate_bound = 15000;

// True for a mate score (size above 15000).
constexpr bool is_mate_score(int score) {
  return score > score_mate_bound || score < -score_mate_bound;
}

// The score of a game-ending outcome value for the side to move, ply plies
// from the root. A win or loss counts the plies towards zero (a win found
// sooner is worth more, a loss delayed is worth more), so +16000 never
// leaves the range the parent reads as legal; the illegal markers (16500 in
// size) say that the move leading here was illegal whatever the ply; a draw
// (0) stays 0.
constexpr int outcome_score(int value, int ply) {
  if (value >= score_illegal || value <= -score_illegal) return score_illegal;
  if (value > 0) return value - ply;
  if (value < 0) return value + ply;
  return 0;
}

// Mate scores travel through the transposition table relative to the
// position: stored as the distance from the node, read back as the distance
// from the root.
constexpr int score_to_hash(int score, int ply) {
  return score > score_mate_bound ? score + ply : score < -score_mate_bound ? score - ply : score;
}
constexpr int score_from_hash(int score, int ply) {
  return score > score_mate_bound ? score - ply : score < -score_mate_bound ? score + ply : score;
}

// The poll of every search node: the node limit, then the input handler,
// then the clock when the node count and the poll mask have no bit in
// common. Any of them sets abort_search; returns it.
inline bool search_poll(game_t& game) {
  chess_clock_t& clock = game.clock;
  if (clock.node_limit != 0 && clock.node_count >= clock.node_limit) abort_search = true;
  if (game.input_handler && game.input_handler(&game)) abort_search = true;
  if (clock.time_check && (clock.node_count & uint64_t(game.node_poll_mask)) == 0)
    abort_search |= clock.time_check(&clock);
  return abort_search;
}

// The move shapes the search tells apart, from the counts of pickups P,
// swaps S and drops D.
constexpr bool move_is_pickup_only(move_t m) {
  return move_pickups(m) == 1 && move_swaps(m) == 0 && move_drops(m) == 0;
}
constexpr bool move_is_castling(move_t m) {
  return move_swaps(m) == 2 || (move_pickups(m) == 2 && move_drops(m) == 2);
}
// The square a move acts on: its destination, or for a pickup-only move
// (which has no drop) the square it empties.
constexpr int move_target(move_t m) {
  return move_is_pickup_only(m) ? move_pickup_square(m, 0) : move_to(m);
}
// The mover's origin; a pure drop has none and uses its destination.
constexpr int move_origin(move_t m) { return move_is_drop(m) ? move_to(m) : move_from(m); }

// The last move played, 0 when none was or it was a null move.
inline move_t previous_move(const game_t& game) {
  return game.moves_played > 0 ? game.move_history[game.moves_played - 1] : 0;
}

// Searches the position to depth plies (0 or less: the horizon) at ply
// plies from the root within (alpha, beta). At ply 0 it leaves the best
// root move in best_moves[0] and the principal variation in pv[0].
template <bitboard_width B>
int alphabeta(game_template_t<B>& game, int alpha, int beta, int depth, int ply);

// In a variant whose captures go to a hand: the board position occurred
// before with the side to move holding less than it holds now and nothing
// more, so the repetition only lost material for it.
template <bitboard_width B>
bool holdings_repetition_worse(const game_template_t<B>& game);

// Makes a move inside a search and records in the board whether it gives
// check (and, under the shak rule, a shak check). Returns false, with the
// move taken back, when the move leaves the mover in check.
template <bitboard_width B>
inline bool make_search_move(game_template_t<B>& game, move_t move) {
  board_t<B>& board = game.board;
  const int mover = board.side_to_move;
  const bool was_in_check = board.status & status_in_check;
  const B occupied_before = board.occupied();
  const B royals_before = board.side[mover] & board.royal;
  game.make_move(move);
  if (was_in_check ? player_in_check(game.movegen, board, mover)
                   : player_in_check_after_move(game.movegen, board, mover, move, occupied_before,
                                                royals_before)) {
    game.unmake_move();
    return false;
  }
  const bool check = move_gives_check(game.movegen, board, board.side_to_move, move);
  board.set_check_state(check);
  if (check && (board.rule_flags & rf_shak_rule)) note_shak_check(game.movegen, board);
  return true;
}

// Copies the line of ply + 1 behind move into the line of ply.
inline void update_pv(game_t& game, int ply, move_t move) {
  game.pv[ply][ply] = move;
  int length = ply + 1;
  if (game.pv_length[ply + 1] > ply)
    for (int i = ply + 1; i < game.pv_length[ply + 1]; i++)
      game.pv[ply][length++] = game.pv[ply + 1][i];
  game.pv_length[ply] = length;
}

extern template int alphabeta<bb64_t>(game_template_t<bb64_t>&, int, int, int, int);
extern template int alphabeta<bb128_t>(game_template_t<bb128_t>&, int, int, int, int);
extern template bool holdings_repetition_worse<bb64_t>(const game_template_t<bb64_t>&);
extern template bool holdings_repetition_worse<bb128_t>(const game_template_t<bb128_t>&);
