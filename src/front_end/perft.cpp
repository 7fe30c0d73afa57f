#include "front_end/perft.h"

#include <cassert>
#include <cstdio>

#include "front_end/perft_tables.h"
#include "game/game.h"
#include "game/flags.h"
#include "game/game_template.h"
#include "game/move_text.h"
#include "game/movelist.h"
#include "movegen/check.h"
#include "movegen/generator_entry.h"
#include "movegen/movement.h"
#include "variants/variant_table.h"

namespace {

// The move list a level of the given depth fills: the game's per-ply list,
// or, for depths beyond the per-ply lists, one of the caller's.
movelist_t* level_list(game_t* game, int depth, movelist_t& spare) {
  if (depth < ply_list_count) return &game->ply_lists[depth];
  movelist_init(spare);
  return &spare;
}

// True when the stepper of a capture word walks more than one square in
// some direction, so that a piece on its way can shield the target.
template <bitboard_width B>
bool walks_far(const movegen_t<B>& movegen, movement_t word) {
  const int index = stepper_index(word);
  if (!index) return false;
  const stepper_descriptor_t& steps = movegen.stepper[index];
  for (int d = 0; d < 8; d++)
    if (((steps.white >> 4 * d) & 15) > 1 || ((steps.black >> 4 * d) & 15) > 1) return true;
  return false;
}

// The squares whose pieces shield the side's single royal piece, as far as
// a move can expose it only by changing what stands on them:
//   - the pieces pinned_pieces reports (sliders, hoppers, riders, two-leg
//     leapers), and those that alone stand between the royal piece and an
//     enemy stepper that would reach it without them (a lance);
//   - every square between the royal piece and an enemy hopper, where a
//     piece moved in or out can make or break a screen, and between it and
//     an enemy royal piece, where an emptied file makes kings face each
//     other under "taboo".
template <bitboard_width B>
B shielding_squares(const movegen_t<B>& movegen, const board_t<B>& board, int side) {
  using geometry = board_geometry_t<B>;
  B shields = pinned_pieces(movegen, board, side);
  const int king = bit_scan(board.side[side] & board.royal);
  const B king_set = square_set<B>(king);
  const B occupied = board.occupied();
  const B enemies = board.side[side ^ 1];
  const piece_table_t<B>& pieces = *board.pieces;
  for (int t = 0; t < pieces.count; t++) {
    const movement_t word = pieces.capture[t];
    if (word & hop_bits)
      for (B hoppers = enemies & board.type[t] & movegen.reach_hopper[king]; hoppers;)
        shields |= geometry::between[king][pop_square(hoppers)];
    if (!walks_far(movegen, word)) continue;
    for (B steppers = enemies & board.type[t] & movegen.reach_stepper[king]; steppers;) {
      const int e = pop_square(steppers);
      const B between = occupied & geometry::between[king][e];
      if (!between || more_than_one(between) || !(between & board.side[side])) continue;
      if (stepper_attacks(movegen, word, side ^ 1, square_set<B>(e), occupied & ~between) & king_set)
        shields |= between;
    }
  }
  if (board.rule_flags & rf_taboo)
    for (B royals = enemies & board.royal; royals;)
      shields |= geometry::between[king][pop_square(royals)];
  return shields;
}

// True when a move of a side that is not in check and has one royal piece
// certainly leaves that piece out of check: it moves neither the royal
// piece nor a piece on a shielding square and puts nothing on one, it takes
// no enemy piece from a square it does not occupy (en passant), and it
// brings no new royal piece onto the board. Every other way of exposing the
// royal piece changes a line that shielding_squares has covered.
template <bitboard_width B>
bool keeps_royal_safe(const board_t<B>& board, move_t move, int side, B shields) {
  B left = 0, taken = 0, filled = 0;
  for (int i = 0; i < move_pickups(move); i++) {
    const int square = move_pickup_square(move, i);
    if (is_set(board.side[side], square))
      left |= square_set<B>(square);
    else
      taken |= square_set<B>(square);
  }
  for (int i = 0; i < move_swaps(move); i++) {
    left |= square_set<B>(move_swap_from_square(move, i));
    filled |= square_set<B>(move_swap_to_square(move, i));
  }
  for (int i = 0; i < move_drops(move); i++) {
    if (board.pieces->is_royal(piece_code_type(move_drop_piece(move, i)))) return false;
    filled |= square_set<B>(move_drop_square(move, i));
  }
  return !(left & board.royal) && !((left | filled | taken) & shields) && !(taken & ~filled);
}

// The silent pseudo-legal levels, run directly on the position of one
// bitboard width: the same moves as the game's generate_moves, made and
// taken back on its board, without the bookkeeping of the move history
// that only played moves need. A move that keeps_royal_safe proves legal
// is not tested after it is made, and at the last ply it is counted
// without being made at all.
template <bitboard_width B>
uint64_t count_nodes(game_template_t<B>& game, int depth) {
  assert(depth >= 1 && depth < ply_list_count);
  board_t<B>& board = game.board;
  movelist_t& list = game.ply_lists[depth];
  const int side = board.side_to_move;
  generate_player_moves(game.movegen, list, board, side, false, ~uint32_t(0));

  const B royals = board.side[side] & board.royal;
  const bool proofs =
      royals && !more_than_one(royals) && !player_in_check(game.movegen, board, side);
  const B shields = proofs ? shielding_squares(game.movegen, board, side) : B(0);

  uint64_t total = 0;
  for (int i = 0; i < list.count; i++) {
    const move_t move = list.moves[i];
    const bool safe = proofs && keeps_royal_safe(board, move, side, shields);
    if (safe && depth == 1) {
      total++;
    } else {
      move_undo_t<B> undo;
      board.do_move(move, undo);
      if (safe || !player_in_check(game.movegen, board, side))
        total += depth == 1 ? 1 : count_nodes(game, depth - 1);
      board.undo_move(move, undo);
    }
    if (abort_search) break;
  }
  return total;
}

// The silent pseudo-legal levels for a game of either width; false when the
// game is of neither instantiation (then the caller walks the tree through
// the game's operations).
bool count_nodes_fast(game_t* game, int depth, uint64_t& nodes) {
  if (depth >= ply_list_count) return false;
  if (auto* narrow = dynamic_cast<game_template_t<bb64_t>*>(game)) {
    nodes = count_nodes(*narrow, depth);
    return true;
  }
  if (auto* wide = dynamic_cast<game_template_t<bb128_t>*>(game)) {
    nodes = count_nodes(*wide, depth);
    return true;
  }
  return false;
}

}  // namespace

uint64_t perft(game_t* game, int depth, int print_depth, bool legal) {
  if (depth <= 0) return 1;

  uint64_t nodes = 0;
  if (!legal && print_depth <= 0 && count_nodes_fast(game, depth, nodes)) return nodes;

  const int side = game->get_side_to_move();
  movelist_t spare;
  movelist_t* list = level_list(game, depth, spare);
  if (legal) {
    game->generate_legal_moves(list);
  } else {
    movelist_clear(list);
    game->generate_moves(list);
  }

  uint64_t total = 0;
  char text[move_text_size];
  for (int i = 0; i < list->count; i++) {
    const move_t move = list->moves[i];
    game->make_move(move);
    uint64_t count = 0;
    if (legal || !game->side_in_check(side)) count = perft(game, depth - 1, print_depth - 1, false);
    total += count;
    if (print_depth > 0)
      std::printf("%8s %10llu %10llu\n", move_to_lan(move, text), (unsigned long long)count,
                  (unsigned long long)total);
    game->unmake_move();
    if (abort_search) break;
  }

  if (list == &spare) movelist_release(spare);
  return total;
}

bool test_perft_table(const char* title, const char* variant_name, const perft_test_t* table,
                      bool legal) {
  for (int k = 0; table[k].fen; k++) {
    const perft_test_t& row = table[k];
    game_t* game = create_variant_game(variant_name);
    if (!game) {
      std::printf("\n*** Failed at %s position %d (%s):\n", title, k, row.fen);
      std::printf("    Unknown variant %s\n", variant_name);
      return false;
    }
    game->start_new_game();
    game->setup_from_fen(row.fen, false);
    std::printf(".");
    std::fflush(stdout);
    const uint64_t nodes = perft(game, row.depth, 0, legal);
    delete game;
    if (nodes != row.nodes) {
      std::printf("\n");
      std::printf("*** Failed at %s position %d (%s):\n", title, k, row.fen);
      std::printf("    Expected %llu nodes at depth %d, got %llu nodes\n",
                  (unsigned long long)row.nodes, row.depth, (unsigned long long)nodes);
      return false;
    }
  }
  return true;
}

bool test_movegen(bool legal) {
  for (const perft_table_t& table : perft_tables)
    if (!test_perft_table(table.title, table.variant, table.rows, legal)) return false;
  std::printf("\nOk.\n");
  return true;
}
