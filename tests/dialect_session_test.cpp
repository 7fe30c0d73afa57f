// Scripted sessions in the three dialects of the UCI family: the
// handshakes, options, positions and the bad input a GUI may send.

#include <gtest/gtest.h>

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

TEST(dialect_session, leaving_a_dialect_returns_to_the_console) {
  dialect_session_t d("uci", "uciok");
  d.session.send("uci off");
  d.session.send("isready");
  EXPECT_EQ(d.session.find_line("Error"), "Error (Illegal move or unknown command): isready");
}

}  // namespace
