// Scripted xboard sessions with the engine acting on its own: thinking on
// "go" and "playother", the lines it answers while it thinks (ping, "?",
// pause, force, quit), pondering, and analysis with its input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "xboard_session.h"

namespace {

// ---------------------------------------------------------------------------
// Thinking.

bool is_coordinate_move(const std::string& line) {
  if (line.rfind("move ", 0) != 0 || line.size() < 9) return false;
  for (size_t i = 5; i < line.size(); i++)
    if (!std::isalnum(static_cast<unsigned char>(line[i])) && line[i] != '@' && line[i] != ',')
      return false;
  return true;
}

TEST(Driver, GoPlaysTheSideToMove) {
  xboard_session_t session;
  session.send("new");
  session.send("sd 2");
  session.send("go");
  std::optional<std::string> move = session.engine_move();
  ASSERT_TRUE(move);
  EXPECT_TRUE(is_coordinate_move(*move)) << *move;
  // The engine played white's move: now black moves, and the engine answers.
  session.send("e7e5");
  move = session.engine_move();
  ASSERT_TRUE(move);
  EXPECT_TRUE(is_coordinate_move(*move)) << *move;
}

TEST(Driver, PlayotherTakesTheSideNotToMove) {
  xboard_session_t session;
  // Black to move after e2e4: the engine takes white and waits.
  EXPECT_EQ(protocol_lines(session.exchange({"new", "force", "e2e4", "sd 2", "playother"})),
            std::vector<std::string>{});
  session.send("e7e5");
  std::optional<std::string> move = session.engine_move();
  ASSERT_TRUE(move);
  EXPECT_TRUE(is_coordinate_move(*move)) << *move;
}

TEST(Driver, ForceModeNeverThinks) {
  xboard_session_t session;
  EXPECT_EQ(protocol_lines(session.exchange({"new", "force", "e2e4", "e7e5", "g1f3"})),
            std::vector<std::string>{});
}

// A ping during the search stops it; the pong follows the move.
TEST(Driver, PingDuringTheSearchIsAnsweredAfterTheMove) {
  xboard_session_t session;
  session.send("new");
  session.send("st 30");
  session.send("go");
  session.send("ping 5");
  std::vector<std::string> lines = protocol_lines(session.read_until("pong 5", 10000));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(is_coordinate_move(lines[0])) << lines[0];
  EXPECT_EQ(lines[1], "pong 5");
}

TEST(Driver, QuestionMarkMovesNow) {
  xboard_session_t session;
  session.send("new");
  session.send("st 30");
  session.send("go");
  session.send("?");
  std::optional<std::string> move = session.engine_move(5000);
  ASSERT_TRUE(move);
  EXPECT_TRUE(is_coordinate_move(*move));
}

// While paused the engine does not move; after "resume" it does.
TEST(Driver, PauseHoldsTheSearchUntilResume) {
  xboard_session_t session;
  session.send("new");
  session.send("st 1");
  session.send("go");
  session.send("pause");
  EXPECT_FALSE(session.find_line("move ", 1500));
  session.send("resume");
  EXPECT_TRUE(session.engine_move(5000));
}

// "quit" ends the program from inside thinking, pondering and analysis.
TEST(Driver, QuitDuringTheSearchEndsTheProgram) {
  const std::vector<std::vector<std::string>> searches = {
      {"new", "st 30", "go"},
      {"new", "hard", "sd 3", "go"},
      {"new", "analyze"},
  };
  for (const std::vector<std::string>& lines : searches) {
    SCOPED_TRACE(lines.back());
    xboard_session_t session;
    for (const std::string& line : lines) session.send(line);
    // Pondering starts once the engine has moved.
    if (lines[1] == "hard") {
      ASSERT_TRUE(session.engine_move());
    }
    session.send("quit");
    ASSERT_TRUE(session.wait_for_exit(5000));
    EXPECT_EQ(session.exit_status(), 0);
  }
}

// "force" during the search lets the move go out, then the engine stops
// playing.
TEST(Driver, ForceDuringTheSearchEndsPlayAfterTheMove) {
  xboard_session_t session;
  session.send("new");
  session.send("st 1");
  session.send("go");
  session.send("force");
  ASSERT_TRUE(session.engine_move(5000));
  EXPECT_EQ(protocol_lines(session.exchange({"e7e5"})), std::vector<std::string>{});
}

TEST(Driver, PonderingShowsItsHintAndAnswersTheMove) {
  xboard_session_t session;
  session.send("new");
  session.send("hard");
  session.send("post");
  session.send("sd 4");
  session.send("go");
  ASSERT_TRUE(session.engine_move());
  std::optional<std::string> hint = session.find_line("Hint: ", 10000);
  ASSERT_TRUE(hint);
  // Reply with the move the engine expects, or any legal move.
  session.send(hint->substr(6));
  EXPECT_TRUE(session.engine_move());
}

// Embassy's king may castle to b1 or to c1: "O-O-O" would name either, so
// the mating castling goes out as the king's move.
TEST(Driver, AmbiguousCastlingGoesOutAsTheKingsMove) {
  xboard_session_t session;
  session.exchange({"new", "variant embassy", "force",
                    "setboard 2rkr5/2p1p5/10/10/10/10/10/R3K5 w Q - 0 1", "sd 2"});
  session.send("go");
  EXPECT_EQ(protocol_lines(session.read_until("1-0")),
            (std::vector<std::string>{"move e1c1", "1-0 {White mates}"}));
}

// ---------------------------------------------------------------------------
// Draw offers, resignation and the clock.

// The engine (black) keeps a bare king against a queen and a rook: after
// two moves that stayed below the threshold it resigns, before its move.
TEST(Driver, ResignsAfterTheCountOfLostMoves) {
  xboard_session_t session;
  session.exchange({"option Resign threshold=300", "option Moves before resigning (0 to disable)=1",
                    "new", "force", "setboard 7k/8/8/8/8/8/1Q6/KR6 b - - 0 1", "sd 3"});
  session.send("go");
  EXPECT_EQ(protocol_lines(session.read_until("move ")).size(), 1u);
  session.send("b2c2");
  std::vector<std::string> lines = protocol_lines(session.read_until("move "));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "resign");
}

// An even rook ending: once the draw counter passes the count the engine
// offers a draw with its move. The engine plays both sides' moves.
TEST(Driver, OffersADrawWhenTheScoreStaysLevel) {
  xboard_session_t session;
  session.exchange({"option Draw offer threshold=200",
                    "option Moves before draw offer (0 to disable)=1", "new", "force",
                    "setboard 4k3/r7/8/8/8/8/7R/4K3 b - - 0 1", "sd 3"});
  session.send("go");
  EXPECT_EQ(protocol_lines(session.read_until("move ")).size(), 1u);
  session.send("go");
  std::vector<std::string> lines = protocol_lines(session.read_until("move "));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "offer draw");
}

// At the terminal the engine reports its clock before its move; with one
// move per control the control's time comes back after each move.
TEST(Driver, TimeRemainingAtTheTerminalWithTheNextControlAdded) {
  program_session_t session({"-no_user_variants"});
  for (const char* line : {"board off", "prompt off", "level 1 1 0", "sd 2", "go"}) session.send(line);
  std::optional<std::string> time = session.find_line("Time remaining ");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->substr(0, 17), "Time remaining 0:") << *time;
  std::optional<std::string> move = session.find_line("move ");
  ASSERT_TRUE(move);
  session.send("e7e5");
  time = session.find_line("Time remaining ");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->substr(0, 17), "Time remaining 1:") << *time;
}

// A clock near its largest time plus a long increment stays at the largest
// time instead of wrapping to a negative one.
TEST(Driver, TimeRemainingNearTheLargestTimeDoesNotWrap) {
  program_session_t session({"-no_user_variants"});
  for (const char* line : {"board off", "prompt off", "level 40 5 500", "time 9999999999", "sd 2", "go"})
    session.send(line);
  std::optional<std::string> time = session.find_line("Time remaining ");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->substr(0, 21), "Time remaining 35791:") << *time;
}

// ---------------------------------------------------------------------------
// Analysis.

// Waits for the start of the next search.
bool analysis_restarted(program_session_t& session) {
  return bool(session.find_line("# Begin iterative deepening loop", 5000));
}

TEST(Driver, AnalysisFollowsMovesUndoAndExit) {
  xboard_session_t session;
  session.send("new");
  session.send("post");
  session.send("analyze");
  ASSERT_TRUE(analysis_restarted(session));
  // The line goes out as text, never as a format.
  session.send("zz9 %n%s");
  EXPECT_TRUE(session.find_line("Illegal move: zz9 %n%s"));
  // A move is played in the analysed game, which is analysed anew.
  session.send("e2e4");
  ASSERT_TRUE(analysis_restarted(session));
  session.send("exit");
  std::vector<std::string> answer = protocol_lines(session.exchange({"e2e4"}));
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0], "Error (Illegal move or unknown command): e2e4");
  // "undo" takes it back.
  session.send("analyze");
  ASSERT_TRUE(analysis_restarted(session));
  session.send("undo");
  ASSERT_TRUE(analysis_restarted(session));
  session.send("exit");
  EXPECT_EQ(protocol_lines(session.exchange({"e2e4"})), std::vector<std::string>{});
}

// "exit" right behind a move reaches the loop between two analysis
// searches; it still only leaves the analysis.
TEST(Driver, ExitBehindAnAnalysisMoveLeavesTheAnalysis) {
  xboard_session_t session;
  session.send("new");
  session.send("post");
  session.send("analyze");
  ASSERT_TRUE(analysis_restarted(session));
  session.write_all("e2e4\nexit\n");
  EXPECT_EQ(protocol_lines(session.exchange({"e2e4"})),
            std::vector<std::string>{"Error (Illegal move or unknown command): e2e4"});
}

TEST(Driver, AnalysisTakesANewPositionFromSetboard) {
  xboard_session_t session;
  session.send("new");
  session.send("post");
  session.send("analyze");
  ASSERT_TRUE(analysis_restarted(session));
  session.send("setboard   k7/8/1K6/8/8/8/8/7R w - - 0 1");
  ASSERT_TRUE(analysis_restarted(session));
  session.send("exit");
  std::vector<std::string> lines = protocol_lines(session.exchange({"h1h8"}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "1-0 {White mates}");
}

// When the engine is to move in a finished game it reports the result and
// goes to force mode.
TEST(ResultLines, EngineOnMoveInAFinishedGameReportsIt) {
  xboard_session_t session;
  session.exchange({"new", "force", "setboard k6R/8/1K6/8/8/8/8/8 b - - 1 1"});
  EXPECT_EQ(protocol_lines(session.exchange({"go"})), std::vector<std::string>{"1-0 {White mates}"});
  EXPECT_EQ(protocol_lines(session.exchange({})), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------
// Waiting.

// Processor time the process has used, in clock ticks.
long cpu_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which ends with the last ")".
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; i++) {
    if (i == 14) user = std::stol(field);
    if (i == 15) system = std::stol(field);
  }
  return user + system;
}

// Ticks used during half a second in which the program has nothing to
// search.
long idle_ticks(xboard_session_t& session) {
  session.exchange({});
  const long before = cpu_ticks(session.pid());
  usleep(500000);
  return cpu_ticks(session.pid()) - before;
}

// An analysis of a finished game and pondering with nothing to ponder on
// wait for input without spinning (a spinning program uses the whole half
// second, 50 ticks).
TEST(Driver, WaitingForInputDoesNotSpin) {
  const long ticks_per_second = sysconf(_SC_CLK_TCK);
  {
    xboard_session_t session;
    session.exchange({"new", "force", "setboard k6R/8/1K6/8/8/8/8/8 b - - 1 1", "analyze"});
    EXPECT_LT(idle_ticks(session), ticks_per_second / 8);
  }
  {
    xboard_session_t session;
    session.exchange({"new", "hard", "force"});
    EXPECT_LT(idle_ticks(session), ticks_per_second / 8);
  }
}

}  // namespace
