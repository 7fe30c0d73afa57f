#pragma once
// Perft rows for the rule families: a variant (built in, or a block of the
// rule-family variants file), a position, a depth and the expected number of
// leaf nodes of the legal move tree. The count walks the game's legal move
// generator at every ply, so rules that the legal filter enforces (the
// quiet-promotion rule) hold at every level, as they do in a game.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/movelist.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

struct family_row_t {
  const char* variant;
  const char* fen;
  int depth;
  uint64_t nodes;
};

// The blocks of this file hold the small variants of the hand-counted rows.
inline const std::string rule_families_file =
    std::string(KORVAT_SOURCE_DIR) + "/tests/data/rule_families.txt";

// Leaf nodes of the legal move tree, through the game's operations.
inline uint64_t legal_perft(game_t& game, int depth) {
  if (depth == 0) return 1;
  movelist_t list;
  movelist_init(list);
  const int count = game.generate_legal_moves(&list);
  const std::vector<move_t> moves(list.moves, list.moves + count);
  movelist_release(list);
  if (depth == 1) return uint64_t(count);
  uint64_t nodes = 0;
  for (const move_t move : moves) {
    game.make_move(move);
    nodes += legal_perft(game, depth - 1);
    game.unmake_move();
  }
  return nodes;
}

// A built-in variant by name, else the block of the rule-family file with
// that title; started, with a small transposition table.
inline std::unique_ptr<game_t> create_family_game(const char* variant) {
  const uint64_t saved = default_hash_size;
  default_hash_size = 1024;
  game_t* game = create_variant_game(variant);
  if (!game) game = load_user_variant(rule_families_file.c_str(), variant);
  if (game) game->start_new_game();
  default_hash_size = saved;
  return std::unique_ptr<game_t>(game);
}

// Checks every row of a table, naming the row that fails.
inline void expect_family_rows(const family_row_t* rows, size_t count) {
  for (size_t i = 0; i < count; i++) {
    const family_row_t& row = rows[i];
    SCOPED_TRACE(std::string(row.variant) + " " + row.fen);
    std::unique_ptr<game_t> game = create_family_game(row.variant);
    ASSERT_NE(game, nullptr);
    game->setup_from_fen(row.fen, false);
    game->update_check_status();
    EXPECT_EQ(legal_perft(*game, row.depth), row.nodes) << "depth " << row.depth;
  }
}

template <size_t N>
void expect_family_rows(const family_row_t (&rows)[N]) {
  expect_family_rows(rows, N);
}
