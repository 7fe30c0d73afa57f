#include "search/exchange_evaluation.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/game_template.h"
#include "game/hash_keys.h"
#include "game/movelist.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

struct exchange_case_t {
  const char* variant;
  const char* fen;
  const char* move;
  int expected;
  const char* what;
};

// Piece values: chess P 100, N and B 325, R 500, Q 975, K 8000 (sort value
// 24000); crazyhouse N 162; xiangqi P 100, C 450, R 950.
const exchange_case_t exchange_cases[] = {
    {"chess", "3rk3/8/8/3q4/4P3/8/8/4K3 w - - 0 1", "e4d5", 975 - 50,
     "a pawn takes a defended queen: the queen less half the pawn, at once"},
    {"chess", "4k3/8/8/8/8/8/8/4R2K w - - 0 1", "e1e8", 24000 - 250,
     "a royal victim counts 16000 above its value"},
    {"chess", "3qk3/8/8/3r4/8/8/3R4/3RK3 w - - 0 1", "d2d5", 500,
     "a rook takes a rook the queen defends; the second rook keeps the queen off"},
    {"chess", "4k3/8/8/8/3p4/8/8/1N2K3 w - - 0 1", "b1c3", -325,
     "a quiet move to a square a pawn attacks"},
    {"chess", "4k3/8/8/8/3p4/8/8/1N2K3 w - - 0 1", "b1a3", 0, "a quiet move to a safe square"},
    {"chess", "4k3/8/8/8/3p4/8/1P6/1N2K3 w - - 0 1", "b1c3", -225,
     "a quiet move to an attacked square that a pawn defends"},
    {"chess", "3r2k1/3r4/8/3p4/8/2N5/3R4/3R2K1 w - - 0 1", "c3d5", 100,
     "two rooks on a file behind each other on both sides"},
    {"chess", "3r2k1/3r4/8/3p4/8/2N5/3R4/6K1 w - - 0 1", "c3d5", -225,
     "the same without the second white rook"},
    {"chess", "4k3/8/8/3p4/4p3/5B2/6Q1/4K3 w - - 0 1", "f3e4", -125,
     "the queen behind the bishop recaptures: two pawns for the bishop"},
    {"chess", "4k3/8/8/4p3/8/8/8/4K3 w - - 0 1", "e1e2", 0, "a king move to a safe square"},
    {"crazyhouse", "4k3/8/8/3p4/8/8/8/4K3[N] w - - 0 1", "N@e4", -162,
     "a drop onto a square a pawn attacks"},
    {"crazyhouse", "4k3/8/8/3p4/8/8/8/4K3[N] w - - 0 1", "N@a4", 0, "a drop onto a safe square"},
    // The drop's word has no from-square: read as one, it would be b1 and
    // open the rook's line.
    {"crazyhouse", "4k3/8/8/8/8/8/8/rN2K3[B] w - - 0 1", "B@c1", 0,
     "a drop beside a blocked line: no square is vacated"},
    {"xiangqi", "4rk3/9/9/4p4/9/4R4/4P4/9/4C4/3K5 w - - 0 1", "e5e7", 100,
     "the cannon recaptures once the rook has left its line"},
    {"xiangqi", "4rk3/9/9/4p4/9/4R4/9/9/4C4/3K5 w - - 0 1", "e5e7", -850,
     "without a screen the cannon cannot recapture"},
};

struct game_deleter_t {
  void operator()(game_t* game) const { delete game; }
};
using game_ptr = std::unique_ptr<game_t, game_deleter_t>;

game_ptr new_game(const char* variant, const char* fen) {
  game_ptr game(create_variant_game(variant));
  if (!game) return game;
  game->start_new_game();
  game->setup_from_fen(fen, false);
  return game;
}

// The move of the text among the pseudo-legal moves (so that a king can be
// taken).
move_t find_move(game_t& game, const char* text) {
  movelist_t list;
  movelist_init(list);
  game.generate_moves(&list);
  const move_t move = game.move_string_to_move(text, &list);
  movelist_release(list);
  return move;
}

class ExchangeEvaluation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { init_hash_keys(); }
  small_hash_t small_hash;
};

TEST_F(ExchangeEvaluation, TableOfPositions) {
  for (const exchange_case_t& c : exchange_cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.fen + " " + c.move);
    game_ptr game = new_game(c.variant, c.fen);
    ASSERT_TRUE(game);
    const move_t move = find_move(*game, c.move);
    ASSERT_NE(move, null_move);
    EXPECT_EQ(game->static_exchange_evaluation(move), c.expected);
    // A second ask comes from the cache with the same answer.
    EXPECT_EQ(game->static_exchange_evaluation(move), c.expected);
  }
}

// The cache tells positions apart: the same move word in another position
// gets its own answer, and a new game forgets what was cached.
TEST_F(ExchangeEvaluation, CacheKeepsPositionsApart) {
  game_ptr game = new_game("chess", "4k3/8/8/8/3p4/8/8/1N2K3 w - - 0 1");
  const move_t move = find_move(*game, "b1c3");
  EXPECT_EQ(game->static_exchange_evaluation(move), -325);
  // A pawn in front of c3 that does not attack it.
  game->setup_from_fen("4k3/8/8/8/2p5/8/8/1N2K3 w - - 0 1", false);
  ASSERT_EQ(find_move(*game, "b1c3"), move);
  EXPECT_EQ(game->static_exchange_evaluation(move), 0);
  game->setup_from_fen("4k3/8/8/8/3p4/8/8/1N2K3 w - - 0 1", false);
  EXPECT_EQ(game->static_exchange_evaluation(move), -325);
}

// A piece taken back into the hand is a move of one pickup and nothing
// else: it exchanges nothing, and no field it lacks is read.
TEST_F(ExchangeEvaluation, PickupExchangesNothing) {
  game_ptr game = new_game("crazyhouse", "4k3/8/8/3p4/4N3/8/8/4K3[] w - - 0 1");
  const int knight_square = 3 * 8 + 4;  // e4
  move_t pickup = move_with_mover(piece_code(0, 0));
  pickup = move_add_pickup(pickup, knight_square);
  pickup = move_add_hold(pickup, piece_code(0, 0), true);
  EXPECT_EQ(game->static_exchange_evaluation(pickup), 0);
}

}  // namespace
