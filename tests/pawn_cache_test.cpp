// The pawn-summary cache gives exactly what a fresh analysis gives, for a
// first look, a hit and a game without cache, on boards of both widths.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/game_template.h"
#include "game/hash_keys.h"
#include "game_width.h"
#include "search/hash_table.h"
#include "search/pawn_cache.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

template <bitboard_width B>
void expect_same(const pawn_structure_t<B>& a, const pawn_structure_t<B>& b, const char* fen) {
  EXPECT_TRUE(a.open == b.open) << fen;
  EXPECT_TRUE(a.passed == b.passed) << fen;
  EXPECT_TRUE(a.weak == b.weak) << fen;
  for (int s = 0; s < 2; s++) EXPECT_EQ(a.shelter[s], b.shelter[s]) << fen;
}

// Along a reproducible line of legal moves (most of which leave the pawns
// where they are, so that later positions hit the cache), and back along
// it, the cached summary equals a fresh one.
template <bitboard_width B>
void check_line(game_template_t<B>& game, uint32_t seed, int plies) {
  movelist_t list;
  movelist_init(list);
  auto check = [&] {
    pawn_structure_t<B> fresh, scratch;
    analyse_pawn_structure(game, fresh);
    const char* fen = game.make_fen_string(nullptr);
    expect_same(pawn_summary(game, scratch), fresh, fen);
    expect_same(pawn_summary(game, scratch), fresh, fen);
    eval_cache_t* cache = game.eval_cache;
    game.eval_cache = nullptr;
    const pawn_structure_t<B>& uncached = pawn_summary(game, scratch);
    EXPECT_EQ(&uncached, &scratch);
    expect_same(uncached, fresh, fen);
    game.eval_cache = cache;
  };
  int played = 0;
  for (; played < plies; played++) {
    check();
    const int count = game.generate_legal_moves(&list);
    if (count == 0) break;
    seed = seed * 1664525u + 1013904223u;
    game.make_move(list.moves[(seed >> 8) % uint32_t(count)]);
  }
  for (; played > 0; played--) {
    game.unmake_move();
    check();
  }
  movelist_release(list);
}

TEST(pawn_cache, equals_a_fresh_analysis_along_random_games) {
  small_hash_t hash;
  init_hash_keys();
  const char* variants[] = {"chess", "berolina", "crazyhouse", "capablanca", "grand", "shogi", "xiangqi"};
  for (const char* variant : variants) {
    std::unique_ptr<game_t> game(create_variant_game(variant));
    ASSERT_NE(game, nullptr) << variant;
    game->start_new_game();
    ASSERT_NE(game->eval_cache, nullptr);
    ASSERT_NE(game->eval_cache->pawn_memory, nullptr);
    for (uint32_t seed = 1; seed <= 3; seed++)
      with_width(*game, [&](auto& g) { check_line(g, seed * 7919u, 60); });
  }
}

}  // namespace
