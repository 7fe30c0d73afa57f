// Scripted sessions with the real program: start-up and command line, the
// configuration file, the log, the prompt, variant selection, the game
// commands and bad input. Each test feeds whole lines and checks the exact
// lines that come back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_session.h"

namespace {

const std::string banner =
    "Korvat II version 705:706 (x86_64)\n"
    "Type 'help' for a list of commands and help topics\n";

std::string read_file(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void write_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A temporary folder that exists before a session starts (for files the
// program reads at start-up), removed afterwards.
class scratch_folder_t {
 public:
  scratch_folder_t() {
    char name[] = "/tmp/korvat-scratch-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~scratch_folder_t() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(path_, error);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // A session whose configuration folder is this one.
  program_session_t::environment_t as_config() const { return {{"XDG_CONFIG_HOME", path_}}; }

 private:
  std::string path_;
};

// Feeds the lines, ends the input and returns everything the program wrote
// until it ended.
std::string run_script(program_session_t& session, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) session.send(line);
  session.close_input();
  // Output ends when the program does.
  std::string output = session.drain(10000);
  session.wait_for_exit(5000);
  return output;
}

std::string run_script(const std::vector<std::string>& args, const std::vector<std::string>& lines) {
  program_session_t session(args);
  return run_script(session, lines);
}

// The interactive prompt without a board diagram: "board off" first, and
// the one diagram drawn before it is read left out of the output.
std::vector<std::string> console(std::vector<std::string> lines) {
  lines.insert(lines.begin(), "board off");
  return lines;
}

std::string console_output(const std::vector<std::string>& args, const std::vector<std::string>& lines) {
  std::string output = run_script(args, console(lines));
  size_t prompt = output.find("#[");
  size_t board = output.find(" 8");
  if (board != std::string::npos && prompt != std::string::npos && board < prompt)
    output.erase(board, prompt - board);
  return output;
}

// The output without the "piece" lines that describe a variant's pieces.
std::string without_piece_lines(const std::string& text) {
  std::string result;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.compare(0, 6, "piece ") != 0) result += line + "\n";
  if (!text.empty() && text.back() != '\n' && !result.empty()) result.pop_back();
  return result;
}

// ---------------------------------------------------------------------------
// Start-up and command line.

TEST(StartUp, BannerAndPromptAtTheTerminal) {
  EXPECT_EQ(console_output({"-no_user_variants"}, {}), banner + "#[Chess] 0w>#[Chess] 0w>\n");
}

TEST(StartUp, PipeBuildAnnouncesItsOwnVersion) {
  program_session_t session({"-xboard"}, "korvatii-pipe");
  EXPECT_EQ(run_script(session, {}),
            "Korvat II version 706M (x86_64)\n"
            "Type 'help' for a list of commands and help topics\n\n");
}

TEST(StartUp, XboardOptionSwitchesPromptAndBoardOff) {
  EXPECT_EQ(run_script({"-xboard"}, {"ping 7"}), banner + "\npong 7\n");
}

TEST(StartUp, VariantOption) {
  EXPECT_EQ(console_output({"-variant", "capablanca"}, {}),
            banner + "#[Capablanca chess] 0w>#[Capablanca chess] 0w>\n");
  // xboard forgets the name: the GUI selects the variant.
  EXPECT_EQ(run_script({"-variant", "capablanca", "-xboard"}, {"variant"}).find("Capablanca"),
            std::string::npos);
  EXPECT_EQ(run_script({"-variant", "nosuch", "-xboard"}, {}), banner + "\n");
  EXPECT_EQ(console_output({"-variant", "nosuch"}, {}),
            banner + "Failed to start variant 'nosuch', defaulting to 'normal'\n#[Chess] 0w>#[Chess] 0w>\n");
}

TEST(StartUp, BookAndEvalOptionsNameTheirFiles) {
  EXPECT_EQ(run_script({"-book", "my.bin", "-xboard"}, {}), "Using opening book my.bin\n" + banner + "\n");
  EXPECT_EQ(run_script({"-eval", "my.par", "-xboard"}, {}), "Using eval parameters from my.par\n" + banner + "\n");
}

// Command-line errors: a message on standard error, a failure status, and
// no banner.
TEST(StartUp, BadOptionsEndTheProgramWithAnError) {
  struct bad_option_t {
    std::vector<std::string> args;
    const char* message;
  };
  const bad_option_t cases[] = {
      {{"-foo"}, "Unknown option: -foo\n"},
      {{"-xboard", "--xboard"}, "Unknown option: --xboard\n"},
      {{"-evaluation"}, "Unknown option: -evaluation\n"},
      {{"-book"}, "error: no book specified\n"},
      {{"-eval"}, "error: no evaluation parameter file specified\n"},
  };
  for (const bad_option_t& row : cases) {
    program_session_t session(row.args);
    EXPECT_EQ(run_script(session, {}), "") << row.args.back();
    EXPECT_EQ(session.exit_status(), 1) << row.args.back();
    EXPECT_EQ(session.error_text(), row.message);
  }
}

// An argument that holds an option's text is a variants file all the same.
TEST(StartUp, OtherArgumentsAreVariantsFiles) {
  scratch_folder_t folder;
  std::filesystem::copy_file(std::string(KORVAT_SOURCE_DIR) + "/data/variants.txt",
                             folder.file("chess-variants.txt"));
  program_session_t session({"-xboard", folder.file("chess-variants.txt"), "-no_user_variants"});
  EXPECT_EQ(without_piece_lines(run_script(session, {"variant crossroads_chess"})), banner + "\n# New game 'Crossroads Chess'\n"
                             "setup (PNBRQKpnbrqk) 8x8+0_normal "
                             "r3k2r/pp1nqppp/2pbpn2/3p4/3P1B2/2NBPN2/PPPQ1PPP/R3K2R w KQkq - 0 1\n");
}

TEST(StartUp, UciOptionsStartWithoutPromptOrBoard) {
  for (const char* option : {"-uci", "-usi", "-ucci"}) {
    program_session_t session({option});
    // UCCI answers "quit" with "bye".
    EXPECT_EQ(run_script(session, {"quit"}), banner + (option == std::string("-ucci") ? "bye\n" : ""))
        << option;
    EXPECT_EQ(session.exit_status(), 0);
  }
  // A later option replaces an earlier one.
  EXPECT_EQ(run_script({"-uci", "-xboard"}, {"ping 1"}), banner + "\npong 1\n");
}

// -normal names what "normal" stands for, the variant of xboard's "new".
TEST(StartUp, NormalOption) {
  EXPECT_EQ(without_piece_lines(run_script({"-xboard", "-normal", "capablanca"}, {"new"})),
            banner + "\n# New game 'Capablanca chess'\n");
}

TEST(StartUp, QuitAndEndOfInputEndNormally) {
  for (const char* quit : {"quit", "exit", "bye"}) {
    program_session_t session({"-xboard"});
    EXPECT_EQ(run_script(session, {quit, "ping 1"}), banner + "\n") << quit;
    EXPECT_EQ(session.exit_status(), 0);
  }
}

// ---------------------------------------------------------------------------
// The log.

TEST(Log, InputOutputGamesAndIllegalMoves) {
  program_session_t session({"-xboard", "-newlog", "game.log"});
  run_script(session, {"new", "ping 1", "", "e2e5"});
  EXPECT_EQ(read_file(session.folder() + "/game.log"),
            "Cannot read config file '" + session.folder() + "/korvatii.ini'\n"
            "> \n"
            "< new\n"
            "> # New game 'Chess'\n"
            "# game 1\n"
            "< ping 1\n"
            "> pong 1\n"
            "< \n"
            "< e2e5\n"
            "Report illegal move e2e5 in position:\n"
            "> Error (Illegal move or unknown command): e2e5\n"
            "In position 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'\n");
}

TEST(Log, LogAppendsAndNewlogEmpties) {
  scratch_folder_t folder;
  const std::string log = folder.file("korvat.log");
  write_file(log, "old\n");
  program_session_t appending({"-xboard", "-log", log, "-log", folder.file("other.log")});
  run_script(appending, {"ping 2"});
  const std::string cannot_read = "Cannot read config file '" + appending.folder() + "/korvatii.ini'\n";
  EXPECT_EQ(read_file(log), "old\n" + cannot_read + "> \n< ping 2\n> pong 2\n");
  // A second -log changes nothing, but its file argument is consumed.
  EXPECT_FALSE(std::filesystem::exists(folder.file("other.log")));

  program_session_t emptying({"-newlog", log, "-xboard"});
  run_script(emptying, {"ping 3"});
  EXPECT_EQ(read_file(log), "Cannot read config file '" + emptying.folder() + "/korvatii.ini'\n"
                            "> \n< ping 3\n> pong 3\n");

  // Without a file name the log is korvat.log in the working folder.
  program_session_t plain({"-xboard", "-log"});
  run_script(plain, {"ping 4"});
  EXPECT_NE(read_file(plain.folder() + "/korvat.log").find("< ping 4\n"), std::string::npos);

  // -newlog takes no option for its file: the option after it is read.
  program_session_t before_option({"-newlog", "-xboard"});
  EXPECT_EQ(run_script(before_option, {"ping 5"}), banner + "\npong 5\n");
  EXPECT_NE(read_file(before_option.folder() + "/korvat.log").find("< ping 5\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The configuration file.

TEST(ConfigFile, OnlyAlwaysWrittenKeysAtDefaults) {
  program_session_t session({"-xboard"});
  run_script(session, {"quit"});
  EXPECT_EQ(read_file(session.folder() + "/korvatii.ini"),
            "multipv = 1\ndraw_count = 0\ndraw_threshold = 0\nresign_count = 0\n"
            "resign_threshold = -500\nrandom_ply_count = 10\nrandom_amplitude = 20\n");
}

TEST(ConfigFile, EveryKeyReadAndWrittenBack) {
  scratch_folder_t folder;
  write_file(folder.file("korvatii.ini"),
             "user_alias = mine=capablanca\n"
             "fairy_file = /nowhere/variants.txt\n"
             "eval_file = /nowhere/eval.par\n"
             "option_mate_search = 7\n"
             "skill_level = -2\n"
             "draw_count = 12\n"
             "resign_count = 9\n"
             "random_ply_count = 4\n"
             "random_amplitude = 99999\n"
             "multipv = -3\n"
             "draw_threshold = -40\n"
             "resign_threshold = 300\n"
             "send_piece_descriptions = 0\n"
             "mask_dark_squares = 1\n"
             "user_variants_first = 0\n"
             "report_fail_low = 1\n"
             "report_fail_high = 1\n"
             "repetition_claim = 0\n"
             "castle_oo = 0\n"
             "remember_eval_file = 1\n"
             "unknown_key = 5\n"
             "no equals sign\n");
  program_session_t session({"-xboard"}, "korvatii", folder.as_config());
  run_script(session, {"quit"});
  EXPECT_EQ(read_file(folder.file("korvatii.ini")),
            "user_alias = mine=capablanca\n"
            "fairy_file = /nowhere/variants.txt\n"
            "eval_file = /nowhere/eval.par\n"
            "option_mate_search = 2\n"
            "skill_level = 0\n"
            "send_piece_descriptions = 0\n"
            "mask_dark_squares = 1\n"
            "user_variants_first = 0\n"
            "report_fail_low = 1\n"
            "report_fail_high = 1\n"
            "repetition_claim = 0\n"
            "castle_oo = 0\n"
            "remember_eval_file = 1\n"
            "multipv = 3\n"
            "draw_count = 12\n"
            "draw_threshold = 40\n"
            "resign_count = 9\n"
            "resign_threshold = -300\n"
            "random_ply_count = 4\n"
            "random_amplitude = 32767\n");
}

TEST(ConfigFile, FallbacksForUnreadableValues) {
  scratch_folder_t folder;
  write_file(folder.file("korvatii.ini"),
             "user_alias =\nskill_level = 7\nmultipv = 0\nresign_threshold = x\n"
             "random_ply_count = many\neval_file = kept.par\n");
  program_session_t session({"-xboard"}, "korvatii", folder.as_config());
  run_script(session, {"quit"});
  EXPECT_EQ(read_file(folder.file("korvatii.ini")),
            "multipv = 1\ndraw_count = 0\ndraw_threshold = 0\nresign_count = 0\n"
            "resign_threshold = -16000\nrandom_ply_count = 0\nrandom_amplitude = 20\n");
}

// The xboard option command rewrites the file at once; the label is the
// text before "=", matched whole.
TEST(ConfigFile, OptionCommandRewritesTheFile) {
  program_session_t session({"-xboard"});
  session.send("option MultiPV=4");
  session.send("option Resign threshold = 250");
  session.send("option Claim repetitions=0");
  session.send("option Mark holes in board=0");
  session.send("option Level=Static");
  session.send("option Mate search=Disabled");
  session.send("option Set variant alias=MultiPV=7");
  session.send("option Variant 'normal' is=Resign threshold=1");
  session.send("ping 1");
  ASSERT_TRUE(session.find_line("pong 1"));
  EXPECT_EQ(read_file(session.folder() + "/korvatii.ini"),
            "user_alias = MultiPV=7\n"
            "option_mate_search = 0\n"
            "skill_level = 3\n"
            "mask_dark_squares = 1\n"
            "repetition_claim = 0\n"
            "multipv = 4\ndraw_count = 0\ndraw_threshold = 0\nresign_count = 0\n"
            "resign_threshold = -250\nrandom_ply_count = 10\nrandom_amplitude = 20\n");
}

// No folder, or one that cannot be written: the program plays on and ends
// normally, and an old file is never lost half-written.
TEST(ConfigFile, UnwritableFolders) {
  {
    program_session_t session({"-xboard"}, "korvatii", {{"XDG_CONFIG_HOME", "/proc/nonexistent/x"}});
    EXPECT_EQ(run_script(session, {"ping 1"}), banner + "\npong 1\n");
    EXPECT_EQ(session.exit_status(), 0);
  }
  {
    scratch_folder_t folder;
    program_session_t session({"-xboard"}, "korvatii", {{"XDG_CONFIG_HOME", folder.file("sub")}});
    run_script(session, {"option MultiPV=2"});
    // The folder is created when missing.
    EXPECT_NE(read_file(folder.file("sub/korvatii.ini")).find("multipv = 2\n"), std::string::npos);
  }
  {
    // The folder's place is taken by a file, and the configuration file's
    // by a folder: nothing can be written, and nothing is lost.
    scratch_folder_t folder;
    write_file(folder.file("not-a-folder"), "text\n");
    std::filesystem::create_directory(folder.file("korvatii.ini"));
    for (const std::string& config : {folder.file("not-a-folder"), folder.path()}) {
      program_session_t session({"-xboard"}, "korvatii", {{"XDG_CONFIG_HOME", config}});
      EXPECT_EQ(run_script(session, {"option MultiPV=2", "ping 1"}), banner + "\npong 1\n") << config;
      EXPECT_EQ(session.exit_status(), 0);
    }
    EXPECT_EQ(read_file(folder.file("not-a-folder")), "text\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("korvatii.ini")));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
  }
  // Permissions do not hold for the superuser.
  if (geteuid() != 0) {
    scratch_folder_t folder;
    write_file(folder.file("korvatii.ini"), "multipv = 5\n");
    chmod(folder.path().c_str(), 0500);
    program_session_t session({"-xboard"}, "korvatii", folder.as_config());
    EXPECT_EQ(run_script(session, {"option MultiPV=2", "ping 1"}), banner + "\npong 1\n");
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_EQ(read_file(folder.file("korvatii.ini")), "multipv = 5\n");
    // An unreadable folder: nothing is read, nothing written, play goes on.
    chmod(folder.path().c_str(), 0);
    program_session_t unreadable({"-xboard"}, "korvatii", folder.as_config());
    EXPECT_EQ(run_script(unreadable, {"ping 1"}), banner + "\npong 1\n");
    EXPECT_EQ(unreadable.exit_status(), 0);
  }
}

// ---------------------------------------------------------------------------
// The prompt and the game commands at the terminal.

TEST(Console, PromptShowsMovesSideForceAndCheck) {
  // Force mode first, so that the engine leaves both sides to the user.
  EXPECT_EQ(console_output({"-no_user_variants"}, {"force", "f2f3", "e7e5", "g2g4", "d8h4"}),
            banner + "#[Chess] 0w>#[Chess] 0w>#[Chess] 0w (f)>#[Chess] 1b (f)>#[Chess] 2w (f)>"
                     "#[Chess] 3b (f)>0-1 {Black mates}\n#[Chess] 4w (f)+>\n");
}

TEST(Console, UndoRemoveAndSetboard) {
  EXPECT_EQ(console_output({"-no_user_variants"},
                           {"force", "e2e4", "e7e5", "g1f3", "undo", "remove", "undo", "undo",
                            "setboard 4k3/8/8/8/8/8/8/4K2R b K - 0 1", "e8d8", "e1g1", "new"}),
            banner + "#[Chess] 0w>#[Chess] 0w>#[Chess] 0w (f)>#[Chess] 1b (f)>#[Chess] 2w (f)>"
                     "#[Chess] 3b (f)>#[Chess] 2w (f)>#[Chess] 0w (f)>#[Chess] 0w (f)>#[Chess] 0w (f)>"
                     "#[Chess] 0b (f)>#[Chess] 1w (f)>#[Chess] 2b (f)>#[Chess] 0w>\n");
}

TEST(Console, ErrorsForLinesThatAreNoCommandOrMove) {
  EXPECT_EQ(console_output({"-no_user_variants"}, {"e2e5", "isready", "stop", "position startpos"}),
            banner + "#[Chess] 0w>#[Chess] 0w>Error (Illegal move or unknown command): e2e5\n"
                     "#[Chess] 0w>Error (Illegal move or unknown command): isready\n"
                     "#[Chess] 0w>Error (Illegal move or unknown command): stop\n"
                     "#[Chess] 0w>Error (Illegal move or unknown command): position startpos\n"
                     "#[Chess] 0w>\n");
}

// Blanks around a command do not count; "new" at the terminal restarts the
// selected variant; "setboard" without a position still enters force mode.
TEST(Console, TrimmedLinesNewAndBareSetboard) {
  EXPECT_EQ(console_output({"-no_user_variants"}, {"variant capablanca", "  force  ", "e2e4", "new", "setboard",
                                                   "\t xboard \t", "ping 1"}),
            banner + "#[Chess] 0w>#[Chess] 0w>#[Capablanca chess] 0w>#[Capablanca chess] 0w (f)>"
                     "#[Capablanca chess] 1b (f)>#[Capablanca chess] 0w>#[Capablanca chess] 0w (f)>\npong 1\n");
}

TEST(Console, InputIsDataNeverAFormat) {
  EXPECT_EQ(run_script({"-xboard"}, {"e2%s%n%x", "ping %s%n", "echo %n%s\\n"}),
            banner + "\nError (Illegal move or unknown command): e2%s%n%x\npong %s%n\n%n%s\\n");
}

TEST(Console, DisplaySwitchesAndSkill) {
  EXPECT_EQ(console_output({"-no_user_variants"}, {"prompt off", "skill", "skill Random", "skill",
                                                   "skill Genius", "skill", "prompt on"}),
            banner + "#[Chess] 0w>#[Chess] 0w>\nCurrent skill level 'Normal'\n"
                     "Current skill level 'Random'\n"
                     "Unknown skill level 'Genius', defaulting to 'Normal'\n"
                     "Current skill level 'Normal'\n#[Chess] 0w>\n");
}

// With a fixed time per move and no "level", the clock line counts down from
// the default control (a minute), not from 0; "new" and "variant" keep the
// time per move, so the engine still answers instead of thinking forever.
TEST(Console, FixedTimeClockStartsFullAndOutlivesNewAndVariant) {
  program_session_t session({"-no_user_variants"});
  for (const char* line : {"board off", "prompt off", "st 0.05", "e2e4"}) session.send(line);
  std::optional<std::string> time = session.find_line("Time remaining ");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->substr(0, 18), "Time remaining 0:5") << *time;
  ASSERT_TRUE(session.find_line("move "));
  for (const char* line : {"new", "variant capablanca", "e2e4"}) session.send(line);
  time = session.find_line("Time remaining ", 3000);
  ASSERT_TRUE(time);
  EXPECT_EQ(time->substr(0, 18), "Time remaining 0:5") << *time;
  EXPECT_TRUE(session.find_line("move ", 3000));
}

// The shell escape runs at the terminal with the prompt on, never for a
// protocol peer.
TEST(Console, ShellEscapeOnlyAtTheTerminal) {
  program_session_t at_terminal({"-no_user_variants"});
  run_script(at_terminal, console({"!touch escaped"}));
  EXPECT_TRUE(std::filesystem::exists(at_terminal.folder() + "/escaped"));

  for (std::vector<std::string> lines : {std::vector<std::string>{"xboard", "prompt on", "!touch escaped"},
                                         std::vector<std::string>{"prompt off", "!touch escaped"}}) {
    program_session_t session({"-no_user_variants"});
    run_script(session, lines);
    EXPECT_FALSE(std::filesystem::exists(session.folder() + "/escaped")) << lines[0];
  }
  program_session_t uci({"-uci"});
  run_script(uci, {"prompt on", "!touch escaped"});
  EXPECT_FALSE(std::filesystem::exists(uci.folder() + "/escaped"));
}

// ---------------------------------------------------------------------------
// xboard: variants, setup lines, lifting pieces.

TEST(Xboard, VariantChangesAndNew) {
  EXPECT_EQ(without_piece_lines(run_script({"-xboard"}, {"variant capablanca", "variant   ", "variant nosuch",
                                                         "new", "variant 10x8+0_fairy", "variant myfairy"}))
                .substr(banner.size()),
            "\n# New game 'Capablanca chess'\n"
            "Known variants:\n"  // "variant   " is trimmed to "variant"
            " 'chess'         (8x8)\n 'seirawan'      (8x8)\n 'shatar'        (8x8)\n"
            " 'makruk'        (8x8)\n 'shatranj'      (8x8)\n 'sittuyin'      (8x8+6)\n"
            " 'crazyhouse'    (8x8+6)\n 'chessgi'       (8x8+6)\n 'asean'         (8x8)\n"
            " 'ai-wok'        (8x8)\n 'super'         (8x8)\n 'spartan'       (8x8)\n"
            " 'pocketknight'  (8x8+1)\n 'kingofthehill' (8x8)\n 'knightmate'    (8x8)\n"
            " 'berolina'      (8x8)\n 'losalamos'     (6x6)\n 'micro'         (5x5)\n"
            " 'capablanca'    (10x8)\n 'gothic'        (10x8)\n 'embassy'       (10x8)\n"
            " 'greatshatranj' (10x8)\n 'courier'       (12x8)\n 'grand'         (10x10)\n"
            " 'opulent'       (10x10)\n 'omega'         (12x12)\n 'minishogi'     (5x5+5)\n"
            " 'shoshogi'      (9x9)\n 'shogi'         (9x9+8)\n 'torishogi'     (7x7+6)\n"
            " 'xiangqi'       (9x10)\n"
            "Error (cannot start variant game): 'nosuch'\n"
            "# New game 'Chess'\n"
            "# New game 'Chess'\n"
            "setup () 8x8+0_fairy rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"
            "Error (cannot start variant game): 'myfairy'\n");
}

// An alias matches its whole name before "=", never a leading part.
TEST(Xboard, AliasMatchesTheWholeName) {
  scratch_folder_t folder;
  write_file(folder.file("korvatii.ini"), "user_alias = bigboard=capablanca\n");
  program_session_t session({"-xboard"}, "korvatii", folder.as_config());
  std::string output = without_piece_lines(run_script(session, {"variant big", "variant bigboard"}));
  EXPECT_EQ(output.substr(banner.size()),
            "\nError (cannot start variant game): 'big'\n"
            "# New game 'Capablanca chess'\n"
            "setup () 10x8+0_capablanca "
            "rnabqkbcnr/pppppppppp/10/10/10/10/PPPPPPPPPP/RNABQKBCNR w KQkq -\n");
}

// "go" gives the engine the side to move, "playother" the other one; a
// takeback that gives the engine the move makes it play.
TEST(Xboard, GoPlayotherAndTakebacks) {
  program_session_t session({"-xboard"});
  for (const char* line : {"new", "nopost", "sd 2", "force", "e2e4", "go", "force", "d2d4", "playother",
                           "ping 1", "undo", "ping 2", "force", "remove", "undo", "ping 3"})
    session.send(line);
  std::vector<std::string> lines = session.read_until("pong 3", 20000);
  ASSERT_GT(lines.size(), 3u);
  lines.erase(lines.begin(), lines.begin() + 3);  // the banner and xboard's empty line
  std::vector<std::string> kinds;
  for (const std::string& line : lines) kinds.push_back(line.compare(0, 5, "move ") == 0 ? "move" : line);
  EXPECT_EQ(kinds, (std::vector<std::string>{"# New game 'Chess'", "move", "pong 1", "move", "pong 2",
                                             "pong 3"}));
  // Every move was taken back: e2e4 is legal again.
  session.send("e2e4");
  session.send("ping 4");
  EXPECT_EQ(session.read_until("pong 4"), (std::vector<std::string>{"pong 4"}));
}

// The piece lines follow the setup line unless the option turns them off.
TEST(Xboard, PieceLinesFollowTheSetupLine) {
  program_session_t session({"-xboard"});
  session.send("variant 10x8+0_fairy");
  ASSERT_TRUE(session.find_line("setup () "));
  EXPECT_EQ(session.read_line()->substr(0, 6), "piece ");
  session.send("option Send 'piece' descriptions=0");
  session.send("variant 10x8+0_fairy");
  session.send("ping 1");
  std::vector<std::string> lines = session.read_until("pong 1");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 9), "setup () ");
}

TEST(Xboard, LiftAndPutWithHighlightAndChoice) {
  EXPECT_EQ(run_script({"-xboard"}, {"put e4", "lift e2", "put e4", "setboard 8/4P3/8/8/8/8/8/K6k w - - 0 1",
                                     "lift e7", "put e8", "lift h1", "lift z9"})
                .substr(banner.size()),
            "\nhighlight 8/8/8/8/4Y3/4Y3/8/8\n"
            "highlight 4M3/8/8/8/8/8/8/8\n"
            "choice QRBN\n"
            "choice NBRQ\n"
            "highlight 8/8/8/8/8/8/8/8\n");
}

// ---------------------------------------------------------------------------
// Bad input: none of it crashes, hangs or loses the game in play.

TEST(BadInput, LongLinesBinaryAndCutShortCommands) {
  program_session_t session({"-xboard"});
  session.send("force");
  session.send("e2e4");
  session.send(std::string(1 << 20, 'x'));
  session.send("setboard " + std::string(10000, '8'));
  session.send("setboard " + std::string(10000, '/'));
  session.send(std::string(100, 'e'));
  std::string binary;
  for (int i = 0; i < 4096; i++) binary += char((i * 37 + 11) % 256 == '\n' ? 0 : (i * 37 + 11) % 256);
  session.send(binary);
  session.send(std::string("e7\0e5", 5));
  for (const char* line : {"time", "level 40", "level", "st", "st ", "sd", "nps", "memory", "maxnodes", "otim",
                           "ping", "echo", "option", "option =", "lift", "put", "setboard", "force setboard",
                           "variant", "skill ", "multipv", "random"})
    session.send(line);
  for (const char* line : {"time 99999999999999999999", "time -5", "time 1e999", "time nan",
                           "level 40 99999999999 0", "level -1 -5:-7 -3", "level 0 2 99999999999",
                           "st 1e300", "st -4", "sd 99999999999", "sd -3", "nps 99999999999", "nps -9",
                           "maxnodes -1", "maxnodes 99999999999999999999999", "memory 99999999999999999999",
                           "memory -5", "memory 0", "multipv -99999999999", "option MultiPV=99999999999",
                           "option Resign threshold=-2147483648", "option Draw offer threshold=99999999"})
    session.send(line);
  session.send("e7e5");
  session.send("ping 9");
  std::vector<std::string> lines = session.read_until("pong 9", 20000);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "pong 9");
  // The long line is one command, answered whole.
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[3], "Error (Illegal move or unknown command): " + std::string(1 << 20, 'x'));
  // The game went on: e2e4 and e7e5 were played, so e7e5 is illegal now.
  session.send("e7e5");
  session.send("d2d4");
  session.send("ping 10");
  EXPECT_EQ(session.read_until("pong 10"),
            (std::vector<std::string>{"Error (Illegal move or unknown command): e7e5", "pong 10"}));
}

TEST(BadInput, LastLineWithoutLineEnd) {
  program_session_t session({"-xboard"});
  session.write_all("ping 1\nping 2");
  EXPECT_EQ(run_script(session, {}), banner + "\npong 1\npong 2\n");
}

}  // namespace
