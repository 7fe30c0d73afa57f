#include "front_end/perft.h"

#include <cassert>
#include <cstdio>

#include "front_end/perft_tables.h"
#include "game/game.h"
#include "game/game_template.h"
#include "game/move_text.h"
#include "game/movelist.h"
#include "movegen/check.h"
#include "movegen/generator_entry.h"
#include "variants/variant_table.h"

namespace {

// The move list a level of the given depth fills: the game's per-ply list,
// or, for depths beyond the per-ply lists, one of the caller's.
movelist_t* level_list(game_t* game, int depth, movelist_t& spare) {
  if (depth < ply_list_count) return &game->ply_lists[depth];
  movelist_init(spare);
  return &spare;
}

// The silent pseudo-legal levels, run directly on the position of one
// bitboard width: the same moves as the game's generate_moves, made and
// taken back on its board, without the bookkeeping of the move history
// that only played moves need. At the last ply the legal moves are counted
// without descending further.
template <bitboard_width B>
uint64_t count_nodes(game_template_t<B>& game, int depth) {
  assert(depth >= 1 && depth < ply_list_count);
  board_t<B>& board = game.board;
  movelist_t& list = game.ply_lists[depth];
  const int side = board.side_to_move;
  generate_player_moves(game.movegen, list, board, side, false, ~uint32_t(0));

  uint64_t total = 0;
  for (int i = 0; i < list.count; i++) {
    const move_t move = list.moves[i];
    move_undo_t<B> undo;
    board.do_move(move, undo);
    if (!player_in_check(game.movegen, board, side))
      total += depth == 1 ? 1 : count_nodes(game, depth - 1);
    board.undo_move(move, undo);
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
