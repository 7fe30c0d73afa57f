// Self-play of every built-in variant with a small node limit per move:
// each think plays a legal move and keeps the game consistent, whatever
// rules the variant has (drops, flags, bare kings, chases, shak checks).

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "../search_fixture.h"

namespace {

class SelfPlayTest : public ::testing::TestWithParam<int> {};

TEST_P(SelfPlayTest, EveryMoveIsLegalAndTakingItBackRestoresThePosition) {
  const variant_entry_t& variant = variant_table[GetParam()];
  search_game_t g(variant.name);
  for (int ply = 0; ply < 40; ply++) {
    movelist_t legal;
    movelist_init(legal);
    g->generate_legal_moves(&legal);
    const std::string before = g.fen();
    g->clock.node_limit = 1500;
    const int code = g->think(8);
    if (code != 0) {
      movelist_release(legal);
      break;
    }
    const move_t played = g->move_history[g->moves_played - 1];
    bool found = false;
    for (int i = 0; i < legal.count; i++) found |= legal.moves[i] == played;
    movelist_release(legal);
    ASSERT_TRUE(found) << variant.name << " ply " << ply << " " << before;
    g->unmake_move();
    ASSERT_EQ(g.fen(), before) << variant.name << " ply " << ply;
    g->make_move(played);
  }
}

std::string variant_name(const ::testing::TestParamInfo<int>& info) {
  std::string name = variant_table[info.param].name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, SelfPlayTest, ::testing::Range(0, variant_count), variant_name);

}  // namespace
