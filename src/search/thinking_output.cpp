/*
 * Reports search progress as text and writes the root line back into the transposition table.
 * walk_pv replays a line on the game's own board to name its moves, so the board must stand where
 * the line begins, and it is back there afterwards. print_iteration sends one result through the
 * console, xboard and UCI printers in turn, while print_failed_search writes a single move with a
 * mark. The printers share the line in game.pv and its length, which a walk may shorten for those
 * that follow.
 */
#include "search/thinking_output.h"

#include <cstdlib>

#include "game/move_text.h"
#include "search/chess_clock.h"
#include "search/hash_table.h"
#include "search/search.h"

namespace {

// The number shown before the move of the position now on the board.
int move_number(const game_t& game, int offset) {
  return int((offset + game.moves_played) / 2 + 1);
}

// Walks the line of ply in SAN through out, cutting it at its first move
// that is not legal; takes the moves back afterwards.
template <bitboard_width B>
void walk_pv(game_template_t<B>& game, int ply, output_function_t out, const char* format) {
  movelist_t legal;
  movelist_init(legal);
  int offset = game.ply_offset;
  if (game.board.side_to_move == 1) {
    if (out) out(" %d. ...", move_number(game, offset));
    // This matters when the game began with black to move. With both counts at 0 the line opens
    // with 1, and white's next move gets (1 + 1) / 2 + 1 = 2; without the step it would be 1 / 2 +
    // 1 = 1.
    offset++;
  }
  // pv_length holds the index one past the last move, counted from the root, so ply is subtracted
  // to get the number of moves.
  const int length = game.pv_length[ply] - ply;
  int made = 0;
  char text[move_text_size];
  for (; made < length; made++) {
    const move_t m = game.pv[ply][ply + made];
    // The list is rebuilt for each position: it proves the move legal and gives move_to_san the
    // moves to tell it apart from, so both come before make_move.
    game.generate_legal_moves(&legal);
    bool found = false;
    for (int i = 0; i < legal.count && !found; i++) found = legal.moves[i] == m;
    if (!found) {
      game.pv_length[ply] = ply + made;
      break;
    }
    if (out && game.board.side_to_move == 0) out(" %d.", move_number(game, offset));
    if (out) out(format, move_to_san(m, &legal, text, game.castle_oo_allowed));
    game.make_move(m);
  }
  for (int i = 0; i < made; i++) game.unmake_move();
  movelist_release(legal);
}

// The timer counts microseconds: a difference of 1500000 gives 1.5 seconds here and 150
// centiseconds below.
double seconds_since(int64_t start_time) { return double(get_timer() - start_time) / 1000000.0; }
int centiseconds_since(int64_t start_time) { return int((get_timer() - start_time) / 10000); }

}  // namespace

template <bitboard_width B>
void print_pv_thinking(game_template_t<B>& game, int ply) {
  walk_pv(game, ply, game.console_output, " %-6s");
}

template <bitboard_width B>
void print_pv_xboard(game_template_t<B>& game) {
  walk_pv(game, 0, game.xboard_output, " %s");
}

template <bitboard_width B>
void print_pv_uci(game_template_t<B>& game) {
  if (!game.uci_output) return;
  char text[move_text_size];
  for (int i = 0; i < game.pv_length[0]; i++) {
    move_to_string(game.pv[0][i], false, uci_king_takes_partner, text);
    if (uci_drops_with_star)
      for (char* c = text; *c; c++)
        if (*c == '@') *c = '*';
    game.uci_output(" %s", text);
  }
}

template <bitboard_width B>
void store_pv_in_hash(game_template_t<B>& game, int score, int depth) {
  int d = depth;
  // With score 15990 and depth 20 the sum 16010 passes 16000, so d becomes 10, the plies to the
  // mate. A score of -15995 likewise limits d to 5.
  if (score - d < -score_infinite) d = score + score_infinite;
  if (score + d > score_infinite) d = score_infinite - score;
  int s = score;
  const int length = game.pv_length[0];
  for (int i = 0; i < length; i++) {
    // The mate distance is rebased from the root to the node: 15995 is 5 plies from the root, and
    // at i = 2 it is stored as 15997, 3 plies away.
    const int stored = !is_mate_score(s) ? s : s > 0 ? s + i : s - i;
    store_hash(game.hash_table, game.board.key, d - i, stored, hash_bound_exact, game.pv[0][i]);
    s = -s;
    // The moves are made without a legality test, so the line must already be legal, as walk_pv
    // leaves it. The entry is stored first because it belongs to the position before the move.
    game.make_move(game.pv[0][i]);
  }
  for (int i = 0; i < length; i++) game.unmake_move();
}

int hash_full_permille(const game_t& game) {
  const hash_table_t* table = game.hash_table;
  if (!table || table->size == 0) return 0;
  // Multiplying first keeps the fraction: 50 stores in a table of 2000 give 25. The cap covers
  // more stores than entries.
  const uint64_t permille = table->stores * 1000 / table->size;
  return permille < 1000 ? int(permille) : 1000;
}

template <bitboard_width B>
void print_iteration(game_template_t<B>& game, int depth, int score, int line, int64_t start_time) {
  const int nodes = int(game.clock.node_count);
  if (game.console_output)
    game.console_output("% 3d.  %6.2f   %9d  %+2.2f  ", depth, seconds_since(start_time), nodes,
                        score / 100.0);
  // This walk comes first even without a console, because print_pv_uci writes the line unchecked
  // and relies on the cut made here.
  print_pv_thinking(game, 0);
  if (game.console_output) game.console_output("\n");
  print_xboard_iteration(game, depth, score, start_time);
  // "pv" ends a UCI line: every other field goes before it.
  if (game.uci_output) {
    game.uci_output("info depth %d score cp %d nodes %llu time %d hashfull %d", depth, score,
                    (unsigned long long)game.clock.node_count, clock_elapsed(&game.clock),
                    hash_full_permille(game));
    if (game.multipv > 1) game.uci_output(" multipv %d", line);
    game.uci_output(" pv");
  }
  print_pv_uci(game);
  if (game.uci_output) game.uci_output("\n");
}

template <bitboard_width B>
void print_xboard_iteration(game_template_t<B>& game, int depth, int score, int64_t start_time) {
  if (game.xboard_output)
    game.xboard_output("% 3d % 5d %6d %9d ", depth, score, centiseconds_since(start_time),
                       int(game.clock.node_count));
  print_pv_xboard(game);
  if (game.xboard_output) game.xboard_output("\n");
}

template <bitboard_width B>
void print_failed_search(game_template_t<B>& game, int depth, int score, move_t best, char mark,
                         const movelist_t& root_moves, int64_t start_time) {
  const int nodes = int(game.clock.node_count);
  const int number = move_number(game, game.ply_offset);
  const bool black = game.board.side_to_move == 1;
  char text[move_text_size];
  // The SAN is built against the root's move list, so the board must be back at the root; both
  // outputs share the text.
  move_to_san(best, &root_moves, text, game.castle_oo_allowed);
  if (output_function_t out = game.console_output) {
    out("% 3d.  %6.2f   %9d  %+2.2f  ", depth, seconds_since(start_time), nodes, score / 100.0);
    out(" %d.", number);
    if (black) out(" ...");
    out(" %s%c", text, mark);
    out("\n");
  }
  if (output_function_t out = game.xboard_output) {
    out("% 3d % 5d %6d %9d ", depth, score, centiseconds_since(start_time), nodes);
    out(" %d.", number);
    if (black) out(" ...");
    out(" %s%c", text, mark);
    out("\n");
  }
}

// The template bodies are visible only here, so a new one needs an entry in this list and in the
// header's extern list, or its callers fail to link.
#define KORVAT_THINKING_OUTPUT_INSTANTIATE(B)                                       \
  template void print_pv_thinking<B>(game_template_t<B>&, int);                     \
  template void print_pv_xboard<B>(game_template_t<B>&);                            \
  template void print_pv_uci<B>(game_template_t<B>&);                               \
  template void store_pv_in_hash<B>(game_template_t<B>&, int, int);                 \
  template void print_iteration<B>(game_template_t<B>&, int, int, int, int64_t);    \
  template void print_xboard_iteration<B>(game_template_t<B>&, int, int, int64_t);  \
  template void print_failed_search<B>(game_template_t<B>&, int, int, move_t, char, \
                                       const movelist_t&, int64_t);
KORVAT_THINKING_OUTPUT_INSTANTIATE(bb64_t)
KORVAT_THINKING_OUTPUT_INSTANTIATE(bb128_t)
#undef KORVAT_THINKING_OUTPUT_INSTANTIATE
