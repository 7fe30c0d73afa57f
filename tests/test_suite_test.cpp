#include "front_end/test_suite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "captured_stdout.h"
#include "front_end/perft.h"
#include "front_end/self_tests.h"
#include "front_end/test_positions.h"
#include "game/game.h"
#include "game/hash_keys.h"
#include "game/move_text.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

struct expected_case_t {
  const char* line;
  const char* expected;  // Coordinate moves with their points, in order.
};

const expected_case_t expected_cases[] = {
    // The c0 list gives the points; '+' signs are dropped.
    {"1kr5/3n4/q3p2p/p2n2p1/PppB1P2/5BP1/1P2Q2P/3R2K1 w - - bm f5; id \"STS.001\"; "
     "c0 \"f5=10, Be5+=2, Bf2=3, Bg4=2\";",
     "f4f5=10 d4e5=2 d4f2=3 f3g4=2"},
    // A c0 word without points is worth 10; nothing after the ';' counts.
    {"1kr5/3n4/q3p2p/p2n2p1/PppB1P2/5BP1/1P2Q2P/3R2K1 w - - bm f5; c0 \"Bf2 f5=7\"; id \"Bg4\";",
     "d4f2=10 f4f5=7"},
    // Without a '=' after it the c0 operation is a comment: the bm list counts.
    {"2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - bm Qg6 Nxf7+; c0 \"mate\"; id \"W\";",
     "g3g6=10 e5f7=10"},
    // Words that name no legal move are left out.
    {"2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - bm Qh9 Kh1 Qg6; id \"W\";",
     "g1h1=10 g3g6=10"},
    {"2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - bm "
     "Qg6xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx; id \"long word\";",
     ""},
};

struct game_deleter_t {
  void operator()(game_t* game) const { delete game; }
};

class TestSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { init_hash_keys(); }
  void SetUp() override {
    game.reset(create_variant_game("chess"));
    ASSERT_TRUE(game);
    game->start_new_game();
    movelist_init(legal);
  }
  void TearDown() override { movelist_release(legal); }

  // The expected moves of the line as "move=points" words.
  std::string expected_text(const char* line) {
    game->setup_from_fen(line, false);
    game->generate_legal_moves(&legal);
    std::string text;
    for (const suite_move_t& m : expected_moves(game.get(), line, &legal)) {
      if (!text.empty()) text += ' ';
      text += std::string(move_to_string(m.move)) + "=" + std::to_string(m.points);
    }
    return text;
  }

  small_hash_t small_hash;
  std::unique_ptr<game_t, game_deleter_t> game;
  movelist_t legal;
};

TEST_F(TestSuite, ExpectedMovesOfALine) {
  for (const expected_case_t& c : expected_cases)
    EXPECT_EQ(expected_text(c.line), c.expected) << c.line;
}

// The built-in lists are whole, and every line names at least one legal
// move (one STS line writes its moves as "Bg7f8", which no move text
// matches).
TEST_F(TestSuite, BuiltInListsNameLegalMoves) {
  const std::string unreadable = "STS(v2.2) Open Files and Diagonals.028";
  int count = 0;
  for (const char* const* line = wac_positions; *line; line++, count++)
    EXPECT_NE(expected_text(*line), "") << *line;
  EXPECT_EQ(count, 300);
  count = 0;
  for (const char* const* line = sts_positions; *line; line++, count++) {
    if (std::string(*line).find(unreadable) == std::string::npos) {
      EXPECT_NE(expected_text(*line), "") << *line;
    }
  }
  EXPECT_EQ(count, 1400);
}

// A whole run on positions with one legal move (Ka7), so that each search
// ends at once: a line without "bm" is not numbered but counts in the
// total; a c0 alternative scores its points; an expected move that is not
// legal is never matched.
TEST_F(TestSuite, RunScoresAndReports) {
  const char* const lines[] = {
      "k7/2K5/8/8/8/8/8/1R6 b - - bm Ka7; id \"one\";",
      "k7/2K5/8/8/8/8/8/1R6 b - - bm Kb8; c0 \"Kb8=10, Ka7=4\"; id \"two\";",
      "k7/2K5/8/8/8/8/8/1R6 b - - id \"no bm\";",
      "k7/2K5/8/8/8/8/8/1R6 b - - bm Kb8; id \"three\";",
      nullptr,
  };
  const std::string report = captured_stdout([&] { run_test_suite(lines); });
  EXPECT_EQ(report,
            "(1/4) k7/2K5/8/8/8/8/8/1R6 b - - bm Ka7; id \"one\";:\n"
            "Position 1/4: move Ka7 (correct) (score 10, 1 correct)\n\n"
            "(2/4) k7/2K5/8/8/8/8/8/1R6 b - - bm Kb8; c0 \"Kb8=10, Ka7=4\"; id \"two\";:\n"
            "Position 2/4: move Ka7 (correct) (score 14, 2 correct)\n\n"
            "(3/4) k7/2K5/8/8/8/8/8/1R6 b - - bm Kb8; id \"three\";:\n"
            "Position 3/4: move Ka7 (wrong) (score 14, 2 correct)\n\n"
            "\n*** Finished test suite ***\n"
            "Score: 14 / 40 (2/4 correct)\n");
}

// Input that stops a search ends the run after that position; a search
// that ends otherwise (as by its clock, which also sets abort_search) does
// not.
bool stop_by_input(game_t*) { return true; }
bool stop_by_clock(game_t*) {
  abort_search = true;
  return false;
}

TEST_F(TestSuite, OnlyInputEndsTheRun) {
  const char* const lines[] = {
      "k7/2K5/8/8/8/8/8/1R6 b - - bm Ka7; id \"one\";",
      "k7/2K5/8/8/8/8/8/1R6 b - - bm Ka7; id \"two\";",
      nullptr,
  };
  self_test_input_handler = stop_by_clock;
  std::string report = captured_stdout([&] { run_test_suite(lines); });
  EXPECT_NE(report.find("Position 2/2"), std::string::npos) << report;
  self_test_input_handler = stop_by_input;
  report = captured_stdout([&] { run_test_suite(lines); });
  self_test_input_handler = nullptr;
  abort_search = false;
  EXPECT_NE(report.find("Position 1/2"), std::string::npos) << report;
  EXPECT_EQ(report.find("Position 2/2"), std::string::npos) << report;
}

}  // namespace
