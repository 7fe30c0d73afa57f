// The result lines of games that end after a move, in scripted xboard
// sessions: every game end that a position of a built-in or file variant
// reaches.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "xboard_session.h"

namespace {

// ---------------------------------------------------------------------------
// Game ends.

struct game_end_case_t {
  const char* variant;  // null for chess
  const char* fen;      // null for the start position
  std::vector<std::string> moves;
  const char* line;
};

TEST(ResultLines, EveryResultLineAfterTheMoveThatReachesIt) {
  const game_end_case_t cases[] = {
      {nullptr, "k7/8/1K6/8/8/8/8/7R w - - 0 1", {"h1h8"}, "1-0 {White mates}"},
      {nullptr, "k7/2K5/8/8/8/8/8/1R6 w - - 0 1", {"b1b7"}, "1/2-1/2 {Stalemate}"},
      {nullptr, "k7/8/1K6/8/8/8/8/7R w - - 100 80", {"h1h2"}, "1/2-1/2 {50-move rule}"},
      {nullptr, nullptr, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
       "1/2-1/2 {3-fold repetition}"},
      {nullptr, "k7/8/8/8/8/8/1r6/K7 w - - 0 1", {"a1b2"}, "1/2-1/2 {insufficient material}"},
      {"shatranj", "8/8/8/3k4/8/4K3/8/r6R w - - 0 1", {"h1a1"}, "1-0 {Bare king}"},
      {"shatranj", "8/8/8/3k4/8/4K3/8/rr6 w - - 0 1", {"e3f3"}, "0-1 {Bare king}"},
      {"kingofthehill", "8/8/8/8/8/4K3/8/7k w - - 0 1", {"e3d4"},
       "1-0 {White captures the flag}"},
      {"shak_fortress", "*2k2*/p6/7/7/7/7/*KN1R1* w - - 0 1",
       {"e1d1", "d7e7", "d1e1", "e7d7", "e1d1"}, "1-0 {White checks 3 times}"},
      {"shogi", "kn7/9/1G7/9/9/9/9/9/4K4[P] w 1 1", {"P@a8"},
       "Illegal move (may not be used to give mate): P@a8"},
  };
  for (const game_end_case_t& row : cases) {
    SCOPED_TRACE(row.line);
    xboard_session_t session({"-xboard", KORVAT_SOURCE_DIR "/data/variants.txt"});
    std::vector<std::string> setup = {"new"};
    if (row.variant) setup.push_back(std::string("variant ") + row.variant);
    setup.push_back("force");
    if (row.fen) setup.push_back(std::string("setboard ") + row.fen);
    session.exchange(setup);
    std::vector<std::string> lines = protocol_lines(session.exchange(row.moves));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], row.line);
  }
}

// The illegal mate is taken back: the pawn is in hand again and the same
// drop is refused the same way.
TEST(ResultLines, IllegalMateLeavesThePositionAsItWas) {
  xboard_session_t session;
  session.exchange({"new", "variant shogi", "force", "setboard kn7/9/1G7/9/9/9/9/9/4K4[P] w 1 1"});
  const std::string refusal = "Illegal move (may not be used to give mate): P@a8";
  EXPECT_EQ(protocol_lines(session.exchange({"P@a8"})), std::vector<std::string>{refusal});
  EXPECT_EQ(protocol_lines(session.exchange({"P@a8"})), std::vector<std::string>{refusal});
}

}  // namespace
