// Piece-table operations: adding types, symbols, limits, by-symbol
// updates, described pieces, and the refusal of a 33rd type.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game/geometry.h"
#include "game/piece_table.h"
#include "game/squares.h"

namespace {

using B = bb64_t;
using table_t = piece_table_t<B>;

// Gives each test a fresh table on the heap and an 8 by 8 geometry. Types are numbered from 0 in
// the order they are added, so the tests use those numbers directly as indices into the table's
// arrays.
class PieceTableTest : public ::testing::Test {
 protected:
  std::unique_ptr<table_t> table = std::make_unique<table_t>();
  // One zone per side, the top eight bits for side 0 and the lowest eight for side 1, so swapped
  // sides would fail a comparison.
  const B zones[2] = {0xff00000000000000ull, 0xffull};

  void SetUp() override {
    init_square_names(8, 8);
    init_bitboard_geometry<B>(8, 8);
  }

  // Returns the new type's index, or -1 when the table is full. The move and capture words differ
  // (0x11 and 0x22) so that a mix-up of the two shows.
  int add(const char* symbols, piece_flags_t flags = 0, const char* notation = "N") {
    return table->add_piece_type(0x11, 0x22, flags, zones, "QRBN", "Name", symbols, notation, 300);
  }
};

TEST_F(PieceTableTest, AddPieceTypeFillsTheDefaults) {
  ASSERT_EQ(add("N,n", 0, "N"), 0);
  const B all = board_geometry_t<B>::board_all;
  EXPECT_EQ(table->count, 1);
  EXPECT_EQ(table->move[0], 0x11u);
  EXPECT_EQ(table->capture[0], 0x22u);
  // The OR of two words is zero only when both are, so one check covers the pair.
  EXPECT_EQ(table->special[0] | table->initial[0], 0u);
  EXPECT_STREQ(table->names[0], "Name");
  EXPECT_STREQ(table->notation[0], "N");
  EXPECT_STREQ(table->symbols[0][0], "N");
  EXPECT_STREQ(table->symbols[0][1], "n");
  EXPECT_STREQ(table->promotion_rules[0][0].choices, "QRBN");
  EXPECT_EQ(table->promotion_rules[0][0].zone[0], zones[0]);
  EXPECT_EQ(table->promotion_rules[0][0].zone[1], zones[1]);
  // One set of choices fills rule 0 only; null choices mark the slot after the last rule.
  EXPECT_EQ(table->promotion_rules[0][1].choices, nullptr);
  for (int s = 0; s < 2; s++) {
    EXPECT_EQ(table->prison_zone[s][0], all);
    EXPECT_EQ(table->drop_zone[s][0], all);
    EXPECT_EQ(table->entry_zone[s][0], all);
    EXPECT_EQ(table->block_zone[s][0] | table->special_zone[s][0], B(0));
    EXPECT_EQ(table->promotion_zone[s][0] | table->optional_zone[s][0], B(0));
    EXPECT_EQ(table->max_count[0][s], no_piece_limit);
  }
  EXPECT_EQ(table->piece_value[0], 300);
  // All 32 bits are set, one for each possible type, so by default no victim is excluded.
  EXPECT_EQ(table->allowed_victims[0], ~0u);
  EXPECT_EQ(table->hand_type[0], 0);
  EXPECT_EQ(table->file_limit[0], 1);
  EXPECT_EQ(table->demotion[0], nullptr);
  EXPECT_EQ(table->victims_text[0], nullptr);
}

TEST_F(PieceTableTest, SymbolsAndLetters) {
  // Each row adds one type. The two letters are the first two characters of the notation, and the
  // drop letter is the capital of the white symbol's first character: "e,E" gives 'E' even though
  // its notation is empty.
  struct {
    const char* symbols;
    const char* notation;
    const char* white;
    const char* black;
    char letter, letter2, drop;
  } const cases[] = {
      {"N,n", "N", "N", "n", 'N', '\0', 'N'},
      {"P", " ", "P", "", ' ', '\0', 'P'},        // No comma: empty black symbol.
      {"+r,+R", "+R", "+r", "+R", '+', 'R', '+'},
      {"e,E", "", "e", "E", '\0', '\0', 'E'},     // Empty notation.
      {nullptr, nullptr, "", "", '\0', '\0', '\0'},  // Null texts count as empty.
  };
  int t = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(t);
    ASSERT_EQ(table->add_piece_type(0, 0, 0, zones, nullptr, nullptr, c.symbols, c.notation, 0), t);
    EXPECT_STREQ(table->symbols[t][0], c.white);
    EXPECT_STREQ(table->symbols[t][1], c.black);
    EXPECT_STREQ(table->names[t], "");
    EXPECT_EQ(piece_letters[t], c.letter);
    EXPECT_EQ(piece_letters2[t], c.letter2);
    EXPECT_EQ(drop_letters[t], c.drop);
    // The letter arrays are globals that outlive a table, so an earlier test may have left letters
    // here. Each add has to end the text right behind the newest type.
    EXPECT_EQ(drop_letters[t + 1], '\0');
    t++;
  }
}

TEST_F(PieceTableTest, ThirtyThirdTypeIsRefused) {
  for (int t = 0; t < max_piece_types; t++) ASSERT_EQ(add("N,n", 0, "AB"), t);
  // Copied before the refused add, whose symbols, notation and flags all differ from the filled
  // rows, so a partial write would show up in the comparison below.
  const std::string letters(piece_letters, max_piece_types);
  EXPECT_EQ(add("Z,z", pf_royal, "Z"), -1);
  EXPECT_EQ(table->count, max_piece_types);
  EXPECT_EQ(std::string(piece_letters, max_piece_types), letters);
  // The slot behind the last type holds the terminator; a refused add that still stored its letter
  // would overwrite it.
  EXPECT_EQ(piece_letters[max_piece_types], '\0');
  EXPECT_EQ(table->find_by_symbol("Z"), -1);

  piece_description_t<B> description{};
  description.symbols = const_cast<char*>("Y,y");
  EXPECT_EQ(table->add_described_piece(description), -1);
  EXPECT_EQ(table->count, max_piece_types);
}

TEST_F(PieceTableTest, Limits) {
  add("N,n");
  add("K,k", pf_royal);
  add("n,N");  // Shares both symbols with type 0.
  add("E,e", pf_royal);
  // A royal type starts with a limit of 1 for each side instead of no_piece_limit.
  EXPECT_EQ(table->max_count[1][0], 1);
  EXPECT_EQ(table->max_count[1][1], 1);

  // The side comes first, then the limit. Both royal types, 1 and 3, change for side 1, while side
  // 0 and the type without the royal flag keep their limits.
  table->set_royal_limit(1, 2);
  EXPECT_EQ(table->max_count[1][1], 2);
  EXPECT_EQ(table->max_count[3][1], 2);
  EXPECT_EQ(table->max_count[1][0], 1);
  EXPECT_EQ(table->max_count[0][1], no_piece_limit);

  // Every type that has the symbol on either side is updated: "n" is the black symbol of type 0
  // and the white symbol of type 2. The side argument only picks which limit is set.
  table->set_piece_limit("n", 0, 3);
  EXPECT_EQ(table->max_count[0][0], 3);
  EXPECT_EQ(table->max_count[2][0], 3);
  EXPECT_EQ(table->max_count[3][0], 1);

  // Unknown symbols and bad sides change nothing.
  table->set_piece_limit("Q", 0, 5);
  table->set_piece_limit(nullptr, 0, 5);
  table->set_piece_limit("N", 2, 5);
  table->set_piece_limit("N", -1, 5);
  table->set_royal_limit(7, 5);
  EXPECT_EQ(table->max_count[0][0], 3);
  EXPECT_EQ(table->max_count[0][1], no_piece_limit);
  EXPECT_EQ(table->max_count[1][1], 2);
}

TEST_F(PieceTableTest, BySymbolUpdatesHitTheFirstMatch) {
  add("N,n");
  add("S,n");
  const B special[2] = {0x1, 0x2};
  // Both types have "n" as their black symbol, and only the lower index is changed. The result is
  // 1 for a match and 0 for none.
  EXPECT_EQ(table->set_special_move_by_symbol("n", special, 0x77), 1);
  EXPECT_EQ(table->special[0], 0x77u);
  EXPECT_EQ(table->special[1], 0u);
  EXPECT_EQ(table->special_zone[0][0], B(0x1));
  EXPECT_EQ(table->special_zone[1][0], B(0x2));
  // This form takes a single zone and stores it for both sides, unlike the by-symbol call with its
  // array of two.
  EXPECT_EQ(table->set_special_move("S", 0x4, 0x55), 1);
  EXPECT_EQ(table->special_zone[0][1], B(0x4));
  EXPECT_EQ(table->special_zone[1][1], B(0x4));
  EXPECT_EQ(table->set_initial_move_by_symbol("S", 0x99), 1);
  EXPECT_EQ(table->initial[1], 0x99u);

  EXPECT_EQ(table->set_special_move_by_symbol("X", special, 1), 0);
  EXPECT_EQ(table->set_special_move_by_symbol(nullptr, special, 1), 0);
  EXPECT_EQ(table->set_initial_move_by_symbol("", 1), 0);
  EXPECT_EQ(table->set_initial_move_by_symbol(nullptr, 1), 0);
}

TEST_F(PieceTableTest, AddDescribedPiece) {
  char name[] = "Lance", notation[] = "L", symbols[] = "L,l", demotion[] = "L", victims[] = "PN";
  char rule0[] = "+", rule1[] = "G", rule2[] = "S";
  // Value initialisation leaves every unset pointer null and every has_ flag 0, and the checks on
  // defaults below depend on that.
  piece_description_t<B> d{};
  d.name = name;
  d.notation = notation;
  d.symbols = symbols;
  d.demotion = demotion;
  d.allowed_victims = victims;
  d.promotion_choices[0] = rule0;
  d.promotion_choices[1] = rule1;
  d.promotion_choices[2] = rule2;
  d.promotion_count = 3;
  // Six different single bits: 0x100, 0x200, 0x400 for side 0 and 0x1000, 0x2000, 0x4000 for side
  // 1, so a swapped rule or side is caught.
  for (int i = 0; i < 3; i++) d.promotion_zone[i][0] = B(0x100) << i, d.promotion_zone[i][1] = B(0x1000) << i;
  d.move = 0x10;
  d.capture = 0x20;  // Ignored: has_capture is not set.
  d.special = 0x30;
  d.initial = 0x40;
  d.special_zone[0] = 0x5;
  d.special_zone[1] = 0x6;
  d.flags = pf_drop_dead;
  d.value = 250;
  d.max_count[0] = 300;  // Stored in 8 bits.
  d.has_prison = 1;
  d.prison_zone[0] = 0xf;
  d.prison_zone[1] = 0xf0;
  d.has_optional = 1;
  d.optional_zone[0] = 0x8000;
  d.optional_zone[1] = 0x80;
  d.has_entry = 1;
  d.entry_zone[0] = 0x3;
  d.entry_zone[1] = 0xc;

  // Takes index 0, so the described piece must land in row 1 and a write to a fixed row would be
  // noticed.
  add("P,p");
  ASSERT_EQ(table->add_described_piece(d), 1);
  EXPECT_STREQ(table->names[1], "Lance");
  EXPECT_STREQ(table->symbols[1][1], "l");
  EXPECT_EQ(table->move[1], 0x10u);
  // Without has_capture the piece captures as it moves, so the move word 0x10 is stored here and
  // not 0x20.
  EXPECT_EQ(table->capture[1], 0x10u);
  EXPECT_EQ(table->special[1], 0x30u);
  EXPECT_EQ(table->initial[1], 0x40u);
  EXPECT_EQ(table->special_zone[1][1], B(0x6));
  EXPECT_EQ(table->flags[1], pf_drop_dead);
  EXPECT_EQ(table->piece_value[1], 250);
  // 300 does not fit in 8 bits and wraps to 300 - 256 = 44. The other side's count was left at 0,
  // which stands for no limit.
  EXPECT_EQ(table->max_count[1][0], uint8_t(300));
  EXPECT_EQ(table->max_count[1][1], no_piece_limit);
  EXPECT_EQ(table->prison_zone[1][1], B(0xf0));
  // Zones that the description does not switch on keep the defaults: the whole board for drops,
  // nothing for blocks.
  EXPECT_EQ(table->drop_zone[0][1], board_geometry_t<B>::board_all);
  EXPECT_EQ(table->block_zone[0][1], B(0));
  EXPECT_EQ(table->entry_zone[1][1], B(0xc));
  EXPECT_EQ(table->optional_zone[0][1], B(0x8000));
  // The optional zone is stored as the promotion zone too; the zones of the separate rules are not
  // merged into it.
  EXPECT_EQ(table->promotion_zone[0][1], B(0x8000));
  EXPECT_EQ(table->has_optional_zone[1], 1);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(table->promotion_rules[1][i].zone[0], B(0x100) << i);
    EXPECT_EQ(table->promotion_rules[1][i].zone[1], B(0x1000) << i);
  }
  EXPECT_STREQ(table->promotion_rules[1][0].choices, "+");
  EXPECT_STREQ(table->promotion_rules[1][2].choices, "S");
  EXPECT_EQ(table->promotion_rules[1][3].choices, nullptr);
  EXPECT_STREQ(table->demotion[1], "L");
  EXPECT_STREQ(table->victims_text[1], "PN");
  // The table owns copies.
  EXPECT_NE(table->demotion[1], demotion);
  EXPECT_NE(table->promotion_rules[1][1].choices, rule1);
}

TEST_F(PieceTableTest, TooManyDescribedRulesAreCut) {
  char symbols[] = "G,g";
  piece_description_t<B> d{};
  d.symbols = symbols;
  d.promotion_count = 40;
  ASSERT_EQ(table->add_described_piece(d), 0);
  // The choices were null but are stored as an empty text, so the last slot counts as filled. A
  // full rule list therefore has no null entry behind it, and a reader must also stop at
  // max_promotion_rules.
  EXPECT_STREQ(table->promotion_rules[0][max_promotion_rules - 1].choices, "");
}

TEST_F(PieceTableTest, ClearPieceTablesKeepsChoiceTexts) {
  add("N,n");
  // Both numbers are nonzero, so the zero read back later can only come from the clearing.
  table->mobility_score[0][5] = {3, 4};
  table->clear_piece_tables();
  // Clearing leaves the zone empty instead of restoring the whole-board default that
  // add_piece_type sets. The type count and the choice texts survive, so the rows still exist but
  // their zones must be filled again.
  EXPECT_EQ(table->prison_zone[0][0], B(0));
  EXPECT_EQ(table->promotion_rules[0][0].zone[0], B(0));
  EXPECT_EQ(table->mobility_score[0][5].eg, 0);
  EXPECT_STREQ(table->promotion_rules[0][0].choices, "QRBN");
  EXPECT_EQ(table->count, 1);
}

}  // namespace
