// Scripted sessions in the three dialects of the UCI family: the
// handshakes, options, positions and the bad input a GUI may send.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "program_session.h"
#include "variants/variant_table.h"

namespace {

// The UCI_Variant option line with the default variant and the word
// between "option" and the name.
std::string variant_option(const char* name_word, const char* default_variant) {
  std::string line = std::string("option") + name_word + " UCI_Variant type combo default " +
                     default_variant + " var chess var chess960";
  for (int i = 1; i < variant_count; i++) line += std::string(" var ") + variant_table[i].name;
  return line;
}

// A session switched into a dialect, its handshake read.
struct dialect_session_t {
  program_session_t session{{}};
  std::vector<std::string> handshake;
  explicit dialect_session_t(const std::string& command, const std::string& ok) {
    session.send(command);
    session.read_until("#[");  // the banner, the board and the prompt
    handshake = session.read_until(ok);
  }
  // The answer of a search: the lines up to the one that begins with the
  // prefix; its last entry is that line ("" when none came in time).
  std::string answer(const std::string& go, const std::string& prefix = "bestmove",
                     int timeout_ms = 10000) {
    if (!go.empty()) session.send(go);
    std::vector<std::string> lines = session.read_until(prefix, timeout_ms);
    return lines.empty() ? "" : lines.back();
  }
  // The FEN of the position after the lines.
  std::string fen_after(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) session.send(line);
    session.send("fen");
    session.send("isready");
    std::vector<std::string> out = session.read_until("readyok");
    return out.size() >= 2 ? out[out.size() - 2] : "";
  }
};

TEST(dialect_session, handshakes_list_every_option) {
  const struct {
    const char *command, *ok, *name_word, *variant;
    std::vector<std::string> tail;
  } cases[] = {
      {"uci", "uciok", " name", "chess",
       {"option name UCI_Chess960 type check default false", "uciok"}},
      {"usi", "usiok", " name", "shogi", {"usiok"}},
      {"ucci", "ucciok", "", "xiangqi", {"option usemillisec type check default true", "ucciok"}},
  };
  for (const auto& c : cases) {
    dialect_session_t d(c.command, c.ok);
    std::vector<std::string> expected = {
        "id name Korvat II 705:706 (x86_64)",
        "id author Arnod Vostrand",
        std::string("option") + c.name_word + " Hash type spin default 48 min 1 max 4096",
        std::string("option") + c.name_word + " Ponder type check default true",
        variant_option(c.name_word, c.variant),
    };
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(d.handshake, expected) << c.command;
    d.session.send("isready");
    EXPECT_EQ(d.session.read_line(), "readyok") << c.command;
  }
}

TEST(dialect_session, options_are_taken_and_unknown_ones_refused) {
  dialect_session_t d("uci", "uciok");
  for (const char* line :
       {"setoption name Hash value 64", "setoption name Hash value 8", "setoption name Hash value",
        "setoption name Hash value 99999999999999999999999", "setoption name Hash value -5",
        "setoption name USI_Hash value 16", "setoption name Ponder value false",
        "setoption name UCI_Chess960 value true", "setoption name UCI_Chess960 value false"})
    d.session.send(line);
  d.session.send("isready");
  EXPECT_EQ(d.session.read_line(), "readyok");
  // Unknown and truncated options are lines no command takes.
  for (const char* line : {"setoption name NoSuchOption value 3", "setoption name", "setoption"}) {
    d.session.send(line);
    EXPECT_EQ(d.session.read_line(), std::string("Error (Illegal move or unknown command): ") + line);
  }

  // A variant change starts that variant; an unknown one keeps the game.
  EXPECT_EQ(d.fen_after({"setoption name UCI_Variant value capablanca", "position startpos"}),
            "rnabqkbcnr/pppppppppp/10/10/10/10/PPPPPPPPPP/RNABQKBCNR w KQkq - 0 1");
  EXPECT_EQ(d.fen_after({"setoption name UCI_Variant value nosuchvariant", "position startpos"}),
            "rnabqkbcnr/pppppppppp/10/10/10/10/PPPPPPPPPP/RNABQKBCNR w KQkq - 0 1");
}

TEST(dialect_session, uci_positions_with_moves) {
  dialect_session_t d("uci", "uciok");
  EXPECT_EQ(d.fen_after({"position startpos moves e2e4 e7e5 g1f3"}),
            "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
  EXPECT_EQ(d.fen_after({"position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1 moves e1g1 e8d8"}),
            "3k4/8/8/8/8/8/8/5RK1 w - - 2 2");
  // A FEN without its counters, followed by moves.
  EXPECT_EQ(d.fen_after({"position fen 4k3/8/8/8/8/8/8/4K2R w K - moves h1h8"}),
            "4k2R/8/8/8/8/8/8/4K3 b - - 1 1");
  // "startpos" after a "fen" starts from the variant's start position.
  EXPECT_EQ(d.fen_after({"position startpos"}),
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");

  // A long list: the knights walk out and back 100 times.
  std::string moves = "position startpos moves";
  for (int i = 0; i < 100; i++) moves += " g1f3 g8f6 f3g1 f6g8";
  EXPECT_EQ(d.fen_after({moves + " e2e4 e7e5"}),
            "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 202");

  // An illegal move ends the list: the moves before it stay played.
  EXPECT_EQ(d.fen_after({"position startpos moves e2e4 e7e5 e1e3 g1f3"}),
            "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
  // Truncated lines change nothing.
  EXPECT_EQ(d.fen_after({"position", "position   ", "position nonsense"}),
            "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
}

TEST(dialect_session, usi_positions_read_sfen_and_both_drop_forms) {
  dialect_session_t d("usi", "usiok");
  const char* start = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL";
  EXPECT_EQ(d.fen_after({std::string("position sfen ") + start + " b - 1"}),
            std::string(start) + "[-] w 0 1");
  EXPECT_EQ(d.fen_after({"position startpos moves 7g7f 3c3d 8h2b+ 3a2b B*4e"}),
            "lnsgkg1nl/1r5s1/pppppp1pp/6p2/5B3/2P6/PP1PPPPPP/7R1/LNSGKGSNL[b] b 0 3");
  EXPECT_EQ(d.fen_after({"position startpos moves 7g7f 3c3d 8h2b+ 3a2b B@4e"}),
            "lnsgkg1nl/1r5s1/pppppp1pp/6p2/5B3/2P6/PP1PPPPPP/7R1/LNSGKGSNL[b] b 0 3");
  EXPECT_EQ(d.fen_after({std::string("position sfen ") + start + " w 2P 4 moves 3c3d"}),
            "lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL[PP] w 0 3");
  // A hand the board cannot hold is refused; the position stays.
  EXPECT_EQ(d.fen_after({std::string("position sfen ") + start + " b 99999999999P 1"}),
            "lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL[PP] w 0 3");
  d.session.send("go mate 3");
  EXPECT_EQ(d.session.read_line(), "checkmate notimplemented");
}

TEST(dialect_session, ucci_positions_number_ranks_from_zero) {
  dialect_session_t d("ucci", "ucciok");
  // The central cannon opening as UCCI GUIs send it, on a FEN in their
  // letters (N horse, B elephant).
  EXPECT_EQ(d.fen_after({"position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR "
                         "w - - 0 1 moves h2e2 h9g7"}),
            "rheakae1r/9/1c4hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR w 2 2");
  EXPECT_EQ(d.fen_after({"position startpos moves b0c2"}),
            "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1CH4C1/9/R1EAKAEHR b 1 1");
}

const std::regex uci_answer(R"(bestmove [a-h][1-8][a-h][1-8][qrbn]?( ponder [a-h][1-8][a-h][1-8][qrbn]?)?)");

TEST(dialect_session, uci_go_in_all_its_forms) {
  dialect_session_t d("uci", "uciok");
  d.session.send("setoption name Hash value 8");
  d.session.send("position startpos moves e2e4 e7e5");
  for (const char* go : {"go movetime 200", "go wtime 3000 btime 3000 winc 50 binc 50",
                         "go wtime 2000 btime 2000 movestogo 20", "go depth 3"}) {
    d.session.send("position startpos moves e2e4 e7e5");
    const std::string answer = d.answer(go);
    EXPECT_TRUE(std::regex_match(answer, uci_answer)) << go << ": " << answer;
  }
  // The info lines before a depth-limited answer end with their line.
  d.session.send("position startpos");
  d.session.send("go depth 2");
  const std::vector<std::string> lines = d.session.read_until("bestmove");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[lines.size() - 2],
                               std::regex(R"(info depth 2 score cp -?\d+ nodes \d+ time \d+ hashfull \d+ pv( [a-h][1-8][a-h][1-8])+)")))
      << lines[lines.size() - 2];

  // A mate in two is found.
  d.session.send("position fen 7k/8/6K1/8/8/8/8/6Q1 w - - 0 1");
  EXPECT_TRUE(std::regex_match(d.answer("go mate 2"), uci_answer));
  // Castling is the king's own move unless Chess960 is asked for.
  d.session.send("position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1 moves e1g1 e8d8 g1h1 d8e8 h1g1 e8d8");
  d.session.send("setoption name UCI_Chess960 value false");
  d.session.send("position fen r3k3/8/8/8/8/8/8/4K2R b Kq - 0 1 moves a8a1");
  EXPECT_TRUE(std::regex_match(d.answer("go depth 4"), uci_answer));
}

TEST(dialect_session, every_go_can_be_stopped) {
  dialect_session_t d("uci", "uciok");
  for (const char* go : {"go infinite", "go ponder wtime 100000 btime 100000", "go depth 60",
                         "go mate 30"}) {
    d.session.send("position startpos moves e2e4");
    d.session.send(go);
    if (std::string(go) != "go depth 60" && std::string(go) != "go mate 30") {
      EXPECT_EQ(d.session.drain(300).find("bestmove"), std::string::npos) << go;
    }
    EXPECT_EQ(d.answer("isready", "readyok"), "readyok") << go;
    const std::string answer = d.answer("stop", "bestmove", 3000);
    EXPECT_TRUE(std::regex_match(answer, uci_answer)) << go << ": " << answer;
  }
  // "ponderhit" turns the ponder search into a timed one that answers.
  d.session.send("position startpos moves e2e4");
  d.session.send("go ponder wtime 1000 btime 1000");
  EXPECT_EQ(d.session.drain(300).find("bestmove"), std::string::npos);
  EXPECT_TRUE(std::regex_match(d.answer("ponderhit", "bestmove", 3000), uci_answer));
  // "quit" ends the program in the middle of a search.
  d.session.send("go infinite");
  d.session.send("quit");
  EXPECT_TRUE(d.session.wait_for_exit(3000));
  EXPECT_EQ(d.session.exit_status(), 0);
}

// When the input ends under a search that waits for "stop" (ponder,
// infinite, or a depth it would not reach for hours) the search stops,
// answers and the program ends, instead of waiting on a closed input.
TEST(dialect_session, the_end_of_input_stops_every_go) {
  for (const char* go : {"go infinite", "go ponder wtime 100000 btime 100000", "go depth 60"}) {
    dialect_session_t d("uci", "uciok");
    d.session.send("position startpos moves e2e4");
    d.session.send(go);
    d.session.close_input();
    const std::string answer = d.answer("", "bestmove", 3000);
    EXPECT_TRUE(std::regex_match(answer, uci_answer)) << go << ": " << answer;
    EXPECT_TRUE(d.session.wait_for_exit(3000)) << go;
  }
}

TEST(dialect_session, a_go_on_a_finished_game_still_answers) {
  const struct {
    const char *dialect, *ok, *position, *expected;
  } cases[] = {
      {"uci", "uciok", "position fen 4k3/4Q3/4K3/8/8/8/8/8 b - - 0 1", "bestmove (none)"},
      {"uci", "uciok", "position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "bestmove (none)"},
      {"ucci", "ucciok", "position fen 3k5/4R4/4R4/9/9/9/9/9/9/4K4 b - - 0 1", "nobestmove"},
      {"usi", "usiok", "position sfen 4k4/4G4/4G4/9/9/9/9/9/4K4 w - 1", "bestmove resign"},
  };
  for (const auto& c : cases) {
    dialect_session_t d(c.dialect, c.ok);
    d.session.send(c.position);
    const std::string prefix = c.expected[0] == 'n' ? "nobestmove" : "bestmove";
    EXPECT_EQ(d.answer("go depth 5", prefix), c.expected) << c.position;
  }
  // In USI a game the rules give to the side to move is won, not resigned:
  // in shatranj a bare king loses.
  dialect_session_t usi("usi", "usiok");
  usi.session.send("setoption name UCI_Variant value shatranj");
  usi.session.send("position fen k7/8/8/8/8/8/8/KR6 w - - 0 1");
  EXPECT_EQ(usi.answer("go depth 3"), "bestmove win");
  usi.session.send("position fen k7/8/8/8/8/8/8/KR6 b - - 0 1");
  EXPECT_EQ(usi.answer("go depth 3"), "bestmove resign");

  // A draw that could be claimed still has a move to play.
  dialect_session_t d("uci", "uciok");
  d.session.send("position fen 7k/8/6KQ/8/8/8/8/8 w - - 100 80");
  EXPECT_TRUE(std::regex_match(d.answer("go depth 3"), uci_answer));
}

TEST(dialect_session, usi_and_ucci_go) {
  dialect_session_t usi("usi", "usiok");
  usi.session.send("usinewgame");
  usi.session.send("setoption name USI_Ponder value true");
  usi.session.send("position startpos moves 7g7f 3c3d");
  const std::regex usi_answer(R"(bestmove ([1-9][a-i][1-9][a-i]\+?|[PLNSGBR]\*[1-9][a-i])( ponder \S+)?)");
  for (const char* go : {"go btime 1000 wtime 1000 byoyomi 200", "go btime 60000 wtime 60000 byoyomi 200",
                         "go btime 300 wtime 300 binc 100 winc 100", "go btime 500 wtime 500 byoyomi 0"}) {
    usi.session.send("position startpos moves 7g7f 3c3d");
    const std::string answer = usi.answer(go);
    EXPECT_TRUE(std::regex_match(answer, usi_answer)) << go << ": " << answer;
  }
  // A drop that mates, written with "*".
  usi.session.send("position sfen 4k4/9/4G4/9/9/9/9/9/4K4 b G 1");
  EXPECT_EQ(usi.answer("go btime 1000 wtime 1000 byoyomi 300").substr(0, 13), "bestmove G*5b");

  dialect_session_t ucci("ucci", "ucciok");
  ucci.session.send("uccinewgame");
  const std::regex ucci_answer(R"(bestmove [a-i]\d[a-i]\d( ponder [a-i]\d[a-i]\d)?)");
  ucci.session.send("position startpos");
  EXPECT_TRUE(std::regex_match(ucci.answer("go time 1 increment 0"), ucci_answer));
  ucci.session.send("setoption usemillisec true");
  ucci.session.send("position startpos moves h2e2");
  EXPECT_TRUE(std::regex_match(ucci.answer("go time 300 increment 10 opptime 300"), ucci_answer));
  ucci.session.send("setoption usemillisec false");
  ucci.session.send("position startpos moves h2e2");
  EXPECT_TRUE(std::regex_match(ucci.answer("go depth 2"), ucci_answer));
  // UCCI GUIs wait for "bye".
  ucci.session.send("quit");
  EXPECT_EQ(ucci.session.read_line(), "bye");
  EXPECT_TRUE(ucci.session.wait_for_exit(2000));
}

TEST(dialect_session, bad_input_in_usi_and_ucci) {
  dialect_session_t usi("usi", "usiok");
  const std::string start = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL";
  // The position up to the word that failed stays.
  EXPECT_EQ(usi.fen_after({"position startpos moves 7g7f 9z9z 3c3d"}),
            "lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL[-] b 0 1");
  EXPECT_EQ(usi.fen_after({"position sfen", "position sfen   ", "position", "setoption name",
                           "setoption name USI_Hash value", "setoption name USI_Hash value huge"}),
            "lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL[-] b 0 1");
  // A board field alone sets the board with the side that moves first.
  EXPECT_EQ(usi.fen_after({"position sfen " + start}), start + "[-] w 0 1");

  dialect_session_t ucci("ucci", "ucciok");
  EXPECT_EQ(ucci.fen_after({"position startpos moves h2e2 h7e7 b0c2 zz e0e1"}),
            "rheakaehr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/1CH1C4/9/R1EAKAEHR b 3 2");
  EXPECT_EQ(ucci.fen_after({"position fen", "position fen   ", "setoption Hash", "setoption Hash x",
                            "setoption UCI_Variant"}),
            "rheakaehr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/1CH1C4/9/R1EAKAEHR b 3 2");
  // UCCI options carry their value without the word "value".
  EXPECT_EQ(ucci.fen_after({"setoption Hash 16", "setoption UCI_Variant chess", "position startpos"}),
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

TEST(dialect_session, a_test_search_stops_on_input_and_the_line_is_kept) {
  program_session_t session{std::vector<std::string>{}};
  session.send("test fine70");
  session.read_until("  3. ");
  // The line that stopped the search is the next command: it is answered
  // long before the test's time is up.
  session.send("fen");
  bool answered = false;
  while (std::optional<std::string> line = session.read_line(3000))
    if (line->find("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1") != std::string::npos) {
      answered = true;
      break;
    }
  EXPECT_TRUE(answered);
}

TEST(dialect_session, suites_and_benchmarks_stop_on_input) {
  program_session_t session{std::vector<std::string>{}};
  session.send("test wac");
  usleep(300000);
  session.send("stop");
  const std::optional<std::string> score = session.find_line("Score: ", 3000);
  ASSERT_TRUE(score.has_value());
  // The first position, stopped or not, is the last.
  EXPECT_TRUE(std::regex_match(*score, std::regex(R"(Score: (0|10) / 3000 \((0|1)/300 correct\))")))
      << *score;
  session.send("test benchmark 40");
  usleep(300000);
  session.send("?");
  std::vector<std::string> lines = session.read_until("Elapsed time", 5000);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("Elapsed time", 0), 0u);
}

TEST(dialect_session, leaving_a_dialect_returns_to_the_console) {
  dialect_session_t d("uci", "uciok");
  d.session.send("uci off");
  d.session.send("isready");
  EXPECT_EQ(d.session.find_line("Error"), "Error (Illegal move or unknown command): isready");
}

}  // namespace
