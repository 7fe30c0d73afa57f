#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "front_end/perft.h"
#include "game/game.h"
#include "variants/variant_table.h"

namespace {

// A bishop on a corner square pins and checks along the corner's bent
// diagonal: the pinned pawn may not advance, and the check may be blocked.
struct corner_row_t {
  const char* fen;
  int depth;
  uint64_t nodes;
};

const corner_row_t corner_rows[] = {
    {"b**********1/*5k4*/*10*/*10*/*R9*/*4P5*/*5K4*/*10*/*10*/*10*/*10*/1**********1 w - - 0 1", 1, 25},
    {"b**********1/*5k4*/*10*/*10*/*R9*/*4P5*/*5K4*/*10*/*10*/*10*/*10*/1**********1 w - - 0 1", 2, 230},
    {"b**********1/*5k4*/*10*/*10*/*R9*/*10*/*5K4*/*10*/*10*/*10*/*10*/1**********1 w - - 0 1", 1, 8},
    {"b**********1/*5k4*/*10*/*10*/*R9*/*10*/*5K4*/*10*/*10*/*10*/*10*/1**********1 w - - 0 1", 2, 109},
};

TEST(OmegaCornerLines, PinsAndBlocksOnTheBentDiagonal) {
  for (const corner_row_t& row : corner_rows)
    for (bool legal : {false, true}) {
      std::unique_ptr<game_t> game(create_variant_game("omega"));
      ASSERT_TRUE(game);
      game->set_hash_size(16);
      game->start_new_game();
      game->setup_from_fen(row.fen, false);
      EXPECT_EQ(perft(game.get(), row.depth, 0, legal), row.nodes) << row.fen << " depth " << row.depth;
    }
}

}  // namespace
