/*
 * Decides the order in which moves are searched and keeps the tables that the order is learned
 * from. score_moves gives a node's moves their keys, and next_ordered_move then picks the best one
 * at a time, working out a postponed exchange balance only when a move comes up for selection.
 * Root moves are scored more thoroughly by score_root_moves, which makes each move and looks at
 * the answers. The killer, countermove and history functions record moves in tables of the game
 * object that later score_moves calls read, and they expect the board as it was before the move.
 */
#include "search/move_ordering.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "game/random.h"
#include "game/squares.h"
#include "search/pawn_structure.h"
#include "search/search.h"

namespace {

template <bitboard_width B>
bool side_to_move_in_check(const game_template_t<B>& game) {
  return game.board.status & status_in_check;
}

// The history entry of the move for the side to move (get_history_score),
// for the scoring loop to inline.
template <bitboard_width B>
inline int history_entry(const game_template_t<B>& game, move_t move) {
  const int side = game.board.side_to_move;
  if (move_is_drop(move)) return game.drop_history[side][move_piece_type(move)][move_to(move)];
  return game.history[side][move_piece_type(move)][move_target(move)];
}

// A history entry scaled to 500 at the side's largest entry (most > 0).
// Most entries are empty and need no division.
constexpr int scaled_history(int entry, int most) { return entry == 0 ? 0 : entry * 500 / most; }

// Ordering score of a pure drop without its exchange balance: history
// first, scaled to the side's largest entry. A drop takes nothing, so its
// balance is at most 0 and the score at most this; the balance is added
// when the drop comes up for selection (resolve_move_score).
template <bitboard_width B>
int drop_score_bound(game_template_t<B>& game, move_t m, int side) {
  const int h = history_entry(game, m);
  const int most = game.drop_history_max[side];
  // An entry of 300 with a maximum of 1200 gives 125. While the side's table is empty, each drop
  // gets the full 500.
  return most ? scaled_history(h, most) : 500;
}

// Ordering score of a capture (a pickup-only move included): winning
// captures first, losing ones after the quiet moves unless they take the
// piece that made the threat.
template <bitboard_width B>
int score_capture_move(game_template_t<B>& game, move_t m, move_t threat) {
  const int s = game.static_exchange_evaluation(m);
  // A gain of 350 gives 2435, above the killers. An even exchange falls through to the last line
  // and scores 0.
  if (s > 0) return s / 10 + 2400;
  // Taking the piece that threatens is lifted by 1000, so a loss of 200 still scores 800. A
  // dropped threat has no origin square to compare.
  if (s < 0 && threat && !move_is_drop(threat) && move_target(m) == move_from(threat))
    return s + 1000;
  return s;
}

// Half of every history entry of both sides (truncating toward zero).
template <bitboard_width B>
void halve_table(game_template_t<B>& game, int (&table)[2][max_piece_types][bitboard_bits<B>]) {
  const int types = game.piece_table.count, squares = game.files * game.ranks;
  for (int side = 0; side < 2; side++)
    for (int t = 0; t < types; t++)
      for (int q = 0; q < squares; q++) table[side][t][q] /= 2;
}

// Adds a bonus to one entry of a history table and keeps its side's
// maximum; past 16384 the maximum and both sides' entries are halved.
template <bitboard_width B>
void add_history(game_template_t<B>& game, int (&table)[2][max_piece_types][bitboard_bits<B>],
                 int (&most)[2], int side, int type, int square, int bonus) {
  int& entry = table[side][type][square];
  entry += bonus;
  if (std::abs(entry) > most[side]) most[side] = std::abs(entry);
  // An entry raised from 16380 by 100 makes the maximum 16480, and both are halved to 8240. The
  // other side's maximum stays and still bounds its halved entries.
  if (most[side] > 16384) {
    most[side] /= 2;
    halve_table(game, table);
  }
}

bool ordering_noise_applies(const game_t& game, int ply) {
  return ply <= 2 && game.clock.game_ply <= 9 && game.random_noise;
}

}  // namespace

template <bitboard_width B>
void score_moves(game_template_t<B>& game, int ply, move_t hash_move, move_t previous,
                 move_t threat) {
  movelist_t& list = game.ply_lists[ply];
  const int side = game.board.side_to_move;
  const bool in_check = side_to_move_in_check(game);
  const move_t counter =
      previous ? game.countermoves[move_origin(previous)][move_target(previous)][side] : 0;
  // No square is -1, so without a threat the comparison below cannot match.
  const int threat_to = threat ? move_target(threat) : -1;
  const move_t* killers = game.killers[ply];
  const move_t* later_killers = game.killers[ply + 2];
  const move_t* earlier_killers = ply > 2 ? game.killers[ply - 2] : nullptr;
  const bool noise = ordering_noise_applies(game, ply);

  for (int i = 0; i < list.count; i++) {
    const move_t m = list.moves[i];
    int s;
    // The move's exchange balance is still to be added to s.
    bool exchange = false;
    // The first matching branch decides, so the order of the tests matters as much as the scores:
    // a countermove that is also a killer from two plies earlier gets 950 or 900, not 1500.
    if (m == hash_move) {
      s = 16000;
      // Gives the node a best move even if no move raises alpha later.
      if (!game.best_moves[ply]) game.best_moves[ply] = hash_move;
    } else if (move_is_promotion(m)) {
      s = game.piece_table.piece_value[piece_code_type(move_promotion_piece(m))] / 10 + 2200;
    } else if (m == game.mate_killers[ply]) {
      s = 2100;
    } else if (m == game.mate_killers[ply + 2] || m == killers[0]) {
      s = 2050;
    } else if (m == killers[1]) {
      s = 2000;
    } else if (earlier_killers && m == earlier_killers[0]) {
      s = 950;
    } else if (earlier_killers && m == earlier_killers[1]) {
      s = 900;
    } else if (m == later_killers[0]) {
      s = 850;
    } else if (m == later_killers[1]) {
      s = 800;
    } else if (counter && m == counter) {
      s = 1500;
    } else if (move_is_castling(m)) {
      s = 600;
    } else if (move_is_capture(m)) {
      s = score_capture_move(game, m, threat);
    } else if (move_is_drop(m)) {
      s = drop_score_bound(game, m, side);
      exchange = true;
    } else {
      s = 0;
      if (in_check) {
        exchange = true;
      } else if (const int most = game.history_max[side]) {
        s = scaled_history(history_entry(game, m), most);
        // Quiet moves whose history scales to 0 are told apart by their exchange balance. That
        // includes small entries: 1 with a maximum of 1000 gives 500 / 1000, which is 0.
        exchange = s == 0;
      }
      // Moving the threatened piece away is worth trying early.
      if (threat && move_from(m) == threat_to) s += 500;
    }
    if (!move_is_drop(m) && move_drops(m) > move_pickups(m)) s += 200;
    // With noise the balance is added at once, so the key is complete and nothing is postponed.
    if (noise) {
      s += int(random32() & 255);
      if (exchange) s += game.static_exchange_evaluation(m);
      exchange = false;
    }
    list.scores[i] = exchange ? pending_key(s) : complete_key(s);
  }
}

template <bitboard_width B>
move_t next_ordered_move(game_template_t<B>& game, movelist_t& list) {
  int* keys = list.scores;
  for (;;) {
    if (list.next >= list.count) return 0;
    // The highest key, then the first move that has it.
    int key = keys[list.next];
    for (int i = list.next + 1; i < list.count; i++) key = std::max(key, keys[i]);
    int best = list.next;
    while (keys[best] != key) best++;
    // A pending score is an upper bound, since the balance can only lower it. A pending 400 with
    // balance -150 becomes 250 and then loses to a complete 300. A complete key that is still the
    // highest is therefore the true best, and the balances of moves never reached are never
    // computed.
    if (is_pending_key(key)) {
      // A move that takes nothing cannot gain in the exchange on its square.
      const int balance = game.static_exchange_evaluation(list.moves[best]);
      assert(balance <= 0);
      keys[best] = complete_key(key_score(key) + balance);
      continue;
    }
    const move_t move = list.moves[best];
    list.moves[best] = list.moves[list.next];
    keys[best] = keys[list.next];
    list.moves[list.next] = move;
    // Moves before list.next carry plain scores, while those from it on still carry keys; mixing
    // the two would break the comparison above.
    keys[list.next] = key_score(key);
    return list.moves[list.next++];
  }
}

template <bitboard_width B>
void score_root_moves(game_template_t<B>& game, movelist_t& list) {
  board_t<B>& board = game.board;
  const piece_table_t<B>& pieces = game.piece_table;
  const int side = board.side_to_move;
  movelist_t replies;
  movelist_init(replies);

  // The opponent's best capture if it could move now.
  int threat_value = 0, threat_square = -1;
  // A null move hands the turn to the opponent. The check status must be brought up to date before
  // the replies are generated, and the null move is taken back before the root moves are scored.
  game.make_move(0);
  game.update_check_status();
  game.generate_legal_moves(&replies);
  for (int i = 0; i < replies.count; i++) {
    const move_t r = replies.moves[i];
    if (!move_is_capture(r)) continue;
    const int s = game.static_exchange_evaluation(r);
    if (s > threat_value) {
      threat_value = s;
      threat_square = move_target(r);
    }
  }
  game.unmake_move();

  int phase = 0;
  for (int t = 0; t < pieces.count; t++)
    phase += pieces.phase_weight[t] *
             (popcount(board.type[t]) + board.holdings[t][0] + board.holdings[t][1]);
  const int full_phase = pieces.phase_total > 0 ? pieces.phase_total : 1;
  // The last move in the history is the opponent's, so the side's own is two back.
  const move_t own_previous = game.moves_played > 1 ? game.move_history[game.moves_played - 2] : 0;

  pawn_structure_t<B> structure;
  analyse_pawn_structure(game, structure);
  const B passed = structure.passed;

  using geometry = board_geometry_t<B>;
  for (int i = 0; i < list.count; i++) {
    const move_t m = list.moves[i];
    const bool drop = move_is_drop(m);
    int score;
    if (move_is_promotion(m)) {
      const int s = game.static_exchange_evaluation(m);
      score = s < 0 ? s : s + 2200 + pieces.piece_value[piece_code_type(move_promotion_piece(m))];
    } else if (move_is_castling(m)) {
      score = 600;
    } else if (move_is_capture(m)) {
      const int s = game.static_exchange_evaluation(m);
      score = s > 0 ? s / 10 + 2400 : s;
    } else if (drop) {
      const int s = game.static_exchange_evaluation(m);
      // A losing drop keeps its negative balance. Others gain 1200 next to an own royal piece, or
      // else 1100 on the other side's home half.
      score = s;
      if (s >= 0) {
        const int to = move_to(m);
        if (geometry::neighbours[to] & board.royal & board.side[side])
          score += 1200;
        else if (is_set(geometry::home_half[side ^ 1], to))
          score += 1100;
        score += s / 10;
      }
    } else {
      score = game.static_exchange_evaluation(m);
    }

    const int to = move_target(m), from = drop ? -1 : move_from(m);
    const int delta = centre_table[to] - (drop ? 0 : centre_table[from]);
    // The centre draws royal pieces as material leaves. With full_phase 24 and a delta of 5, phase
    // 24 gives -20 and phase 0 gives +5.
    if (pieces.is_royal(move_piece_type(m)))
      score += (delta * (full_phase - phase) - 4 * delta * phase) / full_phase;
    else
      score += delta;

    // Moving the same piece twice in a row costs 10, and going straight back costs 110.
    if (own_previous && !drop && !move_is_drop(own_previous) && from == move_target(own_previous))
      score -= to == move_from(own_previous) ? 110 : 10;
    if (!drop && (pieces.pawn_class_types >> move_piece_type(m) & 1) && is_set(passed, from))
      score += 50;
    // Moves that leave the threatened piece where it is pay the value of the threat; drops are
    // exempt.
    if (threat_square >= 0 && !drop && from != threat_square) score -= threat_value;
    if (!drop && move_drops(m) > move_pickups(m)) score += 200;

    game.make_move(m);
    game.update_check_status();
    const bool check = board.status & status_in_check;
    const int answers = game.generate_legal_moves(&replies);
    // Check without an answer is mate and gains 2100. No answer without check replaces the whole
    // score by -50, whatever was added before.
    if (check)
      score += answers == 0 ? 2100 : 100;
    else if (answers == 0)
      score = -50;
    game.unmake_move();

    // The random part can swap neighbours but no more: scores 10 and 11 give 80 to 95 and 88 to
    // 103, while 12 starts at 96.
    list.scores[i] = score * 8 + int(random32() & 15);
  }
  list.next = 0;
  movelist_release(replies);
}

template <bitboard_width B>
int score_capture(const game_template_t<B>& game, move_t move) {
  if (!move_is_capture(move)) return 0;
  // A pickup-only move takes the piece of its one pickup.
  const int victim = move_swaps(move) || move_pickups(move) == 1 ? move_pickup_square(move, 0)
                                                                 : move_pickup_square(move, 1);
  const int16_t* keys = game.piece_table.sort_value;
  // The victim outweighs the capturing piece: a victim of 500 taken by a piece of 900 gives 4000 -
  // 112 = 3888, and one of 300 taken by a piece of 100 gives 2388.
  return keys[game.board.piece[victim]] * 8 - keys[move_piece_type(move)] / 8;
}

template <bitboard_width B>
int get_history_score(const game_template_t<B>& game, move_t move) {
  return history_entry(game, move);
}

template <bitboard_width B>
void store_killer(game_template_t<B>& game, move_t move, int ply) {
  if (side_to_move_in_check(game) || move_is_promotion(move) || move_is_capture(move)) return;
  move_t* killers = game.killers[ply];
  // Without this test a repeated killer would fill both slots and push out the second move.
  if (killers[0] == move) return;
  killers[1] = killers[0];
  killers[0] = move;
}

template <bitboard_width B>
void store_mate_killer(game_template_t<B>& game, move_t move, int ply, int score) {
  if (side_to_move_in_check(game) || move_is_promotion(move) || move_is_capture(move) ||
      score <= 14999)
    return;
  game.mate_killers[ply] = move;
}

template <bitboard_width B>
void store_countermove(game_template_t<B>& game, move_t previous, move_t move) {
  if (side_to_move_in_check(game) || move_is_promotion(move) || move_is_capture(move) || !previous)
    return;
  // The side is the one to move now, the same index score_moves uses when it looks for an answer
  // to the same previous move.
  game.countermoves[move_origin(previous)][move_target(previous)][game.board.side_to_move] = move;
}

template <bitboard_width B>
void update_history(game_template_t<B>& game, move_t move, int bonus) {
  if (side_to_move_in_check(game) || move_is_promotion(move) || move_is_capture(move) ||
      move_is_castling(move))
    return;
  if (move_is_drop(move)) {
    update_drop_history(game, move, bonus);
    return;
  }
  add_history(game, game.history, game.history_max, game.board.side_to_move, move_piece_type(move),
              move_to(move), bonus);
}

template <bitboard_width B>
void update_drop_history(game_template_t<B>& game, move_t move, int bonus) {
  // Nothing is filtered here, so a direct call also records drops made in check, which
  // update_history leaves out.
  add_history(game, game.drop_history, game.drop_history_max, game.board.side_to_move,
              move_piece_type(move), move_to(move), bonus);
}

template <bitboard_width B>
void age_history(game_template_t<B>& game) {
  // The maxima are halved along with the entries, so they still bound them and the scaled scores
  // stay about the same.
  for (int side = 0; side < 2; side++) {
    game.history_max[side] /= 2;
    game.drop_history_max[side] /= 2;
  }
  halve_table(game, game.history);
  halve_table(game, game.drop_history);
}

int reduction_depth(move_t move, int ordering_score, int depth) {
  if (ordering_score > 1500) return 0;
  // A drop scored 300 at depth 9 is reduced by 2 + 2 = 4 plies, and a quiet move scored 1200 at
  // depth 4 by 1. The countermove score of 1500 is not above the limit, so it is still reduced.
  int r = (move_is_drop(move) || move_is_pickup_only(move)) && ordering_score <= 999 ? 2 : 1;
  if (depth > 4) r += depth >> 2;
  return r;
}

template <bitboard_width B>
bool is_advancing_pawn_move(const game_template_t<B>& game, move_t move, int side) {
  if (move_is_drop(move)) return false;
  const int from = move_from(move);
  // The piece is read from the origin square, so this must be asked before the move is made. The
  // pawn's present square decides, not its destination.
  if (!(game.piece_table.pawn_class_types >> game.board.piece[from] & 1)) return false;
  return is_set(board_geometry_t<B>::home_half[side ^ 1], from);
}

// The templates are defined in this source file, so a new one that other files call needs its own
// line here to link for both board widths.
#define KORVAT_MOVE_ORDERING_INSTANTIATE(B)                                       \
  template void score_moves<B>(game_template_t<B>&, int, move_t, move_t, move_t); \
  template move_t next_ordered_move<B>(game_template_t<B>&, movelist_t&);        \
  template void score_root_moves<B>(game_template_t<B>&, movelist_t&);            \
  template int score_capture<B>(const game_template_t<B>&, move_t);               \
  template int get_history_score<B>(const game_template_t<B>&, move_t);           \
  template void store_killer<B>(game_template_t<B>&, move_t, int);                \
  template void store_mate_killer<B>(game_template_t<B>&, move_t, int, int);      \
  template void store_countermove<B>(game_template_t<B>&, move_t, move_t);        \
  template void update_history<B>(game_template_t<B>&, move_t, int);              \
  template void update_drop_history<B>(game_template_t<B>&, move_t, int);         \
  template void age_history<B>(game_template_t<B>&);                              \
  template bool is_advancing_pawn_move<B>(const game_template_t<B>&, move_t, int);
KORVAT_MOVE_ORDERING_INSTANTIATE(bb64_t)
KORVAT_MOVE_ORDERING_INSTANTIATE(bb128_t)
#undef KORVAT_MOVE_ORDERING_INSTANTIATE
