// The result lines of finished games, for every code and rule value, with
// the side to move and its check state taken from real positions.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "captured_stdout.h"
#include "front_end/game_end_report.h"
#include "front_end/settings.h"
#include "game/game.h"
#include "game/game_end.h"
#include "game/hash_keys.h"
#include "variants/variant_table.h"

namespace {

// Drives the end-of-game reporter with a code and a prepared position, and compares everything it
// prints with the expected text, newline included. Most cases sit in one table: each row starts a
// new game, loads a position, optionally overwrites one rule value and captures the output. An
// empty expected line means nothing may be printed. The remaining tests cover what the table
// cannot express: limits quoted in the text, the global switch for claiming repetitions, and a
// move that the reporter itself takes back.
struct report_case_t {
  const char* variant;
  const char* fen;
  int code;
  int row;    // rule_result row that decides, or -1
  int value;  // its value for both sides
  const char* line;
};

// The two positions differ only in the side to move, so a pair of rows shows whether a result
// follows the mover or a fixed colour.
const char* const white_to_move = "4k3/8/8/8/8/8/8/4K3 w - - 0 1";
const char* const black_to_move = "4k3/8/8/8/8/8/8/4K3 b - - 0 1";
// Xiangqi, each side to move in check by a rook on the open file.
const char* const red_in_check = "4k4/4r4/9/9/9/9/9/9/9/4K4 w - - 0 1";
// The rook also stands between the two kings, which share the file here.
const char* const black_in_check = "4k4/9/9/9/9/9/9/9/4R4/4K4 b - - 0 1";
// The kings stand on different files, so they do not face each other and red is not in check.
const char* const red_free = "3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1";
// King of the hill with the black or the white king on the hill.
const char* const black_on_hill = "8/8/8/3k4/8/8/8/K7 w - - 0 1";
// The king stands on d5 and the other side is to move, as it would be just after the king arrived.
const char* const white_on_hill = "k7/8/8/3K4/8/8/8/8 b - - 0 1";

// Rule values are seen from the side to move: a repetition worth 16000 is 1-0 with white to move
// and 0-1 with black. Xiangqi turns this round when the mover is in check, so -16000 with red in
// check gives 1-0. Checkmate ignores the value and the mover loses even at 16000. Repetition and
// flag texts name the side that is not to move whatever the sign, while the no-pieces text names
// the mover. A stalemate that loses is worded as a mate.
const report_case_t report_cases[] = {
    {"chess", white_to_move, 0, -1, 0, ""},
    {"chess", white_to_move, 14, -1, 0, ""},
    {"chess", white_to_move, 1, -1, 0, "telluser game ended (unknown reason)\n"},
    {"chess", white_to_move, 2, result_repeat, 0, "1/2-1/2 {3-fold repetition}\n"},
    {"chess", white_to_move, 2, result_repeat, -16000, "0-1 {Black repeats}\n"},
    {"chess", black_to_move, 2, result_repeat, -16000, "1-0 {White repeats}\n"},
    {"chess", white_to_move, 2, result_repeat, 16000, "1-0 {Black repeats}\n"},
    {"chess", black_to_move, 2, result_repeat, 16000, "0-1 {White repeats}\n"},
    {"xiangqi", red_free, 2, result_repeat, -16000, "0-1 {Black chases}\n"},
    {"xiangqi", red_free, 2, result_repeat, 16000, "1-0 {Black chases}\n"},
    {"xiangqi", red_in_check, 2, result_repeat, -16000, "1-0 {Black chases}\n"},
    {"xiangqi", red_in_check, 2, result_repeat, 16000, "0-1 {Black chases}\n"},
    {"xiangqi", black_in_check, 2, result_repeat, -16000, "0-1 {White chases}\n"},
    {"xiangqi", black_in_check, 2, result_repeat, 16000, "1-0 {White chases}\n"},
    {"chess", black_to_move, 3, -1, 0, "1/2-1/2 {50-move rule}\n"},
    {"chess", white_to_move, 4, result_checkmate, 16000, "0-1 {Black mates}\n"},
    {"chess", black_to_move, 4, -1, 0, "1-0 {White mates}\n"},
    {"chess", white_to_move, 5, result_stalemate, 0, "1/2-1/2 {Stalemate}\n"},
    {"chess", white_to_move, 5, result_stalemate, -16000, "0-1 {Black mates}\n"},
    {"chess", black_to_move, 5, result_stalemate, 16000, "0-1 {Stalemate}\n"},
    {"chess", white_to_move, 5, result_stalemate, 16000, "1-0 {Stalemate}\n"},
    {"chess", white_to_move, 6, -1, 0, "1/2-1/2 {insufficient material}\n"},
    {"chess", white_to_move, 7, -1, 0, "0-1 {Bare king}\n"},
    {"chess", black_to_move, 7, -1, 0, "1-0 {Bare king}\n"},
    {"chess", white_to_move, 8, -1, 0, "1-0 {Bare king}\n"},
    {"chess", black_to_move, 8, -1, 0, "0-1 {Bare king}\n"},
    {"chess", white_to_move, 10, -1, 0, "1/2-1/2 {Mate, but no shak}\n"},
    {"kingofthehill", black_on_hill, 11, result_flag, 0, "1/2-1/2 {Flag captured}\n"},
    {"kingofthehill", black_on_hill, 11, result_flag, 16000, "1-0 {Black captures the flag}\n"},
    {"kingofthehill", black_on_hill, 11, result_flag, -16000, "0-1 {Black captures the flag}\n"},
    {"kingofthehill", white_on_hill, 11, result_flag, 16000, "0-1 {White captures the flag}\n"},
    {"kingofthehill", white_on_hill, 11, result_flag, -16000, "1-0 {White captures the flag}\n"},
    {"chess", white_to_move, 12, result_nopieces, 0, "1/2-1/2 {No pieces remaining}\n"},
    {"chess", white_to_move, 12, result_nopieces, 16000, "1-0 {No white pieces remaining}\n"},
    {"chess", black_to_move, 12, result_nopieces, 16000, "0-1 {No black pieces remaining}\n"},
    {"chess", white_to_move, 12, result_nopieces, -16000, "0-1 {No white pieces remaining}\n"},
    {"chess", black_to_move, 12, result_nopieces, -16000, "1-0 {No black pieces remaining}\n"},
};

// Builds a game from the variant's own rules, with a small table because the test creates one for
// each row. The position is loaded last, replacing the one that starting a new game sets up. An
// unknown variant gives an empty pointer, which the table test asserts against.
std::unique_ptr<game_t> started_game(const char* variant, const char* fen) {
  init_hash_keys();
  std::unique_ptr<game_t> game(create_variant_game(variant));
  if (!game) return game;
  game->set_hash_size(1024);
  game->start_new_game();
  game->setup_from_fen(fen, false);
  return game;
}

TEST(GameEndReport, EveryCodeAndValueGivesItsLine) {
  for (const report_case_t& row : report_cases) {
    // All rows share one loop, so a failure needs the variant, position and code to show which row
    // it came from.
    SCOPED_TRACE(std::string(row.variant) + " " + row.fen + " code " + std::to_string(row.code));
    // A new game per row keeps an overwritten rule value from leaking into the next one.
    std::unique_ptr<game_t> game = started_game(row.variant, row.fen);
    ASSERT_TRUE(game);
    // Both sides get the same value, so the expected line depends on who is to move and not on
    // which column is read. Rows with -1 keep the variant's own values.
    if (row.row >= 0) game->rule_result[row.row][0] = game->rule_result[row.row][1] = int16_t(row.value);
    EXPECT_EQ(captured_stdout([&] { report_game_end(game.get(), row.code, "e2e4"); }), row.line);
  }
}

TEST(GameEndReport, RepetitionLineCountsTheRulesRepetitions) {
  // The text counts occurrences, one more than the limit: 3 gives "4-fold". The rule value is left
  // alone, and chess scores the repetition as a draw.
  std::unique_ptr<game_t> game = started_game("chess", white_to_move);
  game->repetition_limit = 3;
  EXPECT_EQ(captured_stdout([&] { report_game_end(game.get(), 2, ""); }),
            "1/2-1/2 {4-fold repetition}\n");
  // The number of checks in the text comes from this limit, and the side to move is the loser.
  game->check_limit = 3;
  EXPECT_EQ(captured_stdout([&] { report_game_end(game.get(), 13, ""); }),
            "0-1 {Black checks 3 times}\n");
  // Loading a position changes the mover but must keep the limit, since the second line still says
  // 3 times.
  game->setup_from_fen(black_to_move, false);
  EXPECT_EQ(captured_stdout([&] { report_game_end(game.get(), 13, ""); }),
            "1-0 {White checks 3 times}\n");
}

TEST(GameEndReport, UnclaimedRepetitionSendsNothing) {
  std::unique_ptr<game_t> game = started_game("chess", white_to_move);
  // With claims on, this value gives "0-1 {Black repeats}" in the table above, so silence here can
  // only come from the switch. Only white's entry is set, as white is to move.
  game->rule_result[result_repeat][0] = -16000;
  repetition_claim = false;
  const std::string text = captured_stdout([&] { report_game_end(game.get(), 2, ""); });
  // The switch is global, so it goes back on before the check for the sake of later tests.
  repetition_claim = true;
  EXPECT_EQ(text, "");
}

// The illegal mate names the move as it was typed, as data, and takes it
// back.
TEST(GameEndReport, IllegalMateIsTakenBack) {
  // The pawn dropped on a8 checks the king on a9. The gold on b7 guards both a8 and b8, and the
  // king's own knight fills b9, so it is mate by a pawn drop, which shogi forbids.
  std::unique_ptr<game_t> game = started_game("shogi", "kn7/9/1G7/9/9/9/9/9/4K4[P] w 1 1");
  char before[1024], after[1024];
  game->make_fen_string(before);
  game->make_move(game->move_string_to_move("P@a8", nullptr));
  // Confirms that the game itself sees the forbidden mate before the report is tested on it.
  ASSERT_EQ(game->game_end_state(nullptr), game_end_illegal_mate);
  // The percent signs must come out unchanged; used as a format string, the move text would make
  // the output call look for arguments that were not passed.
  EXPECT_EQ(captured_stdout([&] { report_game_end(game.get(), 9, "P@a8 %s%n"); }),
            "Illegal move (may not be used to give mate): P@a8 %s%n\n");
  // Equal FEN text means the pawn is back in hand and white is to move again, not merely that the
  // board looks the same.
  EXPECT_STREQ(game->make_fen_string(after), before);
  EXPECT_EQ(game->get_moves_played(), 0);
}

}  // namespace
