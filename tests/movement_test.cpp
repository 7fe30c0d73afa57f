// The movement notation: every form, the table limits, the error texts and
// malformed input.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "movement_fixture.h"

namespace {

using board64 = sized_board_t<bb64_t>;

// The flags say which leaper parts a word has. Slides fill bits 0 to 3, hops bits 4 to 7, then
// come 4-bit table indices: stepper at bit 8, rider at 12, first leg at 16, second leg at 20, mask
// at 24. So 1 << 20 | 2 << 24 puts the second leg in table 1 and the mask in table 2.
constexpr movement_t L = leaper_bit;
constexpr movement_t L2 = double_leaper_bit;
constexpr movement_t LM = masked_leaper_bit;
constexpr movement_t LA = asymmetric_leaper_bit;

// Leaper indices start at 0 and need a flag to show use, whereas rider index 0 means no rider, so
// rider_count is already 1 on fresh tables.
struct word_case_t {
  const char* text;
  movement_t word;
  int leapers;   // Leaper tables afterwards.
  int aleapers;  // Asymmetric tables afterwards.
  int riders;    // rider_count afterwards.
};

// Each text on fresh 8 x 8 tables.
const word_case_t word_cases[] = {
    {nullptr, 0, 0, 0, 1},
    {"", 0, 0, 0, 1},
    {"   \t ", 0, 0, 0, 1},
    {"none ", 0, 0, 0, 1},
    {"none", 0, 0, 0, 1},
    {"slide", 0, 0, 0, 1},
    {"jump (1,2)", 0, 0, 0, 1},
    {"Slide (H,V)", 0, 0, 0, 1},
    {"slide (H,V)", 0x3, 0, 0, 1},
    {"  slide (H,V)", 0x3, 0, 0, 1},
    {"slide HV", 0x3, 0, 0, 1},
    {"slide (V, H)", 0x3, 0, 0, 1},
    {"slide (A,D)", 0xc, 0, 0, 1},
    {"slide (H,V,D,A)", 0xf, 0, 0, 1},
    {"slide ()", 0, 0, 0, 1},
    {"hop (H,V)", 0x30, 0, 0, 1},
    {"hop (A)", 0x80, 0, 0, 1},
    {"step N", 1 << 8, 0, 0, 1},
    {"leap (1,2)", L, 1, 0, 1},
    {"leap (1,2)|leap(1,0)", L, 1, 0, 1},
    {"leap ( 1, 2 )", L, 1, 0, 1},
    {"leap", 0, 0, 0, 1},
    {"leap ", L, 1, 0, 1},
    // Two king steps: one table for both legs plus the reach table.
    {"leap ((1,1)|(1,0))+((1,1)|(1,0))", L | L2, 2, 0, 1},
    // Lame knight: first leg, second leg, mask; no reach table.
    {"leap ((0,1)+(1,1))&(2,1)", L | L2 | LM | 1 << 20 | 2 << 24, 3, 0, 1},
    {"leap (1,1)&(2,2)", L | LM | 1 << 24, 2, 0, 1},
    {"aleap (0,1)", L | LA, 0, 1, 1},
    {"aleap (1,0)|(-1,0)|(0,1)", L | LA, 0, 1, 1},
    {"ride (2,1)", 1 << 12, 0, 0, 2},
    {"ride (2,1)|(1,2)", 1 << 12, 0, 0, 2},
    {"ride (1,1)", 0xc, 0, 0, 1},
    {"ride (0,1)", 0x3, 0, 0, 1},
    {"ride (-1,0)", 0x3, 0, 0, 1},
    {"ride (1,0)|(2,1)", 0x3 | 1 << 12, 0, 0, 2},
    {"ride (3,0)", 1 << 12, 0, 0, 2},
    // No blank may stand before an item, and an item needs both numbers.
    {"ride  (2,1)", 0, 0, 0, 1},
    {"ride (2)", 0, 0, 0, 1},
    {"ride 2,1", 0, 0, 0, 1},
    // A null vector has no line: it is skipped and takes no rider slot.
    {"ride (0,0)", 0, 0, 0, 1},
    {"ride (0,0)|(2,1)", 1 << 12, 0, 0, 2},
    // Malformed vectors end the scan; what came before counts.
    {"leap (1,", L, 1, 0, 1},
    {"leap (,2)", L, 1, 0, 1},
    {"leap (a,b)", L, 1, 0, 1},
    {"leap ((((", L, 1, 0, 1},
    {"leap (1,2)+(", L, 1, 0, 1},
    {"aleap (", L | LA, 0, 1, 1},
};

TEST(movement_notation, word_of_each_form) {
  for (const word_case_t& c : word_cases) {
    board64 board(8, 8);
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(board.parse(c.text), c.word);
    EXPECT_EQ(board.tables().leaper_count, c.leapers);
    EXPECT_EQ(board.tables().aleaper_count, c.aleapers);
    EXPECT_EQ(board.tables().rider_count, c.riders);
  }
}

// The ride along (1,0) turns into slides and adds 0x3 to the 0xc of the diagonal slide.
TEST(movement_notation, slides_and_hops_record_directions_used) {
  board64 board(8, 8);
  board.parse("slide (A,D)");
  board.parse("hop (H,V)");
  board.parse("ride (1,0)");
  EXPECT_EQ(board.tables().slide_directions_used, 0xfu);
  EXPECT_EQ(board.tables().hop_directions_used, 0x30u);
}

// A descriptor holds eight 4-bit step counts, clockwise from N in the lowest digit. Black's is
// White's rotated by 16 bits, half a turn: "3SW, SE" is 3 << 20 | 1 << 12 = 0x00301000 for White
// and 0x10000030, one step NW and three NE, for Black.
struct step_case_t {
  const char* text;
  uint32_t white;
  uint32_t black;
};

// Counts for one direction combine by OR, so "N,2N" gives 1 | 2 = 3. A missing count means 1, and
// an unknown letter is read as N.
const step_case_t step_cases[] = {
    {"step N", 0x1, 0x10000},
    {"step 2N", 0x2, 0x20000},
    {"step NE, NW", 0x10000010, 0x00101000},
    {"step NE,NW", 0x10000010, 0x00101000},
    {"step 12N", 0xc, 0xc0000},
    {"step 10E", 0xa00, 0xa000000},
    {"step N,2N", 0x3, 0x30000},
    {"step 3SW, SE", 0x00301000, 0x10000030},
    {"step 6N,6SE,SW", 0x00106006, 0x60060010},
    {"step W", 0x01000000, 0x100},
    {"step S", 0x10000, 0x1},
    {"step X", 0x1, 0x10000},
    {"step 0N", 0x0, 0x0},
    {"step 15N", 0xf, 0xf0000},
    // Counts that do not fit the 4-bit field are clamped to 15 steps.
    {"step 16N", 0xf, 0xf0000},
    {"step 99999999999999999999E, W", 0x01000f00, 0x0f000100},
};

// Stepper 0 means none, so the first text gets index 1 and the count, which includes slot 0,
// becomes 2. Even "0N", with an empty descriptor, takes a slot.
TEST(movement_notation, stepper_descriptors) {
  for (const step_case_t& c : step_cases) {
    board64 board(8, 8);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(board.parse(c.text), 1u << 8);
    EXPECT_EQ(board.tables().stepper[1].white, c.white);
    EXPECT_EQ(board.tables().stepper[1].black, c.black);
    EXPECT_EQ(board.tables().stepper_count, 2);
  }
}

// Steppers are matched by descriptor, not by text, so blanks and the order of directions make no
// difference.
TEST(movement_notation, equal_steppers_share_an_index) {
  board64 board(8, 8);
  EXPECT_EQ(board.parse("step NE, NW"), 1u << 8);
  EXPECT_EQ(board.parse("step N"), 2u << 8);
  EXPECT_EQ(board.parse("step NE,NW"), 1u << 8);
  EXPECT_EQ(board.parse("step NW, NE"), 1u << 8);
  EXPECT_EQ(board.tables().stepper_count, 3);
}

// 1N to 15N fill indices 1 to 15, the most a 4-bit field holds. Unlike the leaper limit, this one
// prints nothing.
TEST(movement_notation, fifteen_steppers_fit_and_the_sixteenth_yields_zero) {
  board64 board(8, 8);
  testing::internal::CaptureStdout();
  for (int i = 1; i <= 15; i++) {
    std::string text = "step " + std::to_string(i) + "N";
    EXPECT_EQ(board.parse(text.c_str()), movement_t(i) << 8) << text;
  }
  EXPECT_EQ(board.parse("step E"), 0u);
  // A known stepper is still found when the table is full.
  EXPECT_EQ(board.parse("step 3N"), 3u << 8);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(board.tables().stepper_count, 16);
}

// A leap vector also stands for its swapped and mirrored images, so the knight texts all give the
// same masks. The king's steps differ and take table 1.
TEST(movement_notation, equal_leapers_share_a_table) {
  board64 board(8, 8);
  movement_t knight = board.parse("leap (1,2)");
  EXPECT_EQ(board.parse("leap (2,1)"), knight);
  EXPECT_EQ(board.parse("leap (1,2)|(2,1)|(-1,-2)"), knight);
  EXPECT_EQ(board.parse("leap (1,0)|(1,1)"), L | 1 << 16);
  EXPECT_EQ(board.tables().leaper_count, 2);
}

// Legs are looked up among the existing tables, but a reach table is appended each time: the first
// text makes tables 0 and 1, the second reuses 0 and adds 2. The word stays the same because it
// does not carry the reach index.
TEST(movement_notation, every_two_leg_text_adds_a_reach_table) {
  board64 board(8, 8);
  const char* lion = "leap ((1,1)|(1,0))+((1,1)|(1,0))";
  EXPECT_EQ(board.parse(lion), L | L2);
  EXPECT_EQ(board.tables().leaper_count, 2);
  EXPECT_EQ(board.parse(lion), L | L2);
  EXPECT_EQ(board.tables().leaper_count, 3);
  // The reach table: everything within two king steps, without the square.
  int d4 = board.square("d4");
  // The 5 x 5 block around d4 lies wholly on the board, and 25 less d4 itself is 24.
  EXPECT_EQ(popcount(board.tables().leaper[1][d4]), 24);
  EXPECT_FALSE(is_set(board.tables().leaper[1][d4], d4));
}

// Sixteen leaps with distinct tables on 8 x 8: (0,1) .. (0,7), (1,1) ..
// (1,7), (2,2), (2,3).
void fill_leaper_tables(board64& board) {
  for (int i = 0; i < 16; i++) {
    // Keeping x no larger than y avoids swapped pairs, which would match an earlier table: (2,1)
    // equals (1,2), so x = 2 starts at y = 2.
    int x = i < 7 ? 0 : i < 14 ? 1 : 2;
    int y = i < 7 ? i + 1 : i < 14 ? i - 6 : i - 12;
    std::string text = "leap (" + std::to_string(x) + "," + std::to_string(y) + ")";
    // Leap i must land in table i, so the board passed in needs fresh tables.
    EXPECT_EQ(board.parse(text.c_str()), L | movement_t(i) << 16) << text;
  }
}

TEST(movement_notation, sixteen_leaper_tables_fit_and_the_next_prints_an_error) {
  board64 board(8, 8);
  testing::internal::CaptureStdout();
  fill_leaper_tables(board);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  // (3,3) is new and finds no room, while (0,3), the third leap of the fill, is still found in
  // table 2. Hence a single message for the two calls.
  EXPECT_EQ(board.parse("leap (3,3)"), 0u);
  EXPECT_EQ(board.parse("leap (0,3)"), L | 2u << 16);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error (too many leapers)\n");
  EXPECT_EQ(board.tables().leaper_count, 16);
}

// After the fill (0,1) is table 0 and (1,1) table 7, so looking up the legs succeeds. The failure
// clears the whole word instead of keeping the legs.
TEST(movement_notation, a_two_leg_leaper_without_room_for_its_reach_table_fails) {
  board64 board(8, 8);
  fill_leaper_tables(board);
  testing::internal::CaptureStdout();
  // Both legs have tables; the reach table would be a 17th.
  EXPECT_EQ(board.parse("leap (0,1)+(1,1)"), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error (too many leapers)\n");
  EXPECT_EQ(board.tables().leaper_count, 16);
}

TEST(movement_notation, sixteen_asymmetric_tables_fit_and_the_next_prints_an_error) {
  board64 board(8, 8);
  testing::internal::CaptureStdout();
  for (int i = 1; i <= 16; i++) {
    // The pair i % 8, i / 8 differs for every i, so no two texts share a table: 7 gives
    // (1,7)|(0,0), 8 gives (1,0)|(0,1).
    std::string text = "aleap (1," + std::to_string(i % 8) + ")|(0," + std::to_string(i / 8) + ")";
    EXPECT_EQ(board.parse(text.c_str()), L | LA | movement_t(i - 1) << 16) << text;
  }
  EXPECT_EQ(board.parse("aleap (-1,1)"), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error (too many aleapers)\n");
  EXPECT_EQ(board.tables().aleaper_count, 16);
}

// The message does not stop the parse, and the word keeps the flag and index of the extra part.
// (0,1) and (1,1) are tables 0 and 1 in both texts, so index 1 appears at bit 20 for the leg and
// at bit 24 for the mask.
TEST(movement_notation, compound_and_lame_asymmetric_forms_print_errors_and_go_on) {
  board64 board(8, 8);
  testing::internal::CaptureStdout();
  EXPECT_EQ(board.parse("aleap (0,1)+(1,1)"), L | LA | L2 | 1 << 20);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error (Compound asymmetric leapers are not implemented)\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(board.parse("aleap (0,1)&(1,1)"), L | LA | LM | 1 << 24);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error (lame asymmetric leapers are not implemented)\n");
}

// The first index is the side, 0 for White. Vectors are taken as written, so from e4 White reaches
// only rank 6, and Black, with the rank step negated, only rank 2.
TEST(movement_notation, asymmetric_tables_mirror_the_ranks_for_black) {
  board64 board(8, 8);
  movement_t knight = board.parse("aleap (1,2)|(-1,2)");
  EXPECT_EQ(knight, L | LA);
  int e4 = board.square("e4");
  EXPECT_EQ(board.names(board.tables().aleaper[0][0][e4]), (std::vector<std::string>{"d6", "f6"}));
  EXPECT_EQ(board.names(board.tables().aleaper[1][0][e4]), (std::vector<std::string>{"d2", "f2"}));
  // Asymmetric tables are compared on both sides.
  EXPECT_EQ(board.parse("aleap (-1,2)|(1,2)"), knight);
  // White now has the squares Black had in table 0, but sides are not matched crosswise, so this
  // is a new table.
  EXPECT_EQ(board.parse("aleap (1,-2)|(-1,-2)"), L | LA | 1 << 16);
}

TEST(movement_notation, riders_hold_up_to_four_vectors_and_their_paths) {
  board64 board(8, 8);
  EXPECT_EQ(board.parse("ride (2,1)|(1,2)"), 1u << 12);
  EXPECT_EQ(board.tables().rider_vector[1][0].dx, 2);
  EXPECT_EQ(board.tables().rider_vector[1][1].dy, 2);
  EXPECT_EQ(board.tables().rider_vector[1][2].dx, 0);
  // Every ride text with a vector makes a new rider.
  EXPECT_EQ(board.parse("ride (2,1)"), 2u << 12);
  EXPECT_EQ(board.parse("ride (2,1)|(3,1)|(-3,-2)|(4,1)|(5,1)"), 3u << 12);
  const rider_vector_t* v = board.tables().rider_vector[3];
  // (-3,-2) is stored as (3,2), which is the same line.
  EXPECT_EQ(v[2].dx, 3);
  EXPECT_EQ(v[2].dy, 2);
  EXPECT_EQ(v[3].dx, 4);

  board64 fresh(8, 8);
  fresh.parse("ride (3,0)");
  // A path holds the landing squares between two squares. It is empty for a4, one leap away, and
  // also for a5, which is off the line, so an empty path alone does not prove that the rider can
  // get there.
  const auto& path = fresh.tables().rider_path[1];
  EXPECT_EQ(fresh.names(path[fresh.square("a1")][fresh.square("a7")]),
            std::vector<std::string>{"a4"});
  EXPECT_EQ(path[fresh.square("a1")][fresh.square("a4")], 0u);
  EXPECT_EQ(path[fresh.square("a1")][fresh.square("a5")], 0u);
  EXPECT_EQ(fresh.names(path[fresh.square("h8")][fresh.square("b8")]),
            (std::vector<std::string>{"e8"}));
}

TEST(movement_notation, fifteen_riders_fit_and_the_next_yields_zero) {
  board64 board(8, 8);
  // Riders are not shared, so repeating one text fills slots 1 to 15.
  for (int i = 1; i <= 15; i++) EXPECT_EQ(board.parse("ride (2,1)"), movement_t(i) << 12);
  testing::internal::CaptureStdout();
  EXPECT_EQ(board.parse("ride (2,1)"), 0u);
  // Without a rider slot the whole text fails: the slide bits 0x3 of (1,0) are lost too.
  EXPECT_EQ(board.parse("ride (1,0)|(3,1)"), 0u);
  // Slides alone need no rider slot.
  EXPECT_EQ(board.parse("ride (1,0)|(1,1)"), 0xfu);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(board.tables().rider_count, 16);
}

// Images off the board are dropped, so the knight has 8 from d4 but 2 from a1. Swapping (1,1)
// changes nothing, which leaves 4, and the null vector gives the square itself.
TEST(movement_notation, leap_mask_images) {
  board64 board(8, 8);
  EXPECT_EQ(board.names(leap_mask<bb64_t>(board.square("a1"), 1, 2)),
            (std::vector<std::string>{"c2", "b3"}));
  EXPECT_EQ(board.names(leap_mask<bb64_t>(board.square("d4"), 0, 0)),
            std::vector<std::string>{"d4"});
  EXPECT_EQ(popcount(leap_mask<bb64_t>(board.square("d4"), 1, 2)), 8);
  EXPECT_EQ(popcount(leap_mask<bb64_t>(board.square("d4"), 1, 1)), 4);
  EXPECT_EQ(leap_mask<bb64_t>(board.square("d4"), 9, 0), 0u);
}

TEST(movement_notation, overlong_texts_parse_like_short_ones) {
  board64 board(8, 8);
  std::string leap = "leap (1,2)";
  std::string step = "step N";
  std::string slide = "slide (H";
  for (int i = 0; i < 20000; i++) {
    leap += "|(2,1)";
    step += ", N";
    slide += ",V";
  }
  slide += ")";
  EXPECT_EQ(board.parse(leap.c_str()), L);
  EXPECT_EQ(board.parse(step.c_str()), 1u << 8);
  EXPECT_EQ(board.tables().stepper[1].white, 1u);
  EXPECT_EQ(board.parse(slide.c_str()), 3u);
  // Numbers too large for an int must still mean a leap off the board. The table comes out empty,
  // so it differs from the knight's and gets index 1.
  std::string digits = "leap (" + std::string(5000, '9') + "," + std::string(5000, '7') + ")";
  EXPECT_EQ(board.parse(digits.c_str()), L | 1 << 16);
  EXPECT_EQ(board.tables().leaper[1][board.square("a1")], 0u);
}

// Random texts from the notation's own characters: no crash, no write past
// a table (the sanitizer build checks), and every index in its field.
TEST(movement_notation, random_texts_stay_inside_the_tables) {
  const char alphabet[] = "()|+&,-0123456789 NSEWHVDA";
  const char* keywords[] = {"slide ", "hop ", "step ", "leap ", "aleap ", "ride ", "none "};
  // The fixed seed and plain remainders repeat the same texts on each run.
  std::mt19937 random(12345);
  sized_board_t<bb128_t> board(12, 10);
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3000; i++) {
    // Starting over every 100 texts, in the fixture's order of calls, covers both filling and full
    // tables.
    if (i % 100 == 0) {
      clear_movegen(board.tables());
      reset_movegen(board.tables());
      build_line_tables(board.tables());
    }
    std::string text = keywords[random() % 7];
    int length = random() % 40;
    for (int k = 0; k < length; k++) text += alphabet[random() % (sizeof(alphabet) - 1)];
    board.parse(text.c_str());
    // A count of at most 16 keeps the highest index at 15, which fits a 4-bit field.
    ASSERT_LE(board.tables().leaper_count, 16);
    ASSERT_LE(board.tables().aleaper_count, 16);
    ASSERT_LE(board.tables().rider_count, 16);
    ASSERT_LE(board.tables().stepper_count, 16);
  }
  testing::internal::GetCapturedStdout();
  // Finalising has to cope with whatever the last 100 random texts left in the tables.
  board.finalise();
}

}  // namespace
