/*
 * Proves forced mates with a negamax search in which the roles alternate: the attacker moves at
 * even mply and the defender at odd. Moves come in stages from generate_check_moves, are ordered
 * by killers and exchange balance, and are made, searched and unmade one at a time. A defender
 * left without a legal move is judged by defender_without_moves, which may answer score_illegal to
 * make the parent discount the move that led there. Results go to the mate cache, and mate scores
 * also to the transposition table for the main search.
 */
#include "search/mate_search.h"

#include "movegen/checking_moves.h"
#include "search/hash_table.h"
#include "search/move_ordering.h"
#include "search/search.h"

namespace {

// A bucket may start at any index up to 65535, so the cache needs seven entries beyond the 65536
// indexed ones.
constexpr int mate_bucket = 8;

// A position where a search with at least as many plies left, and the same
// side attacking, found no mate: its score. A stored mate score is not
// reused (it was found at another distance from the root).
bool probe_mate_cache(const mate_cache_entry_t* cache, uint64_t key, int plies, int& score) {
  const mate_cache_entry_t* bucket = cache + (key & 0xffff);
  const uint32_t check = uint32_t(key >> 32);
  for (int i = 0; i < mate_bucket; i++) {
    const mate_cache_entry_t& e = bucket[i];
    // The attacker has odd plies left and the defender even, so equal parity means the same
    // attacker. Asked for 5 plies, an entry of 7 answers, one of 6 has the wrong parity and one of
    // 3 is too shallow.
    if (e.key != check || e.ply < plies || ((e.ply - plies) & 1)) continue;
    if (is_mate_score(e.score)) return false;
    score = e.score;
    return true;
  }
  return false;
}

// The new entry takes the bucket's first slot; the entries before the one
// it replaces (same key and plies) move one slot down.
void store_mate_cache(mate_cache_entry_t* cache, uint64_t key, int score, int plies) {
  mate_cache_entry_t* bucket = cache + (key & 0xffff);
  mate_cache_entry_t entry{uint32_t(key >> 32), int16_t(score), int16_t(plies)};
  // If the match is in slot 2, slots 0 and 1 move to 1 and 2 and the rest stay. Without a match
  // the last entry drops out.
  for (int i = 0; i < mate_bucket; i++) {
    const mate_cache_entry_t old = bucket[i];
    bucket[i] = entry;
    if (old.key == entry.key && old.ply == entry.ply) return;
    entry = old;
  }
}

template <bitboard_width B>
int mate_ordering_score(game_template_t<B>& game, move_t m, int ply) {
  if (m == game.mate_killers[ply]) return 2100;
  if (m == game.mate_killers[ply + 2] || m == game.killers[ply][0]) return 2050;
  if (m == game.killers[ply][1]) return 2000;
  if (m == game.killers[ply + 2][0]) return 850;
  if (m == game.killers[ply + 2][1]) return 800;
  return game.static_exchange_evaluation(m);
}

// The defender has no legal move: mated (unless the mate is not allowed)
// or stalemated.
template <bitboard_width B>
int defender_without_moves(game_template_t<B>& game, int ply) {
  board_t<B>& board = game.board;
  const int side = board.side_to_move;
  if (!(board.status & status_in_check))
    return game.rule_result[result_stalemate][side] == 0
               ? ply
               : outcome_score(game.rule_result[result_stalemate][side], ply);
  // A mate by a dropped piece that may not give mate makes the drop itself illegal: the parent
  // sees a score below -score_infinite and takes the move off its legal count.
  const move_t last = previous_move(game);
  if (last && move_is_drop(last) && board.has_flag(board.piece[move_to(last)], pf_drop_no_mate))
    return score_illegal;
  if (!checker_may_mate(game.movegen, board)) return score_illegal;
  if ((board.rule_flags & rf_shak_rule) && !(board.status & (status_shak_white << side))) return 0;
  return outcome_score(game.rule_result[result_checkmate][side], ply);
}

}  // namespace

template <bitboard_width B>
int mate_search(game_template_t<B>& game, int alpha, int beta, int plies, int ply, int mply) {
  if (search_poll(game)) return 0;
  game.pv_length[ply] = ply;
  // An odd count lets the defender have the last look: 4 becomes 3, the attacker moves at 3 and 1,
  // and the defender answers at 2 and 0, where a missing reply is mate.
  if (mply == 0 && (plies & 1) == 0) plies--;
  if (plies < 0 || ply >= 60 || is_repetition(game)) return 0;

  board_t<B>& board = game.board;
  const uint64_t key = board.key;
  int hash_depth = 0, hash_score = 0, hash_bound = 0;
  move_t hash_move = 0;
  probe_hash(game.hash_table, key, hash_depth, hash_score, hash_bound, hash_move);
  int cached;
  if (probe_mate_cache(game.mate_cache, key, plies, cached)) return cached;

  const bool attacker = (mply & 1) == 0;
  const bool in_check = board.status & status_in_check;
  if (attacker && in_check) return 0;
  int stage = attacker ? check_stage_drops : check_stage_replies;
  const int side = board.side_to_move;
  movelist_t& list = game.ply_lists[ply];

  int best = -score_illegal, legal = 0;
  int bound = hash_bound_upper;
  bool cut = false;
  while (!cut && alpha < beta && stage != check_stage_done) {
    stage = generate_check_moves(game.movegen, stage, list, board, side);
    // The count starts from the generated moves and loses those found illegal: 5 generated and 2
    // refused leave 3.
    legal += list.count;
    for (int i = 0; i < list.count; i++)
      list.scores[i] = mate_ordering_score(game, list.moves[i], ply);
    while (!cut) {
      const move_t m = movelist_next_best(list);
      if (!m) break;
      if (!make_search_move(game, m)) {
        legal--;
        continue;
      }
      // A move without check is skipped but stays in legal, which is read for the defender alone.
      if (attacker && !(board.status & status_in_check)) {
        game.unmake_move();
        continue;
      }
      game.clock.node_count++;
      const int s = -mate_search(game, -beta, -alpha, plies - 1, ply + 1, mply + 1);
      if (s < -score_infinite) legal--;
      game.unmake_move();
      if (abort_search) return 0;
      if (s > best) {
        best = s;
        hash_move = m;
        // A 0 means no mate was proved, so it may become best but does not raise alpha or enter
        // the principal variation.
        if (s != 0 && s > alpha) {
          bound = hash_bound_exact;
          game.best_moves[ply] = m;
          update_pv(game, ply, m);
          // At the root the first proved mate is enough; no shorter one is looked for.
          if ((s > 14999 && mply == 0) || s >= beta) {
            // The move is already unmade, so both functions see the position it is played from and
            // store nothing for a defender in check.
            store_killer(game, m, ply);
            store_mate_killer(game, m, ply, s);
            bound = hash_bound_lower;
            cut = true;
            break;
          }
          alpha = s;
        }
      }
      // A defender with a legal reply at the last ply is not mated.
      if (plies == 0 && s >= -score_infinite) return 0;
    }
  }

  if (!attacker && legal == 0) {
    best = defender_without_moves(game, ply);
    // This verdict can depend on the drop that led here and not on the position alone, so it is
    // returned before either table is written.
    if (best == score_illegal) return best;
    bound = hash_bound_exact;
    hash_move = 0;
  } else if (best == -score_illegal) {
    best = 0;
  }

  store_mate_cache(game.mate_cache, key, best, plies);
  game.search_caches_empty = false;
  // Only mates are worth sharing: the attacker's quiet moves were not searched, so a 0 says
  // nothing about the position's value. score_to_hash gets the ply because the score counts the
  // mate from the root.
  if (is_mate_score(best))
    store_hash(game.hash_table, key, plies, score_to_hash(best, ply), bound, hash_move);
  return best;
}

template int mate_search<bb64_t>(game_template_t<bb64_t>&, int, int, int, int, int);
template int mate_search<bb128_t>(game_template_t<bb128_t>&, int, int, int, int, int);
