// The information, listing and test commands, called as the command chain
// calls them, with their output captured.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "captured_stdout.h"
#include "front_end/command_chain.h"
#include "front_end/help_table.h"
#include "front_end/info_commands.h"
#include "front_end/interface_state.h"
#include "front_end/self_tests.h"
#include "game/squares.h"
#include "game/game.h"
#include "small_hash.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

namespace {

// Runs command lines against a live game and compares what they print, mostly as exact text.
// Google Test builds a new fixture for each test, so settings and position start afresh, but
// within one test they carry over: each run sees the position left by the lines, moves and start
// calls before it. A start call swaps the game for one of another variant or position.
class info_commands_test : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before SetUp creates a game and is destroyed only after
  // TearDown has deleted it.
  small_hash_t hash;
  interface_state_t state;
  game_t* game = nullptr;

  void SetUp() override { start("chess", nullptr); }
  void TearDown() override { delete game; }

  // Replaces the game, so pointers into the old one end here. A null fen keeps the variant's
  // initial position. It returns void because ASSERT_NE can only be used in such a function.
  void start(const char* variant, const char* fen) {
    delete game;
    game = create_variant_game(variant);
    ASSERT_NE(game, nullptr);
    game->start_new_game();
    if (fen) game->setup_from_fen(fen, false);
  }

  // The output of the command of the chain that takes the line.
  std::string run(const std::string& line) {
    return captured_stdout([&] { run_command(state, game, line); });
  }
};

// The help text of a topic.
std::string help_text(const char* topic) {
  // The table ends at the entry with a null topic. The topic asked for must have a text, since a
  // std::string cannot be built from a null pointer.
  for (int i = 0; help_topics[i].topic; i++)
    if (std::string(help_topics[i].topic) == topic) return help_topics[i].text;
  return "";
}

// Takes the place of the game's error_output, hence the variable arguments; it drops the message.
void silent(const char*, ...) {}

// Counts line ends, so a last line without a newline is not counted.
int count_lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

TEST_F(info_commands_test, help_entries_and_topic_list) {
  const std::string topics = run("help nosuchtopic");
  // With position 0, rfind can match only at the very start, so a result of 0 means "begins with".
  // The other tests use the same idiom.
  ASSERT_EQ(topics.rfind("Help topics: \nall, analyse, bench, board, book, fen,", 0), 0u) << topics;
  EXPECT_NE(topics.find(", usi, variant, variants, xboard, MOVE\n"), std::string::npos);

  // Plain help prints the entry of help itself, followed by the same list an unknown topic gets.
  EXPECT_EQ(run("help"), std::string("help [topic]\n") + help_text("help") + "\n" + topics);
  EXPECT_EQ(run("help   xboard"),
            "xboard [on|off]\n"
            "  Switch to xboard mode: prompt off, don't display board, don't print SAN\n"
            "  moves, don't trap interrupts (ctrl-C).\n"
            "  'xboard' is equivalent to 'xboard on'\n\n");
  EXPECT_EQ(run("help fen"), std::string("fen\n") + "  Print the position as a FEN.\n\n");
  EXPECT_EQ(run("help skill"), std::string("skill level\n") + help_text("skill") +
                                   "\n  Skill levels:\n   Clueless\n   Random\n   Static\n   Normal\n");

  // Every entry with a text, in table order, and nothing for "all".
  const std::string all = run("help all");
  EXPECT_EQ(all.rfind("analyse, analyze\n", 0), 0u);
  int entries = 0;
  for (int i = 0; help_topics[i].topic; i++) {
    if (!help_topics[i].text) continue;
    entries++;
    // An entry without a usage line is printed under its bare topic name.
    const char* usage = help_topics[i].usage ? help_topics[i].usage : help_topics[i].topic;
    EXPECT_NE(all.find(std::string(usage) + "\n" + help_topics[i].text + "\n"), std::string::npos)
        << usage;
  }
  // Exactly one entry may lack a text; a second one would make this count fall short.
  EXPECT_EQ(entries, help_topic_count - 1);
}

TEST_F(info_commands_test, variant_list_aligns_names_and_shows_holdings) {
  const std::string list = run("variants");
  // The quoted name is padded to 15 characters plus a space: 'chess' takes 7 and gets 9 blanks,
  // 'greatshatranj' takes all 15 and gets one.
  EXPECT_EQ(list.rfind("Known variants:\n 'chess'         (8x8)\n", 0), 0u) << list;
  EXPECT_NE(list.find("\n 'crazyhouse'    (8x8+6)\n"), std::string::npos) << list;
  EXPECT_NE(list.find("\n 'greatshatranj' (10x8)\n"), std::string::npos) << list;
  EXPECT_EQ(count_lines(list), 1 + variant_count);
  EXPECT_EQ(run("variant"), list);
}

TEST_F(info_commands_test, load_lists_the_file_variants_and_unload_drops_them) {
  const std::string path = std::string(KORVAT_SOURCE_DIR) + "/data/variants.txt";
  // The extra blanks around the path must be dropped, or the file would not be found under its
  // name.
  const std::string loaded = run("load  " + path + "  ");
  EXPECT_EQ(loaded.rfind("Loaded 'crossroads_chess' (8x8)\n", 0), 0u) << loaded;
  // This number depends on the contents of data/variants.txt and has to follow them.
  EXPECT_EQ(count_lines(loaded), 8);
  // Loading again lists them once.
  EXPECT_EQ(run("load " + path), loaded);
  const std::string list = run("variants");
  EXPECT_NE(list.find(" 'crossroads_chess' (8x8)\t[" + path + "]\n"), std::string::npos) << list;
  run("unload " + path);
  // user_variants lives outside the fixture, so without the unload the file's variants would still
  // be there for later tests in the same process.
  EXPECT_EQ(user_variants.count, 0);
}

TEST_F(info_commands_test, perft_prints_one_timed_line_per_depth) {
  const std::regex line(R"( ?\d \s*\d+\s+\d+\.\d\d\s+\d+\.\d\dnps)");
  const std::string out = run("perft 3");
  ASSERT_EQ(count_lines(out), 3) << out;
  std::smatch m;
  EXPECT_TRUE(std::regex_search(out, m, std::regex(R"(^ 1         20 )"))) << out;
  EXPECT_NE(out.find("\n 2        400 "), std::string::npos) << out;
  EXPECT_NE(out.find("\n 3       8902 "), std::string::npos) << out;
  // The first 17 characters end just after "0.", leaving out the digits of the time that vary from
  // run to run.
  EXPECT_EQ(run("lperft 2").substr(0, 17), " 1         20  0.");

  // With a print depth, each root move's count and the running total.
  const std::string divide = run("perft 1 1");
  // 20 root moves and the closing line for depth 1 make 21.
  EXPECT_EQ(count_lines(divide), 21) << divide;
  EXPECT_NE(divide.find("  Nb1-a3          1          1\n"), std::string::npos) << divide;
  EXPECT_NE(divide.find("         1         20\n 1         20 "), std::string::npos) << divide;
  EXPECT_EQ(run("perft 0"), "");
  EXPECT_EQ(run("perft -4"), "");
}

TEST_F(info_commands_test, settings_of_a_fresh_program) {
  EXPECT_EQ(run("settings"),
            "Xboard mode     : off\n"
            "UCI mode        : off\n"
            "UCI dialect     : c\n"
            "UCI timeunit    : 1ms\n"
            "\n"
            "Prompt          : on\n"
            "Board           : on\n"
            "SAN notation    : on\n"
            "Trap SIGINT     : on\n"
            "\n"
            "Time control    : 40 moves in 60s + 0ms\n"
            "Time per move   : 0s\n"
            "Max depth       : 60\n"
            "Max nodes       : 0\n"
            "MultiPV         : 1\n");
}

TEST_F(info_commands_test, move_listings) {
  EXPECT_EQ(run("fen"), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n");
  const std::string moves = run("moves");
  EXPECT_EQ(moves.rfind("20 moves\n", 0), 0u) << moves;
  EXPECT_EQ(count_lines(moves), 2);
  EXPECT_NE(moves.find("Ng1-f3 "), std::string::npos) << moves;

  // In check: three legal moves among the pseudo-legal ones.
  start("chess", "4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1");
  // The rook on e2 covers d2 and f2 and is unprotected, so the king may step to d1 or f1 or
  // capture it. Castling is out while in check.
  EXPECT_EQ(run("moves"), "3 moves\nKe1-d1 Ke1-f1 Ke1xe2 \n");
  EXPECT_EQ(run("longmoves"),
            "3 moves\n"
            "  1/  3 Ke1-d1     Kd1        e1d1       e1d1      \n"
            "  2/  3 Ke1-f1     Kf1        e1f1       e1f1      \n"
            "  3/  3 Ke1xe2     Kxe2       e1e2       e1e2      \n"
            "\n");

  // A pinned bishop: its moves are pseudo-legal only.
  start("chess", "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1");
  // Nine bishop moves and four king moves. Any bishop move opens the e-file to the rook on e7, so
  // only the king's four remain legal below.
  EXPECT_EQ(run("pseudomoves").rfind("13 moves\n", 0), 0u);
  EXPECT_EQ(run("moves").rfind("4 moves\n", 0), 0u);

  start("chess", nullptr);
  for (const char* move : {"e2e4", "e7e5", "g1f3"})
    game->make_move(game->move_string_to_move(move, nullptr));
  EXPECT_EQ(run("history"), "1. e4 e5 2. Nf3 \n");
  // Listing the history must leave the game at its last move.
  EXPECT_EQ(game->get_moves_played(), 3);
}

TEST_F(info_commands_test, san_query) {
  EXPECT_EQ(run("san g1f3"), "Nf3\n");
  EXPECT_EQ(run("san nonsense"), "nonsense\n");
  EXPECT_EQ(run("san "), "");
  start("chess", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
  EXPECT_EQ(run("san a1a8"), "Ra8+\n");
  EXPECT_EQ(run("san e1g1"), "O-O\n");
  // Castling is understood both as the king's two-square step and as the king moving onto its own
  // rook.
  EXPECT_EQ(run("san e1h1"), "O-O\n");
  // Asking for the notation of a move must not play it.
  EXPECT_EQ(std::string(game->make_fen_string(nullptr)), "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
}

TEST_F(info_commands_test, square_queries_refuse_squares_off_the_board) {
  const std::string attacks = run("show attacks g1");
  // Rows run from rank 8 down to rank 1. The knight on g1 reaches f3 and h3 in the sixth row and
  // e2 in the seventh, marked although its own pawn stands there.
  EXPECT_EQ(attacks,
            "........\n........\n........\n........\n........\n.....1.1\n....1...\n........\n");
  EXPECT_EQ(count_lines(run("show attackers f3")), 8);
  // File or rank off the board, rank zero, a missing rank or file, a rank too large for an int,
  // and a capital letter.
  for (const char* square : {"i1", "a9", "a0", "e", "7", "e99999999999999999999", "E2"})
    EXPECT_EQ(run(std::string("show attacks ") + square),
              std::string("Error (no such square): ") + square + "\n");
  EXPECT_EQ(run("show attackers z1"), "Error (no such square): z1\n");
}

TEST_F(info_commands_test, test_commands_answer_or_say_what_is_wrong) {
  EXPECT_EQ(run("test see"), "Error (no move given): test see\n");
  EXPECT_EQ(run("test see   "), "Error (no move given): test see   \n");
  EXPECT_EQ(run("test see e2e5"), "Error (illegal move): e2e5\n");
  const std::string chase = run("test chase");
  // Any of the four answers passes; the test fixes the wording, not the verdict.
  EXPECT_TRUE(chase == "No chase\n" || chase == "Legal chase (draw)\n" ||
              chase == "Illegal chase (lose)\n" || chase == "Illegal chase (win)\n")
      << chase;
  EXPECT_EQ(run("test smp"), "");
  EXPECT_EQ(run("test nothing"), "Unknown test:  nothing\n");
}

TEST_F(info_commands_test, position_files_of_any_size) {
  const std::string path = std::string(testing::TempDir()) + "/korvat-position.epd";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // command reads it. The operations after the fourth field and the second line must not disturb
  // the position, and the counters come out as 0 1.
  std::ofstream(path) << "4k3/8/8/8/8/8/8/4K2R w K - bm O-O; id \"castle\";\nsecond line\n";
  run("readepd " + path);
  EXPECT_EQ(std::string(game->make_fen_string(nullptr)), "4k3/8/8/8/8/8/8/4K2R w K - 0 1");

  // A first line of a megabyte is read whole; the reader refuses it.
  game->error_output = silent;
  game->xboard_output = nullptr;
  std::ofstream(path) << std::string(1 << 20, 'p') << "\n";
  run("readfen " + path);
  // A refused line leaves the position from the earlier file in place.
  EXPECT_EQ(std::string(game->make_fen_string(nullptr)), "4k3/8/8/8/8/8/8/4K2R w K - 0 1");

  EXPECT_EQ(run("readfen /no/such/file.fen"), "Can't open file: /no/such/file.fen\n");
  std::remove(path.c_str());
}

TEST_F(info_commands_test, descriptions_and_evaluation_output) {
  for (const char* line : {"rules", "wikirules", "pieceinfo", "pieces", "pst", "bitboards", "board",
                           "show eval parameters"})
    EXPECT_FALSE(run(line).empty()) << line;
  const std::string eval = run("eval");
  EXPECT_NE(eval.find("Static evaluation: "), std::string::npos) << eval;
  EXPECT_TRUE(std::regex_search(run("test static_qs"), std::regex(R"(^-?\d+\n$)")));
  EXPECT_EQ(run("lep /no/such/parameter/file"), "");
}

TEST_F(info_commands_test, benchmark_and_ebf) {
  const std::string bench = run("test benchmark 1");
  // Node counts and times vary, so only the shape is matched: sixteen dots, then the three result
  // lines.
  EXPECT_TRUE(std::regex_search(bench, std::regex(R"(^\.{16}\n\d+ nodes searched\nElapsed time \d+ ms\n.* nodes / s\n$)")))
      << bench;
  const std::string ebf = run("test ebf 1");
  EXPECT_EQ(ebf.rfind("Benchmark 1\n", 0), 0u) << ebf;
  EXPECT_NE(ebf.find("Benchmark 2\n"), std::string::npos) << ebf;
  EXPECT_TRUE(std::regex_search(ebf, std::regex(R"(\nEBF = \d+\.\d{3}\n$)"))) << ebf;
}

TEST_F(info_commands_test, tests_give_the_game_in_use_its_board_tables_back) {
  start("xiangqi", nullptr);
  // Xiangqi has 9 files and 10 ranks, so 89 is its last square. The name is copied, as creating
  // other games rewrites the shared table.
  const std::string corner = square_names[89];
  const std::string attacks = run("show attacks a10");
  {
    // The guard's scope ends before the checks, so its destructor has put the tables back by then.
    // The two games are created only to change the tables and are deleted at once.
    board_tables_guard_t guard;
    delete create_variant_game("chess");
    delete create_variant_game("grand");
  }
  EXPECT_EQ(square_names[89], corner);
  EXPECT_EQ(name_files, 9);
  EXPECT_EQ(run("show attacks a10"), attacks);
  // 20 characters are two rows of nine with their newlines: the rook on a10 reaches b10 and a9.
  EXPECT_EQ(attacks.substr(0, 20), ".1.......\n1........\n");
}

}  // namespace
