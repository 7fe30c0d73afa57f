// Move input: one move from a line, a move list replayed, and the
// variants-file unload.
#include <gtest/gtest.h>

#include <string>

#include "front_end/move_input.h"
#include "front_end/time_control.h"
#include "game/game.h"
#include "small_hash.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

namespace {

// One replayed list and what it must leave behind. The errors text is compared with everything
// sent to standard error, so an empty string also demands silence.
struct replay_case_t {
  const char* list;
  int played;          // moves in the game afterwards
  const char* errors;  // standard error
};

TEST(MoveInput, ReplayStopsAtTheFirstBadWord) {
  small_hash_t small_hash;
  game_t* game = create_variant_game("chess");
  game->start_new_game();
  // Accepted despite the leading blanks, but it must not survive into the first replay: that row
  // expects 2 moves played, not 3, so replay_moves has to start the game afresh.
  ASSERT_TRUE(input_move(game, "  d2d4"));
  EXPECT_FALSE(input_move(game, ""));
  EXPECT_FALSE(input_move(game, nullptr));
  const std::string long_word(100, 'e');
  const replay_case_t cases[] = {
      {"e2e4 e7e5", 2, ""},
      {"e2e4  e7e5", 2, ""},
      {"", 0, ""},
      {nullptr, 0, ""},
      {"e2e4 e7e5 xx g1f3", 2, "Bad move xx in movelist!\n"},
      {"e2e4 e7e5 ", 2, "Bad move  in movelist!\n"},
      // Words are never cut: a long word is one bad word.
      {"e2e4 e7e5xxxxxxxxxxxxg1f3 g1f3", 1, "Bad move e7e5xxxxxxxxxxxxg1f3 in movelist!\n"},
  };
  // All rows share one game. After a bad word the count holds just the moves before it: with xx as
  // third word it is 2, although g1f3 would be playable next.
  for (const replay_case_t& row : cases) {
    testing::internal::CaptureStderr();
    replay_moves(game, row.list);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.errors) << (row.list ? row.list : "null");
    EXPECT_EQ(game->get_moves_played(), row.played) << (row.list ? row.list : "null");
  }
  EXPECT_FALSE(input_move(game, long_word.c_str()));
  delete game;
}

TEST(MoveInput, UnloadDropsEveryEntryOfTheFile) {
  const std::string file = std::string(KORVAT_SOURCE_DIR) + "/data/variants.txt";
  const int before = user_variants.count;
  load_variant_file(file.c_str());
  // An assertion rather than an expectation, because the unload checks below mean nothing unless
  // the load has added its 8 entries.
  ASSERT_EQ(user_variants.count, before + 8);
  unload_variant_file("no such file");
  unload_variant_file(nullptr);
  EXPECT_EQ(user_variants.count, before + 8);
  unload_variant_file(file.c_str());
  EXPECT_EQ(user_variants.count, before);
  EXPECT_EQ(find_user_variant("crossroads_chess"), nullptr);
}

}  // namespace
