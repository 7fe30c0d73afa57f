/*
 * Pins the numeric values of the rule and piece flag masks and checks the tables that turn words
 * into bits. A word without a flag, or a null pointer, gives 0.
 */
#include "game/flags.h"

#include <gtest/gtest.h>

TEST(FlagWords, MasksAndWordLookups) {
  EXPECT_EQ(rf_capture_to_hand, 0xcu);
  EXPECT_EQ(rf_drops, 0x300u);
  EXPECT_EQ(rf_drops_or_gates, 0x700u);
  // The holdings mask joins the masks above: 0xc | 0x700 makes 0x70c, and 0x800 is added to that.
  EXPECT_EQ(rf_holdings, 0xf0cu);
  EXPECT_EQ(rf_flag_rules, 0x300000u);

  EXPECT_EQ(rule_flag_of_word("forced capture"), 0x1u);
  EXPECT_EQ(rule_flag_of_word("en-passant check"), 0x400000u);
  EXPECT_EQ(rule_flag_of_word("promote by move"), 0x800000u);
  EXPECT_EQ(rule_flag_of_word("captureallflags"), 0x200000u);
  EXPECT_EQ(rule_flag_of_word("palace"), 0u);
  EXPECT_EQ(rule_flag_of_word(nullptr), 0u);

  EXPECT_EQ(piece_flag_of_word("royal"), 0x1u);
  EXPECT_EQ(piece_flag_of_word("iron"), 0x40000u);
  EXPECT_EQ(piece_flag_of_word("castle"), 0u);
  EXPECT_EQ(piece_flag_of_word("no_return"), 0u);

  // Every word sets a distinct bit.
  uint32_t seen = 0;
  // The table ends with an entry whose word is null.
  for (const flag_word_t* w = rule_flag_words; w->word; w++) {
    EXPECT_EQ(seen & w->bit, 0u) << w->word;
    seen |= w->bit;
  }
  // These bits have no word, so no text can set them.
  EXPECT_EQ(seen & (rf_palace | rf_special_capture_rule | 0x2), 0u);
  seen = 0;
  for (const flag_word_t* w = piece_flag_words; w->word; w++) {
    EXPECT_EQ(seen & w->bit, 0u) << w->word;
    seen |= w->bit;
  }
  EXPECT_EQ(seen & (pf_can_castle | pf_cannot_mate_alone | pf_colour_bound | pf_pair_bonus |
                    pf_no_return | pf_promote_when_last),
            0u);
}
