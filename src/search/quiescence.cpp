/*
 * Settles captures, promotions and check evasions below the main search, so that a position is not
 * judged in the middle of an exchange. qsearch calls itself with the window negated and swapped,
 * and past its depth limits hands over to static_quiescence, which adds exchange balances to the
 * evaluation without making moves. Each ply works in its own move list of the game. A mated
 * position may answer score_illegal, which tells the caller that the move leading there does not
 * count.
 */
#include "search/quiescence.h"

#include <algorithm>

#include "search/hash_table.h"
#include "search/move_ordering.h"
#include "search/search.h"

namespace {

// The side to move was in check at each of its earlier turns inside this
// quiescence search (turns plies back, two by two).
template <bitboard_width B>
bool checked_at_every_turn(const game_template_t<B>& game, int turns) {
  // Starts two plies back because the caller already knows about the present check. With turns = 2
  // it reads the entries 2 and 4 plies back; running out of recorded moves counts as not in check.
  for (int k = 1; k <= turns; k++) {
    const int64_t index = game.moves_played - 2 * k;
    if (index < 0 || !(game.undo_stack[index].status & status_in_check)) return false;
  }
  return true;
}

// The score of the side to move, in check without a legal move.
template <bitboard_width B>
int quiescence_mate_score(game_template_t<B>& game, int qdepth, int ply) {
  board_t<B>& board = game.board;
  const int side = board.side_to_move;
  int score = outcome_score(game.rule_result[result_checkmate][side], ply);
  const move_t last = previous_move(game);
  if (last && move_is_drop(last) && board.has_flag(board.piece[move_to(last)], pf_drop_no_mate))
    return score_illegal;
  if (!checker_may_mate(game.movegen, board)) return score_illegal;
  if ((board.rule_flags & rf_shak_rule) && !(board.status & (status_shak_white << side))) score = 0;
  // A mate deep in the capture sequence counts only when every turn of the
  // mated side in it was forced by a check.
  if (qdepth < -1 && !checked_at_every_turn(game, -qdepth / 2)) score = 0;
  return score;
}

}  // namespace

template <bitboard_width B>
int qsearch(game_template_t<B>& game, int alpha, int beta, int qdepth, int ply) {
  // The evaluation below will most likely read this cache entry.
  prefetch_eval_cache(game.eval_cache, game.board.key);
  game.pv_length[ply] = ply;
  if (search_poll(game)) return 0;
  board_t<B>& board = game.board;
  const rule_flags_t rules = board.rule_flags;
  const int side = board.side_to_move;
  const bool in_check = board.status & status_in_check;

  // Under these rules the plies with qdepth 0, -1 and -2 are still searched, and -3 is the first
  // to be cut short; the ply limit holds under any rules.
  if (ply > 79 ||
      (qdepth < -2 && ((!in_check && (rules & rf_forced_capture)) || (rules & rf_allow_pickup))))
    return static_quiescence(game, beta, ply + 1);

  // Stays 0 in check, where the side to move may not stand pat.
  int base = 0;
  if (!in_check) {
    const int e = game.evaluate(side, alpha, beta);
    if (e >= beta) return e;
    alpha = std::max(alpha, e);
    base = e;
  }

  movelist_t& list = game.ply_lists[ply];
  generate_player_moves(game.movegen, list, board, side, true, game.piece_table.decline_types);
  list.next = 0;
  if (list.count == 0) {
    // In check the generator lists every evasion (except under forced
    // capture), so none means mate.
    if (in_check && !(rules & rf_forced_capture)) return quiescence_mate_score(game, qdepth, ply);
    return base;
  }

  for (int i = 0; i < list.count; i++) {
    const move_t m = list.moves[i];
    int s = score_capture(game, m);
    if (move_is_promotion(m))
      s += game.piece_table.piece_value[piece_code_type(move_promotion_piece(m))];
    list.scores[i] = s;
  }

  int best = -score_infinite, second = -score_infinite;
  // Counts down from the whole list as moves prove illegal. Pickup-only moves skipped in check
  // stay counted, so they prevent a mate verdict below.
  int legal = list.count;
  while (alpha < beta) {
    const move_t m = movelist_next_best(list);
    if (!m) break;
    if (in_check) {
      if (move_is_pickup_only(m)) continue;
    } else {
      if (!move_is_promotion(m) && !(move_is_capture(m) && !move_is_pickup_only(m))) continue;
      // Captures and promotions that lose material by exchange are dropped, but only out of check:
      // in check every evasion matters for telling mate.
      if (game.static_exchange_evaluation(m) < 0) continue;
    }
    if (!make_search_move(game, m)) {
      legal--;
      continue;
    }
    game.clock.node_count++;
    const int score = -qsearch(game, -beta, -alpha, qdepth - 1, ply + 1);
    // The move is taken back before the abort test, so the board is restored even when the search
    // stops.
    game.unmake_move();
    if (abort_search) return 0;
    // The reply position returned score_illegal, so this move is treated like one that could not
    // be made.
    if (score < -score_infinite) {
      legal--;
      continue;
    }
    if (score > best) {
      second = best;
      best = score;
    }
    if (score > alpha) {
      alpha = score;
      update_pv(game, ply, m);
    }
  }

  if (in_check && legal == 0) return quiescence_mate_score(game, qdepth, ply);
  int result = (rules & rf_allow_pickup) ? second : best;
  // Nothing was recorded to return, for instance because every move was filtered out, or because
  // only one was searched under rf_allow_pickup; the stand-pat score (0 in check) is used instead.
  if (result == -score_infinite) result = base;
  return result;
}

template <bitboard_width B>
int static_quiescence(game_template_t<B>& game, int threshold, int ply) {
  board_t<B>& board = game.board;
  const int side = board.side_to_move;
  const int e = game.evaluate(side, -score_infinite, score_infinite);
  if (e >= threshold) return e;
  movelist_t& list = game.ply_lists[ply];
  generate_player_moves(game.movegen, list, board, side, true, game.piece_table.decline_types);
  int best = e;
  // Only the first listed move to each target square has its exchange worked out.
  B seen = 0;
  for (int i = 0; i < list.count; i++) {
    const move_t m = list.moves[i];
    if (!move_is_capture(m) && !move_is_promotion(m)) continue;
    const int to = move_target(m);
    if (is_set(seen, to)) continue;
    seen |= square_set<B>(to);
    const int r = e + game.static_exchange_evaluation(m);
    if (r > best) {
      // Testing the threshold only on an improvement is enough, since best is always below it
      // here. With e = 30 and threshold 100, a balance of 50 raises best to 80 and one of 90
      // returns 120 at once.
      if (r >= threshold) return r;
      best = r;
    }
  }
  return best;
}

template <bitboard_width B>
int game_template_t<B>::static_qs(int threshold, int ply) {
  return static_quiescence(*this, threshold, ply);
}

template int qsearch<bb64_t>(game_template_t<bb64_t>&, int, int, int, int);
template int qsearch<bb128_t>(game_template_t<bb128_t>&, int, int, int, int);
template int static_quiescence<bb64_t>(game_template_t<bb64_t>&, int, int);
template int static_quiescence<bb128_t>(game_template_t<bb128_t>&, int, int);
template int game_template_t<bb64_t>::static_qs(int, int);
template int game_template_t<bb128_t>::static_qs(int, int);
