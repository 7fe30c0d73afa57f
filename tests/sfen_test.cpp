// SFEN conversion and the USI drop form.

#include <gtest/gtest.h>

#include <string>

#include "front_end/sfen.h"
#include "game/game.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

// Passed to sfen_to_fen as the most pieces a hand may hold: further down 81P converts and 82P is
// refused.
constexpr int shogi_squares = 81;
const char* const shogi_board = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL";

// The SFEN side b moves first and becomes w in the FEN, and w becomes b. SFEN counts single moves
// while the FEN counts pairs, so n becomes (n + 1) / 2 rounded down: 7 gives 4, and 2 gives 1.
// Hand counts are written out, 2P as PP, and a count of 0 adds nothing.
TEST(sfen, converts_board_side_hand_and_move_number) {
  const std::string board = shogi_board;
  const struct {
    std::string sfen, fen;
  } cases[] = {
      {board + " b - 1", board + " [] w 0 1"},
      {board + " w - 2", board + " [] b 0 1"},
      {board + " b 2P 1", board + " [PP] w 0 1"},
      {board + " b 10p2N 7", board + " [ppppppppppNN] w 0 4"},
      {board + " w S2bG 3", board + " [SbbG] b 0 2"},
      {board + " b 0P 1", board + " [] w 0 1"},
      // Missing fields take the side that moves first and move 1.
      {board, board + " [] w 0 1"},
      {"  " + board + "   b   P   9", board + " [P] w 0 5"},
  };
  for (const auto& c : cases) {
    const sfen_conversion_t result = sfen_to_fen(c.sfen.c_str(), shogi_squares);
    EXPECT_TRUE(result.ok) << c.sfen << ": " << result.error;
    EXPECT_EQ(result.fen, c.fen) << c.sfen;
  }
}

TEST(sfen, refuses_hands_the_board_cannot_hold_and_entries_that_name_no_piece) {
  const std::string board = shogi_board;
  // The limit covers both hands together: 50P40p makes 90 pieces, over 81, though neither count is
  // too large alone. The long number would overflow an integer. The last three have a count with
  // no piece letter after it.
  const char* const hands[] = {"82P", "99999999999999999999999P", "50P40p", "2", "3+", "P2"};
  for (const char* hand : hands) {
    const sfen_conversion_t result =
        sfen_to_fen((board + " b " + hand + " 1").c_str(), shogi_squares);
    // A refusal carries a reason and leaves fen empty, so no half-converted position can be used.
    EXPECT_FALSE(result.ok) << hand;
    EXPECT_FALSE(result.error.empty()) << hand;
    EXPECT_TRUE(result.fen.empty()) << hand;
  }
  EXPECT_TRUE(sfen_to_fen((board + " b 81P 1").c_str(), shogi_squares).ok);
  EXPECT_FALSE(sfen_to_fen("", shogi_squares).ok);
  EXPECT_FALSE(sfen_to_fen(nullptr, shogi_squares).ok);
}

TEST(sfen, reports_where_the_hand_field_ends) {
  const std::string text = std::string(shogi_board) + " b 2P 1 moves 7g7f";
  const sfen_conversion_t result = sfen_to_fen(text.c_str(), shogi_squares);
  ASSERT_TRUE(result.ok);
  // hand_end is an offset into the input just past the hand, so the rest keeps its leading blank
  // and a caller can go on reading there.
  EXPECT_EQ(text.substr(result.hand_end), " 1 moves 7g7f");
}

TEST(sfen, any_length_converts_whole) {
  // The board field is copied without a check of its shape, and the limit of 1000000 lets the 5000
  // pieces through.
  const std::string board(100000, '9');
  const std::string hand(5000, 'P');
  const sfen_conversion_t result =
      sfen_to_fen((board + " w " + hand + " 1").c_str(), 1000000);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.fen, board + " [" + hand + "] b 0 1");
}

TEST(sfen, converted_position_sets_up_a_shogi_game) {
  // Must be alive before the game is created, since its constructor lowers the default table size.
  small_hash_t hash;
  game_t* game = create_variant_game("shogi");
  ASSERT_NE(game, nullptr);
  game->start_new_game();
  const sfen_conversion_t result =
      sfen_to_fen("lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w Pp 2", shogi_squares);
  ASSERT_TRUE(result.ok);
  game->setup_from_fen(result.fen.c_str(), false);
  EXPECT_EQ(game->get_side_to_move(), 1);
  // The game writes its hand straight after the board, without the blank that sfen_to_fen puts
  // there, so the two texts differ though the position is the same.
  EXPECT_EQ(std::string(game->make_fen_string(nullptr)),
            "lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL[Pp] b 0 1");
  delete game;
}

TEST(sfen, drops_are_written_with_a_star_and_read_in_both_forms) {
  EXPECT_EQ(usi_move_text("P@5e"), "P*5e");
  // Text without a drop passes through unchanged, the promotion sign included.
  EXPECT_EQ(usi_move_text("7g7f+"), "7g7f+");
  EXPECT_EQ(usi_moves_to_coordinate("7g7f P*5e 3c3d S@4d"), "7g7f P@5e 3c3d S@4d");
}

}  // namespace
