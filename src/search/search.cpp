/*
 * Scores a position by searching its move tree on the game's single board. alphabeta first lets
 * the helpers above it judge whether the game has ended, then tries shortcuts, and only then loops
 * over the moves, calling itself one ply deeper. A helper that may leave the node open returns a
 * score plus a flag telling whether that score counts. Lines, best moves and move lists live in
 * tables indexed by ply, so a second search at the same ply overwrites them. Once abort_search is
 * set, the returned scores mean nothing.
 */
#include "search/search.h"

#include <algorithm>

#include "search/hash_table.h"
#include "search/mate_search.h"
#include "search/move_ordering.h"
#include "search/quiescence.h"

namespace {

// The score of a repeated position at ply > 0, or false in keep_searching
// when the node is searched on.
template <bitboard_width B>
int repetition_score(game_template_t<B>& game, int alpha, int beta, int ply, bool& keep_searching) {
  board_t<B>& board = game.board;
  const int side = board.side_to_move;
  keep_searching = false;
  if (board.rule_flags & rf_chase_rule) {
    if (ply == 1) {
      keep_searching = true;
      return 0;
    }
    // Verdict 2 returns -16500: the parent negates it to 16500, above any beta, and returns that
    // in turn, so the grandparent reads -16500 and drops its own move as illegal. Verdict 3
    // rejects the move just played, but only in a null window.
    switch (game.test_chase()) {
      case 2:
        return -score_illegal;
      case 3:
        if (alpha + 1 == beta) return score_illegal;
        keep_searching = true;
        return 0;
      case 1:
        return 0;
      default:
        keep_searching = true;
        return 0;
    }
  }
  if (board.status & status_in_check) {
    // The value counts from the checker's view, hence the negation below: -16000 at ply 4 becomes
    // -15996 and returns 15996 to the side in check.
    const int v = game.rule_result[result_perpetual][side];
    if (v == 0) return 0;
    if (v <= -score_illegal) return score_illegal;
    return -outcome_score(v, ply);
  }
  const int v = game.rule_result[result_repeat][side];
  if (v == 0) return 0;
  if (v <= -score_illegal) {
    // A repetition reached by evading a check is no fault of the evader.
    if (game.undo_stack[game.moves_played - 1].status & status_in_check) {
      keep_searching = true;
      return 0;
    }
    return score_illegal;
  }
  return outcome_score(v, ply);
}

// The game-ending rules judged at an inner node; false in decided when the
// node is searched on.
template <bitboard_width B>
int inner_node_outcome(game_template_t<B>& game, int alpha, int beta, int ply, bool& decided) {
  board_t<B>& board = game.board;
  const int side = board.side_to_move;
  const bool in_check = board.status & status_in_check;
  decided = true;
  // A side in check gets no draw here, so a mate given on the last counted move is still found by
  // the move loop.
  if (game.move_count_limit != 0 && int8_t(board.fifty) >= game.move_count_limit && !in_check)
    return 0;
  const bool repeated = is_repetition(game);
  if (repeated) {
    bool keep_searching;
    const int score = repetition_score(game, alpha, beta, ply, keep_searching);
    if (!keep_searching) return score;
  }
  // The same board with poorer holdings has a different key, so is_repetition misses it. alpha - 1
  // fails low: with alpha 20 the parent reads -19, above its beta of -20, and cuts off.
  if (!repeated && (board.rule_flags & rf_capture_to_hand) && holdings_repetition_worse(game))
    return alpha - 1;
  if (only_royals_left(board)) return 0;
  if (board.rule_flags & rf_bare_rule) {
    const B other = board.side[side ^ 1];
    if (!(other & ~board.royal) && !more_than_one(other))
      return -outcome_score(game.rule_result[result_loneking][side], ply);
  }
  if (game.check_limit != 0 && board.checks[side] >= game.check_limit) {
    const int v = game.rule_result[result_check][side];
    return v == 0 ? 0 : outcome_score(v, ply);
  }
  decided = false;
  return 0;
}

// Under "quiet promotion": the promotion just played gave check or attacks
// a piece of the side to move.
template <bitboard_width B>
bool promotion_attacks(game_template_t<B>& game) {
  board_t<B>& board = game.board;
  const move_t last = previous_move(game);
  if (!last || !move_is_promotion(last)) return false;
  if (board.status & status_in_check) return true;
  const int to = move_to(last);
  // The promotion is already on the board, so the side to move is the opponent and the piece on
  // the target square is the promoted one.
  const int mover = board.side_to_move ^ 1;
  const B attacks = movement_attacks(game.movegen, game.piece_table.capture[board.piece[to]], to,
                                     board.occupied(), mover);
  return (attacks & board.side[board.side_to_move]) != 0;
}

// The score of a node without a legal move.
template <bitboard_width B>
int no_move_score(game_template_t<B>& game, int ply, bool in_check) {
  board_t<B>& board = game.board;
  const int side = board.side_to_move;
  int score;
  if (in_check) {
    score = outcome_score(game.rule_result[result_checkmate][side], ply);
    const move_t last = previous_move(game);
    // A mate by a drop of such a piece is charged to the drop: the parent discards it as illegal.
    if (last && move_is_drop(last) && board.has_flag(board.piece[move_to(last)], pf_drop_no_mate))
      return score_illegal;
  } else {
    // A drawn stalemate scores the ply, so that the side to move does not
    // take it for an even position.
    const int v = game.rule_result[result_stalemate][side];
    score = v == 0 ? ply : outcome_score(v, ply);
  }
  // The order matters: an empty side replaces the mate or stalemate score, and the check rules
  // below may still replace that.
  if (!board.side[side]) score = outcome_score(game.rule_result[result_nopieces][side], ply);
  if (in_check) {
    if (!checker_may_mate(game.movegen, board)) return score_illegal;
    if ((board.rule_flags & rf_shak_rule) && !(board.status & (status_shak_white << side)))
      score = 0;
  }
  return score;
}

}  // namespace

// The result is fail-soft: best_score may lie outside the window. After an abort the 0 returned is
// no score, so a caller tests abort_search before using it.
template <bitboard_width B>
int alphabeta(game_template_t<B>& game, int alpha, int beta, int depth, int ply) {
  // The table entries this node will most likely read load meanwhile.
  prefetch_hash(game.hash_table, game.board.key);
  prefetch_eval_cache(game.eval_cache, game.board.key);
  game.pv_length[ply] = ply;
  if (search_poll(game)) return 0;

  // No score from here can beat a mate on the next ply or be worse than being mated now. At ply 5
  // the window shrinks to (-15995, 15994); if alpha already holds 15994 from a shorter mate, the
  // node returns at once.
  alpha = std::max(alpha, ply - score_infinite);
  beta = std::min(beta, score_infinite - 1 - ply);
  if (beta <= alpha) return alpha;

  board_t<B>& board = game.board;
  const int side = board.side_to_move;
  if (any_flag_captured(board)) return outcome_score(game.rule_result[result_flag][side], ply);

  // The root is exempt, so it still yields a move in a position that these rules would call
  // finished.
  if (ply > 0) {
    bool decided;
    const int score = inner_node_outcome(game, alpha, beta, ply, decided);
    if (decided) return score;
  }
  if ((board.rule_flags & rf_quiet_promotion) && promotion_attacks(game)) return score_illegal;

  // Mate search: near the root, and deep in the tree, in drop games (or
  // everywhere when asked for).
  const bool mate_search_wanted =
      game.option_mate_search >= 2 ||
      (game.option_mate_search == 1 && (board.rule_flags & rf_drops_or_gates));
  if (mate_search_wanted && (ply == 1 || (ply == 0 && game.best_moves[0]) || depth > 8)) {
    // Each length is odd, so the line ends with a move of the side to move: depth 9 at ply 1 gives
    // 2 * 2 + 3 = 7 plies, depth 3 gives 3. Anything but a mate score is dropped and the normal
    // search goes on.
    const int plies = ply >= 2 ? 3 : (ply == 0 && !game.best_moves[0]) ? 1 : (depth / 4) * 2 + 3;
    const int score = mate_search(game, alpha, beta, plies, ply, 0);
    if (is_mate_score(score)) return score;
  }

  // Check extensions can keep depth from shrinking, so ply needs a limit of its own to end the
  // recursion.
  if (ply > 60 || depth <= 0) return qsearch(game, alpha, beta, 0, ply);

  // Transposition table.
  int hash_depth = 0, hash_score = 0, hash_bound = 0;
  move_t hash_move = 0;
  const bool hash_hit =
      probe_hash(game.hash_table, board.key, hash_depth, hash_score, hash_bound, hash_move);
  // A mate score is taken from any depth. From move_count_taper on, the entry supplies only its
  // move, because the nearing limit can change the score.
  if (hash_hit && ply > 0 && (hash_depth >= depth || is_mate_score(hash_score)) &&
      (game.move_count_limit == 0 || int8_t(board.fifty) < game.move_count_taper)) {
    hash_score = score_from_hash(hash_score, ply);
    if (hash_bound == hash_bound_exact) {
      // An exact score inside an open window is not returned; the node is searched again and
      // rebuilds its line. In a null window such as (20, 21) no integer lies between, so an exact
      // score always cuts.
      if (!(alpha < hash_score && hash_score < beta)) {
        if (hash_score > alpha && hash_move) update_pv(game, ply, hash_move);
        return hash_score;
      }
    } else if (hash_bound == hash_bound_upper) {
      if (hash_score <= alpha) return hash_score;
    } else if (hash_bound == hash_bound_lower) {
      if (hash_score >= beta) {
        // The move that proved the bound starts the line, so that a mate
        // found this way still shows its last move.
        if (hash_score > alpha && hash_move) {
          game.pv[ply][ply] = hash_move;
          game.pv_length[ply] = ply + 1;
        }
        return hash_score;
      }
    }
  }

  const bool in_check = board.status & status_in_check;
  const move_t previous = previous_move(game);
  const bool null_window = alpha + 1 == beta;
  move_t threat = 0;
  const bool futility = depth <= 3 && std::abs(beta) <= score_mate_bound && !in_check;
  // A previous move of 0 rules out two null moves in a row.
  const bool try_null = null_window && !in_check && previous && !zugzwang_risk(board) &&
                        std::abs(beta) <= score_mate_bound;
  if (futility || try_null) {
    const int e = game.evaluate(side, alpha, beta);
    // The margin grows with the square of the depth: 50, 200, 450. At depth 2 with beta 100, an
    // evaluation of 320 returns 320 - 200 = 120.
    if (futility && e - 50 * depth * depth >= beta) return e - 50 * depth * depth;
    if (try_null && e >= beta) {
      // Depth 8 gives r = 4 and a reply search of 8 - 1 - 4 = 3 plies; depth 2 gives r = 2 and
      // goes straight to static_qs.
      const int r = (depth >> 2) + 2;
      game.make_move(0);
      game.clock.node_count++;
      const int score = depth - r <= 0 ? -game.static_qs(1 - beta, ply + 1)
                                       : -alphabeta(game, -beta, 1 - beta, depth - 1 - r, ply + 1);
      game.unmake_move();
      if (score >= beta && std::abs(score) <= score_mate_bound && !abort_search) {
        store_hash(game.hash_table, board.key, depth - 1 - r, score, hash_bound_lower, 0);
        return score;
      }
      const move_t refutation = game.best_moves[ply + 1];
      if (refutation && (move_is_capture(refutation) || is_mate_score(score))) threat = refutation;
    }
  }

  // Internal iterative deepening finds a move to try first.
  if (!hash_move && !null_window && depth > 3) {
    // This search runs at the same ply and refills ply_lists[ply], so it has to finish before the
    // list is generated below.
    if (alphabeta(game, alpha, beta, depth - 2, ply) > alpha) hash_move = game.best_moves[ply];
    if (abort_search) return 0;
  }

  movelist_t& list = game.ply_lists[ply];
  generate_player_moves(game.movegen, list, board, side, false, game.piece_table.decline_types);
  list.next = 0;
  if (list.count == 0) {
    game.best_moves[ply] = 0;
    return no_move_score(game, ply, in_check);
  }
  score_moves(game, ply, hash_move, previous, threat);

  const bool exclude_root = ply == 0 && game.multipv > 1;
  auto excluded = [&](move_t m) {
    const movelist_t& done = game.excluded_root_moves;
    for (int i = 0; i < done.count; i++)
      if (done.moves[i] == m) return true;
    return false;
  };

  // legal starts at the full count and drops only for moves proven illegal. Excluded and pruned
  // moves stay counted, so skipping them cannot look like mate or stalemate.
  int best_score = -score_infinite, bound = hash_bound_upper, legal = list.count, searched = 0;
  move_t best_move = 0;
  while (alpha < beta) {
    const move_t m = next_ordered_move(game, list);
    if (!m) break;
    if (exclude_root && excluded(m)) continue;
    const int order = list.scores[list.next - 1];
    const bool drop = move_is_drop(m);
    // Pruning waits for one searched move, so the node has a real score to return.
    if (searched > 0) {
      if (move_is_pickup_only(m) && depth <= 2) continue;
      if (drop && ((order <= 499 && depth <= 2 && !in_check) || (ply == 0 && depth == 1))) continue;
    }
    if (!make_search_move(game, m)) {
      legal--;
      continue;
    }
    const bool check = board.status & status_in_check;
    // Whether a drop gives check is known only after making it, so this pruning has to take the
    // move back itself.
    if (searched > 0 && depth == 1 && drop && !in_check && !check) {
      game.unmake_move();
      continue;
    }
    game.clock.node_count++;

    // A checking move with a non-negative order keeps the depth: at depth 1 the reply is searched
    // at depth 1, not at the horizon.
    const int extension = check && order >= 0 ? 1 : 0;
    const int d = depth - 1 + extension;
    int score;
    if (searched == 0) {
      score = -alphabeta(game, -beta, -alpha, d, ply + 1);
    } else {
      int reduction = 0;
      if (!check && !in_check && !move_is_capture(m) && !move_is_promotion(m) &&
          !move_is_castling(m) && !is_advancing_pawn_move(game, m, side))
        reduction = reduction_depth(m, order, depth);
      if (ply <= 1) {
        score = -alphabeta(game, -beta, -alpha, d - reduction, ply + 1);
        if (alpha < score && score < beta && reduction != 0)
          score = -alphabeta(game, -beta, -alpha, d, ply + 1);
      } else {
        score = -alphabeta(game, -alpha - 1, -alpha, d - reduction, ply + 1);
        // The scout only tells whether the move beats alpha. In a null window without reduction it
        // was already the full search, so nothing is repeated.
        if (score >= -score_infinite && score > alpha && (!null_window || reduction != 0))
          score = -alphabeta(game, -beta, -alpha, d, ply + 1);
      }
    }
    game.unmake_move();
    if (abort_search) return 0;
    // The child answered 16500: the move broke a rule that shows only after it is played.
    if (score < -score_infinite) {
      legal--;
      continue;
    }
    searched++;
    // If no move beats alpha, the first legal one still goes into the table as the move to try
    // first.
    if (searched == 1) best_move = m;
    if (score > best_score) best_score = score;
    if (score > alpha) {
      bound = hash_bound_exact;
      best_move = m;
      alpha = score;
      update_pv(game, ply, m);
    }
  }

  if (legal == 0) {
    game.best_moves[ply] = 0;
    return no_move_score(game, ply, in_check);
  }

  if (alpha >= beta) {
    store_killer(game, best_move, ply);
    store_mate_killer(game, best_move, ply, best_score);
    store_countermove(game, previous, best_move);
    update_history(game, best_move, depth * depth);
    bound = hash_bound_lower;
    // The cutoff move sits at list.next - 1 and is left out; at depth 6 it gains 36 and each move
    // taken before it loses 36.
    for (int i = 0; i < list.next - 1; i++) update_history(game, list.moves[i], -depth * depth);
  }

  game.best_moves[ply] = best_move;
  // A node whose every move was excluded has no score of its own to keep.
  if (best_move)
    store_hash(game.hash_table, board.key, depth, score_to_hash(best_score, ply), bound, best_move);
  return best_score;
}

template <bitboard_width B>
bool holdings_repetition_worse(const game_template_t<B>& game) {
  const board_t<B>& board = game.board;
  // The low 16 bits of the key pick the counter. A collision only costs the walk below, since full
  // keys are compared there.
  if (game.board_repetition_count[board.board_key & 0xffff] <= 1) return false;
  int counts[max_piece_types][2] = {};
  const bool to_hand = board.rule_flags & rf_capture_to_hand;
  const int side = board.side_to_move;
  for (int64_t i = game.moves_played - 1; i >= 0; i--) {
    const move_t m = game.move_history[i];
    if (!to_hand && move_is_irreversible(m)) return false;
    if (board.applies_hold(m)) {
      const int hold = move_hold(m);
      // Summed backwards, counts holds the holdings now minus those before move i, so move i has
      // to be added before its earlier position is compared.
      counts[hold_piece_type(hold)][hold_side(hold)] += hold_goes_into_hand(hold) ? 1 : -1;
    }
    const move_undo_t<B>& undo = game.undo_stack[i];
    if (undo.board_key == board.board_key && undo.key != board.key) {
      bool fewer = false, more = false;
      for (int t = 0; t < max_piece_types; t++) {
        fewer |= counts[t][side] < 0;
        more |= counts[t][side] > 0;
      }
      // The latest match decides: one piece fewer of a type returns true, but not if another type
      // has grown.
      return fewer && !more;
    }
  }
  return false;
}

template int alphabeta<bb64_t>(game_template_t<bb64_t>&, int, int, int, int);
template int alphabeta<bb128_t>(game_template_t<bb128_t>&, int, int, int, int);
template bool holdings_repetition_worse<bb64_t>(const game_template_t<bb64_t>&);
template bool holdings_repetition_worse<bb128_t>(const game_template_t<bb128_t>&);
