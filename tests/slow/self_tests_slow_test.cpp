// The move-generation self tests as the "test" commands run them: every
// row of the seven perft tables with both generators.

#include <gtest/gtest.h>

#include <string>

#include "../captured_stdout.h"
#include "front_end/command_chain.h"
#include "front_end/interface_state.h"
#include "game/game.h"
#include "../small_hash.h"
#include "variants/variant_table.h"

namespace {

TEST(self_tests_slow, test_movegen_and_test_legal_movegen_pass) {
  small_hash_t hash;
  interface_state_t state;
  game_t* game = create_variant_game("xiangqi");
  ASSERT_NE(game, nullptr);
  game->start_new_game();
  const std::string fen = game->make_fen_string(nullptr);
  for (const char* line : {"test movegen", "test legal movegen"}) {
    const std::string out = captured_stdout([&] { run_command(state, game, line); });
    ASSERT_GE(out.size(), 5u) << line;
    EXPECT_EQ(out.substr(out.size() - 5), "\nOk.\n") << line << ": " << out;
    EXPECT_EQ(out.find("Failed"), std::string::npos) << out;
  }
  // The game in use keeps the names of its own board.
  EXPECT_EQ(game->make_fen_string(nullptr), fen);
  EXPECT_EQ(fen, "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w 0 1");
  delete game;
}

}  // namespace
