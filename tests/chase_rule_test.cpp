#include "game/chase_rule.h"

#include <gtest/gtest.h>

#include "notation_fixture.h"

namespace {

using game128_t = game_template_t<bb128_t>;

// Red's rook steps b2-a2-b2 and attacks the black horse anew with every
// step, the horse running a6-b8-a6.
const char* const rook_chases_horse = "5k3/9/9/9/h8/9/9/9/1R7/3K5 w - - 0 1";
const char* const chase_cycle = "b2a2 a6b8 a2b2 b8a6";
// The same chase, but the horse runs to d8 beside its king, which guards it.
const char* const guarded_horse = "9/9/4k4/9/2h6/9/9/9/3R5/5K3 w - - 0 1";
const char* const guarded_cycle = "d2c2 c6d8 c2d2 d8c6";

// The same steps against a black rook: pieces of one kind attack each other
// alike, so that is no chase.
const char* const rook_chases_rook = "5k3/9/9/9/r8/9/9/9/1R7/3K5 w - - 0 1";

// The horse on a6 stands still under the red rook's attack while the kings
// and the rook move: attacks that were there before a move are not new.
const char* const standing_attack = "5k3/9/9/9/h8/9/9/9/R8/3K5 w - - 0 1";

struct chase_case_t {
  const char* what;
  const char* fen;
  const char* moves;
  int verdict;
};

const chase_case_t chase_cases[] = {
    {"no moves played", nullptr, "", chase_none},
    {"no repetition", nullptr, "h1g3 h10g8", chase_none},
    {"the side to move chases", rook_chases_horse, chase_cycle, chase_by_side_to_move},
    {"the opponent chases", rook_chases_horse, "b2a2 a6b8 a2b2 b8a6 b2a2", chase_by_opponent},
    {"a piece its king guards", guarded_horse, guarded_cycle, chase_none},
    {"a piece of the same kind", rook_chases_rook, "b2a2 a6b6 a2b2 b6a6", chase_none},
    {"an attack the same move had before", standing_attack, "d1d2 f10f9 d2d1 f9f10", chase_none},
    {"an attack the moved piece had before", standing_attack, "a2a3 f10f9 a3a2 f9f10",
     chase_none},
};

TEST(ChaseRule, Verdicts) {
  for (const chase_case_t& c : chase_cases) {
    SCOPED_TRACE(c.what);
    game_ptr game = start_variant("xiangqi", c.fen);
    ASSERT_TRUE(game);
    game128_t& g = game_of<bb128_t>(game);
    ASSERT_TRUE(play_moves(g, c.moves));
    const uint64_t key = g.board.key;
    const int64_t played = g.moves_played;
    EXPECT_EQ(test_chase(g), c.verdict);
    // The position and history are as they were.
    EXPECT_EQ(g.board.key, key);
    EXPECT_EQ(g.moves_played, played);
  }
}

TEST(ChaseRule, SlotGivesTheVerdict) {
  game_ptr game = start_variant("xiangqi", rook_chases_horse);
  play_moves(*game, chase_cycle);
  EXPECT_EQ(game->test_chase(), chase_by_side_to_move);
  play_moves(*game, chase_cycle);
  EXPECT_EQ(game->test_chase(), chase_by_side_to_move);
}

TEST(ChaseRule, ChasedPiecesAreFollowedToTheirSquares) {
  game_ptr game = start_variant("xiangqi", rook_chases_horse);
  game128_t& g = game_of<bb128_t>(game);
  play_moves(g, chase_cycle);
  // With black's last move taken back, red's last move has just attacked
  // the horse on b8.
  g.unmake_move();
  const bb128_t chased = collect_chases(g, 0);
  EXPECT_EQ(chased, square_set<bb128_t>(9 * 7 + 1));
  g.make_move(g.move_history[g.moves_played]);
}

}  // namespace
