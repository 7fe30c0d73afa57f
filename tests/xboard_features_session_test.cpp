// The feature and option lines of "protover" in a scripted xboard session,
// with the settings and the variants list as the options change them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "xboard_session.h"

namespace {

// ---------------------------------------------------------------------------
// Feature lines.

const char* const builtin_names =
    "seirawan,shatar,makruk,shatranj,sittuyin,crazyhouse,chessgi,asean,ai-wok,super,spartan,"
    "pocketknight,kingofthehill,knightmate,berolina,losalamos,micro,capablanca,gothic,embassy,"
    "greatshatranj,courier,grand,opulent,omega,minishogi,shoshogi,shogi,torishogi,xiangqi,";
// Kept apart from builtin_names because the user variants go between the two lists once they no
// longer lead. Every name ends in a comma, so the pieces join in any order without separators.
const char* const alias_names =
    "chess960,fischerandom,fischerrandom,nocastle,wildcastle,great,caparandom,minisho,"
    "5x5+5_shogi,tori,7x7+6_shogi,sho,9x9+0_shogi,king-of-the-hill,fairy,";
// Each board size of fairy_combo appears once, in the order it first occurs there: 8x8+0 from
// chess, 8x8+6 from sittuyin, 8x8+1 from pocketknight, and so on to 9x10+0 from xiangqi. A
// built-in variant with a new size needs an entry here as well as in the combo.
const char* const fairy_sizes =
    "8x8+0_fairy,8x8+6_fairy,8x8+1_fairy,6x6+0_fairy,5x5+0_fairy,10x8+0_fairy,12x8+0_fairy,"
    "10x10+0_fairy,12x12+0_fairy,5x5+5_fairy,9x9+0_fairy,9x9+8_fairy,7x7+6_fairy,9x10+0_fairy,";

// The names must be empty or end in a comma, because "normal" is appended directly after them and
// closes the list.
std::string variants_line(const std::string& names) {
  return "feature setboard=1 time=1 sigint=0 colors=0 highlight=1 ping=1 memory=1 analyze=1 "
         "pause=1 nps=1 qorb=1 myname=\"Korvat II 705:706\" myversion=\"[705:706 (x86_64)]\" "
         "variants=\"" +
         names + "normal\"";
}

// This is a printf format, so a literal percent sign added here would have to be doubled. Its
// single %s sits between the last built-in variant and the first alias, which is where user
// variants are expected.
const char* const fairy_combo =
    "feature option=\"Variant fairy selects -combo chess (8x8+0) /// seirawan (8x8+0) /// "
    "shatar (8x8+0) /// makruk (8x8+0) /// shatranj (8x8+0) /// sittuyin (8x8+6) /// "
    "crazyhouse (8x8+6) /// chessgi (8x8+6) /// asean (8x8+0) /// ai-wok (8x8+0) /// "
    "super (8x8+0) /// spartan (8x8+0) /// pocketknight (8x8+1) /// kingofthehill (8x8+0) /// "
    "knightmate (8x8+0) /// berolina (8x8+0) /// losalamos (6x6+0) /// micro (5x5+0) /// "
    "capablanca (10x8+0) /// gothic (10x8+0) /// embassy (10x8+0) /// greatshatranj (10x8+0) /// "
    "courier (12x8+0) /// grand (10x10+0) /// opulent (10x10+0) /// omega (12x12+0) /// "
    "minishogi (5x5+5) /// shoshogi (9x9+0) /// shogi (9x9+8) /// torishogi (7x7+6) /// "
    "xiangqi (9x10+0)%s /// chess960 (= chess) /// fischerandom (= chess) /// "
    "fischerrandom (= chess) /// nocastle (= chess) /// wildcastle (= chess) /// "
    "great (= greatshatranj) /// caparandom (= capablanca) /// minisho (= minishogi) /// "
    "5x5+5_shogi (= minishogi) /// tori (= torishogi) /// 7x7+6_shogi (= torishogi) /// "
    "sho (= shoshogi) /// 9x9+0_shogi (= shoshogi) /// king-of-the-hill (= kingofthehill)\"";

// Each entry must bring its own leading " /// ", since the format has no separator before %s; an
// empty string gives the combo without user variants. Text beyond 4095 characters would be cut off
// by snprintf and show up as a mismatch in the comparison.
std::string fairy_combo_with(const std::string& user_entries) {
  char line[4096];
  std::snprintf(line, sizeof line, fairy_combo, user_entries.c_str());
  return line;
}

// The order matters: the tests below find a row by position. In a full "protover" answer the
// variants line and the fairy combo come first, so entry n here is lines[n + 2]; "Claim
// repetitions", entry 14, is lines[16]. Inserting or moving a row shifts the numbers used in those
// tests.
const std::vector<std::string> default_option_lines = {
    "feature option=\"Mate search -combo Disabled /// *Enabled for drop games /// Enabled\"",
    "feature option=\"Level -combo Clueless /// Random /// Static /// *Normal\"",
    "feature option=\"MultiPV -spin 1 1 256\"",
    "feature option=\"Draw offer threshold -spin 0 0 1000\"",
    "feature option=\"Moves before draw offer (0 to disable) -spin 0 0 1000\"",
    "feature option=\"Resign threshold -spin 500 100 16000\"",
    "feature option=\"Moves before resigning (0 to disable) -spin 0 0 1000\"",
    "feature option=\"Randomise opening moves -spin 10 0 40\"",
    "feature option=\"Random amplitude (0 to disable) -spin 20 0 100\"",
    "feature option=\"Send 'piece' descriptions -check 1\"",
    "feature option=\"Mark holes in board -check 1\"",
    "feature option=\"List user-defined variants before buildin variants -check 1\"",
    "feature option=\"Report fail low -check 0\"",
    "feature option=\"Report fail high -check 0\"",
    "feature option=\"Claim repetitions -check 1\"",
    "feature option=\"Send O-O/O-O-O for castling -check 1\"",
    "feature option=\"Remember evaluation parameter file -check 0\"",
    "feature option=\"Variant 'normal' is -string chess\"",
    "feature option=\"Set variant alias -string \"",
    "feature option=\"Variant configuration file -file \"",
    "feature option=\"Evaluation parameter file -file \"",
    "feature done=1",
};

TEST(XboardFeatures, ProtoverSendsEveryFeatureAndOption) {
  xboard_session_t session;
  std::vector<std::string> expected = {variants_line(std::string(builtin_names) + alias_names +
                                                     fairy_sizes),
                                       fairy_combo_with("")};
  expected.insert(expected.end(), default_option_lines.begin(), default_option_lines.end());
  // Comparing whole vectors makes a missing, additional or reordered line fail, not just a changed
  // one.
  EXPECT_EQ(session.exchange({"protover 2"}), expected);
}

// User variants lead the list unless the option puts them after the
// built-in names; the alias names its variant (and itself when the user
// variants lead); the fairy combo lists the user variants with their size.
TEST(XboardFeatures, UserVariantsAndAliasInTheVariantsList) {
  // These arguments replace the default list of xboard_session_t, so "-xboard" has to be repeated.
  // KORVAT_SOURCE_DIR must be a string literal for the path to join at compile time.
  xboard_session_t session({"-xboard", KORVAT_SOURCE_DIR "/tests/data/session_variants.txt"});
  const std::string users = "tiny_board,wide_field,";
  std::vector<std::string> lines = session.exchange({"protover 2"});
  // The fatal assertion ends the test before lines[0] and lines[1] could be read out of range.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(lines[0].find("variants=")),
            "variants=\"" + users + builtin_names + alias_names + fairy_sizes + "normal\"");
  EXPECT_EQ(lines[1], fairy_combo_with(" /// tiny_board (5x6) /// wide_field (10x8)"));

  // Only the first "=" ends the label, so the value is "mine=capablanca": the alias, then the
  // variant it stands for. The variants line is expected again between done=0 and done=1, without
  // the option rows.
  lines = session.exchange({"option Set variant alias=mine=capablanca"});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "feature done=0");
  EXPECT_EQ(lines[1].substr(lines[1].find("variants=")),
            "variants=\"" + users + "capablanca,mine," + builtin_names + alias_names + fairy_sizes +
                "normal\"");
  EXPECT_EQ(lines[2], "feature done=1");

  // The alias set above is still in force in this session. With the option off, capablanca
  // therefore appears twice, once among the built-in names and once just before the user variants,
  // while "mine" is no longer listed.
  lines = session.exchange({"option List user-defined variants before buildin variants=0"});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(lines[1].find("variants=")),
            "variants=\"" + std::string(builtin_names) + "capablanca," + users + alias_names +
                fairy_sizes + "normal\"");
}

// Settings changed by options show in the next option lines; numbers that
// do not fit a 16-bit threshold are clamped, never wrapped.
TEST(XboardFeatures, OptionLinesShowTheSettings) {
  xboard_session_t session;
  // The answer is dropped on purpose; the closing ping of exchange makes sure that the options
  // have been handled and their output read before "protover" is sent.
  session.exchange({"option Mate search=Enabled", "option Level=Static", "option MultiPV=4",
                    "option Resign threshold=70000", "option Draw offer threshold=65536",
                    "option Mark holes in board=0", "option Report fail low=1",
                    "option Variant 'normal' is=capablanca"});
  std::vector<std::string> lines = session.exchange({"protover 2"});
  ASSERT_EQ(lines.size(), 2 + default_option_lines.size());
  EXPECT_EQ(lines[2], "feature option=\"Mate search -combo Disabled /// Enabled for drop games /// *Enabled\"");
  EXPECT_EQ(lines[3], "feature option=\"Level -combo Clueless /// Random /// *Static /// Normal\"");
  EXPECT_EQ(lines[4], "feature option=\"MultiPV -spin 4 1 256\"");
  // 65536 cut to 16 bits would be 0, which is also the default of this row, so wrapping would look
  // like an ignored option. The expected 32767 is the largest signed 16-bit value.
  EXPECT_EQ(lines[5], "feature option=\"Draw offer threshold -spin 32767 0 1000\"");
  // 70000 cut to 16 bits would be 4464, a believable threshold within the printed range, so only
  // the exact number tells clamping from wrapping.
  EXPECT_EQ(lines[7], "feature option=\"Resign threshold -spin 32767 100 16000\"");
  EXPECT_EQ(lines[12], "feature option=\"Mark holes in board -check 0\"");
  EXPECT_EQ(lines[14], "feature option=\"Report fail low -check 1\"");
  EXPECT_EQ(lines[19], "feature option=\"Variant 'normal' is -string capablanca\"");
}

// The label before "=" is compared whole: a value that holds another
// label changes only the row named.
TEST(XboardFeatures, OptionValueNeverFiresAnotherLabel) {
  xboard_session_t session;
  // The first option carries three other labels inside its value, each with a setting that differs
  // from its default. "Report fail" is only the beginning of two real labels and must match
  // neither by prefix.
  session.exchange({"option Variant 'normal' is=MultiPV=7 Claim repetitions=0 Level=Clueless",
                    "option Report fail=1"});
  std::vector<std::string> lines = session.exchange({"protover 2"});
  ASSERT_EQ(lines.size(), 2 + default_option_lines.size());
  // The rows for Level, MultiPV, "Report fail low" and "Claim repetitions" must still equal their
  // defaults, each found at its index in default_option_lines plus 2.
  EXPECT_EQ(lines[3], default_option_lines[1]);
  EXPECT_EQ(lines[4], default_option_lines[2]);
  EXPECT_EQ(lines[14], default_option_lines[12]);
  EXPECT_EQ(lines[16], default_option_lines[14]);
  // The value is kept whole, with its spaces and further "=" signs, and is printed back although
  // it names no listed variant.
  EXPECT_EQ(lines[19],
            "feature option=\"Variant 'normal' is -string MultiPV=7 Claim repetitions=0 Level=Clueless\"");
}

}  // namespace
