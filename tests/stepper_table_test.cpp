// The evaluation reads the reach of a stepper of at most one step each way
// from its empty-board table; over any occupancy that must be what the
// stepper walk gives, in every built-in variant.

#include <gtest/gtest.h>

#include <memory>

#include "game/game_template.h"
#include "movegen/attacks.h"
#include "variants/variant_table.h"

namespace {

// Checks that, for steppers that move one step at most, the table entry built for an empty board
// equals a fresh walk over both an empty and a full board. The test creates each listed variant,
// finds its bitboard width with a dynamic cast and passes the game to this template. The template
// casts back and loops over steppers, sides and board squares.
template <bitboard_width B>
void expect_single_steps_match_table(game_t* base, const char* name) {
  auto* game = static_cast<game_template_t<B>*>(base);
  const movegen_t<B>& m = game->movegen;
  const B full = board_geometry_t<B>::board_all;
  for (int i = 1; i < m.stepper_count; i++)
    for (int side = 0; side < 2; side++) {
      const uint32_t descriptor = side ? m.stepper[i].black : m.stepper[i].white;
      // Reads the descriptor as eight hex digits: a digit of 0 or 1 passes, while 2 or more sets a
      // bit under 0xe and skips the stepper, since a longer walk can be blocked on the way.
      if (descriptor & 0xeeeeeeeeu) continue;
      for (int sq = 0; sq < bitboard_bits<B>; sq++) {
        if (!is_set(full, sq)) continue;
        // The two extremes are enough: a single step has no square in between that could block it.
        for (B occupancy : {B(0), full})
          EXPECT_EQ(stepper_walk(m, descriptor, square_set<B>(sq), occupancy), m.stepper_table[i][side][sq])
              << name << " stepper " << i << " side " << side << " square " << sq;
      }
    }
}

TEST(stepper_table, single_steps_equal_the_walk_in_every_variant) {
  const uint64_t saved = default_hash_size;
  default_hash_size = 1024;
  for (const char* name :
       {"chess", "seirawan", "shatar", "makruk", "shatranj", "sittuyin", "crazyhouse", "chessgi", "asean",
        "ai-wok", "super", "spartan", "pocketknight", "kingofthehill", "knightmate", "berolina", "losalamos",
        "micro", "capablanca", "gothic", "embassy", "greatshatranj", "courier", "grand", "opulent", "omega",
        "minishogi", "shoshogi", "shogi", "torishogi", "xiangqi"}) {
    std::unique_ptr<game_t> game(create_variant_game(name));
    ASSERT_TRUE(game) << name;
    if (dynamic_cast<game_template_t<bb128_t>*>(game.get()))
      expect_single_steps_match_table<bb128_t>(game.get(), name);
    else
      expect_single_steps_match_table<bb64_t>(game.get(), name);
  }
  default_hash_size = saved;
}

}  // namespace
