/*
 * Chooses and plays a move by searching the position to growing depths until the depth limit, a
 * mate, the clock or a stop ends the loop. think finds the legal root moves, runs a one-ply search
 * and then hands the deeper iterations to search_line, which centres its window on the previous
 * score. It returns 0 after making a move on the board and a game-end code when it made none;
 * ponder and analyse rely on this to know whether to take a move back. abort_search is the shared
 * stop flag: think clears it, and the loops here end on it.
 */
#include "search/iterative_deepening.h"

#include <algorithm>
#include <cstdlib>

#include "game/fen.h"
#include "game/move_text.h"
#include "game/random.h"
#include "search/chess_clock.h"
#include "search/hash_table.h"
#include "search/input_poll.h"
#include "search/move_ordering.h"
#include "search/search.h"
#include "search/thinking_output.h"

bool idle_poll(game_t& game) {
  if (!input_waiting()) wait_for_input(idle_poll_milliseconds);
  return search_poll(game);
}

namespace {

bool list_holds(const movelist_t& list, move_t move) {
  for (int i = 0; i < list.count; i++)
    if (list.moves[i] == move) return true;
  return false;
}

// One side has nothing but royal pieces.
template <bitboard_width B>
bool a_side_is_bare(const board_t<B>& board) {
  // The royal squares of both sides are masked out, so a side with a lone king leaves 0 and counts
  // as bare, as does a side with no piece on the board.
  return !(board.side[0] & ~board.royal) || !(board.side[1] & ~board.royal);
}

// The search of one principal variation at one depth, with aspiration
// windows around the previous score; a stop leaves previous and best as
// they were.
template <bitboard_width B>
void search_line(game_template_t<B>& game, int depth, bool in_check, bool bare, int& previous,
                 move_t& best, bool first_line, const movelist_t& root, int64_t start_time) {
  chess_clock_t& clock = game.clock;
  // With previous 30 the first window is 20 to 40. A score of 55 fails high, so the next is
  // centred on 55 with half width 20: 35 to 75.
  int delta = 10;
  for (;;) {
    // Depth 2 starts with half width 17000, so a miss doubles it to 34000, past the limit at the
    // end of the loop, and is not searched again.
    int d = depth == 2 ? 17000 : delta;
    if (bare && std::abs(previous) <= score_mate_bound) d = score_infinite;
    const int alpha = std::max(previous - d, -score_infinite);
    const int beta = std::min(previous + d, score_infinite);
    const int score = alphabeta(game, alpha, beta, depth + (in_check ? 1 : 0), 0);
    // Extra time granted after a failed window lasts for the one search that follows.
    clock.extra_time = 0;
    if (abort_search) return;
    const move_t found = game.best_moves[0];
    if (alpha < score && score < beta) {
      if (first_line && found) best = found;
      previous = score;
      return;
    }
    // Failing low proves no better move, so best stays, and the next search may use nine tenths of
    // the time left to find another.
    if (score < alpha && best) {
      if (game.report_fail_low)
        print_failed_search(game, depth, score, found ? found : best, '?', root, start_time);
      clock.extra_time = int(int64_t(clock.time_left) * 9 / 10);
    } else if (score >= beta) {
      if (first_line && found) best = found;
      if (game.report_fail_high && found)
        print_failed_search(game, depth, score, found, '!', root, start_time);
      clock.extra_time = clock.time_left / 2;
    }
    delta = 2 * d;
    previous = score;
    // From 10 the half width doubles up to 20480 in the twelfth window. The next would be 40960,
    // so the loop ends there and previous keeps the last score.
    if (delta > 31999) return;
  }
}

template <bitboard_width B>
void play_random_move(game_template_t<B>& game, const movelist_t& legal) {
  const int index = int(random_float() * float(legal.count));
  game.make_move(legal.moves[std::min(index, legal.count - 1)]);
}

}  // namespace

template <bitboard_width B>
int game_template_t<B>::think(int max_depth) {
  abort_search = false;
  clock.extra_time = 0;
  clock.node_count = 0;
  clock.game_ply = int(moves_played);
  const int64_t start_time = get_timer();
  clock_start(&clock);

  movelist_t root;
  movelist_init(root);
  struct release_t {
    movelist_t& list;
    ~release_t() { movelist_release(list); }
  } release{root};

  const int code = game_end_state(&root);
  // A repetition ends the game only when repetition_claim is set; otherwise the root moves are
  // generated again and the search goes on.
  if (code != 0 && (repetition_claim || code != game_end_repetition)) return code;
  if (code == game_end_repetition) generate_legal_moves(&root);
  const bool in_check = board.status & status_in_check;
  // Nothing to play (a repeated position that is also mate or stalemate).
  if (root.count == 0) return in_check ? game_end_checkmate : game_end_stalemate;
  const int legal_count = root.count;
  const bool bare = a_side_is_bare(board);

  if (skill_level == 0) {
    play_random_move(*this, root);
    return 0;
  }
  if (skill_level == 3) {
    score_root_moves(*this, root);
    make_move(movelist_next_best(root));
    return 0;
  }

  if (!analysing) hash_new_search(hash_table);
  if (xboard_output) {
    char fen[fen_buffer_size];
    xboard_output("# Begin iterative deepening loop for position \"%s\"\n", make_fen_string(fen));
  }

  // A zero here after the first search then means that it found no move.
  best_moves[0] = 0;
  // The root moves reported by an earlier think belong to another position.
  movelist_clear(excluded_root_moves);
  clock.extra_time = clock.time_left;
  int previous = alphabeta(*this, -score_infinite, score_infinite, 1, 0);
  clock.extra_time = 0;
  move_t best = best_moves[0];
  if (abort_search || !best) {
    if (abort_search && xboard_output) xboard_output("# Aborted ply 1 search - no move!\n");
    if (!best) {
      if (xboard_output) xboard_output("# Pick random move\n");
      // The first move of the list stands in, so that make_move below has a legal move even after
      // an early stop.
      best = root.moves[0];
    }
    pv[0][0] = best;
    pv_length[0] = 1;
    print_xboard_iteration(*this, 1, previous, start_time);
  } else {
    for (int depth = 2; depth <= max_depth; depth++) {
      age_history(*this);
      movelist_clear(excluded_root_moves);
      for (int line = 1; multipv > 0; line++) {
        search_line(*this, depth, in_check, bare, previous, best, line == 1, root, start_time);
        print_iteration(*this, depth, previous, line, start_time);
        // A stopped iteration did not reach its depth: its line is not
        // worth that depth in the table.
        if (!abort_search) store_pv_in_hash(*this, previous, depth);
        if (pv_length[0] > 0) movelist_push(excluded_root_moves, pv[0][0]);
        if (!(line < multipv && line <= legal_count && excluded_root_moves.count < legal_count))
          break;
      }
      // score_infinite less the size of the score is the distance to mate. At distance 5 with a
      // line of 5 moves the whole mate is shown, and deepening stops.
      if (is_mate_score(previous) && score_infinite - std::abs(previous) == pv_length[0] && best &&
          !analysing)
        break;
      if (abort_search) break;
      if (legal_count == 1 && best && !pondering && !analysing) break;
      // Under a time control an iteration that starts past half the
      // allotment would rarely finish; a fixed time per move is used whole
      // (the clock's check stops the last iteration).
      if (clock.time_check && best && clock.fixed_time == 0 &&
          clock_elapsed(&clock) > allotted_time(&clock) / 2)
        break;
    }
  }

  while (analysing && !abort_search) idle_poll(*this);
  while (pondering && !abort_search) idle_poll(*this);

  resign_counter = previous < resign_threshold ? resign_counter + 1 : 0;
  draw_counter = std::abs(previous) < draw_threshold ? draw_counter + 1 : 0;
  if (moves_played > 400) draw_counter += 50;

  make_move(best);
  // The expected reply is the line's second move, taken only from lines of at least three.
  ponder_move = pv_length[0] > 2 ? pv[0][1] : 0;
  return 0;
}

template <bitboard_width B>
int game_template_t<B>::ponder() {
  // think overwrites ponder_move, so the expected move is kept here and put back at the end.
  const move_t expected = ponder_move;
  movelist_t legal;
  movelist_init(legal);
  generate_legal_moves(&legal);
  const bool known = list_holds(legal, expected);
  movelist_release(legal);
  pondering = false;
  if (!expected || !known) return false;

  pondering = true;
  if (xboard_output) xboard_output("Hint: %s\n", move_to_string(expected, true));
  make_move(expected);
  // A result of 0 means that think made its own reply on top of the expected move, so two moves
  // come off; after a game-end code only the expected one does.
  if (think(60) == 0) unmake_move();
  while (pondering && !abort_search) idle_poll(*this);
  unmake_move();
  pondering = false;
  ponder_move = expected;
  return true;
}

template <bitboard_width B>
int game_template_t<B>::analyse() {
  if (pending_move) return false;
  const move_t kept = ponder_move;
  generate_legal_moves(&analysis_moves);
  abort_search = false;
  while (analysing && !abort_search) {
    if (think(60) == 0)
      unmake_move();
    else
      while (analysing && !abort_search) idle_poll(*this);
  }
  // The search's own move is already taken back, so the pending move is played from the position
  // that was analysed.
  if (pending_move) make_move(pending_move);
  pending_move = 0;
  ponder_move = kept;
  return true;
}

template int game_template_t<bb64_t>::think(int);
template int game_template_t<bb128_t>::think(int);
template int game_template_t<bb64_t>::ponder();
template int game_template_t<bb128_t>::ponder();
template int game_template_t<bb64_t>::analyse();
template int game_template_t<bb128_t>::analyse();
