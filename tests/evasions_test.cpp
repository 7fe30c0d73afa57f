// Check evasions: in check, the evasion list keeps every legal move of the
// full move list, and each of them once.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "generator_fixture.h"
#include "legal_fixture.h"
#include "movegen/check.h"
#include "movegen/evasions.h"

namespace {

char fen_buffer[4096];

struct check_position_t {
  const char* variant;
  const char* fen;
  const char* move;  // Played first when not null: a check it gives.
  const char* what;
};

const check_position_t check_positions[] = {
    {"chess", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", nullptr, "rook on the rank"},
    {"chess", "4k3/8/8/8/7b/5n2/R7/4K3 w - - 0 1", nullptr, "knight and bishop"},
    {"chess", "4k3/8/8/8/1b6/8/8/R3K2R w KQ - 0 1", nullptr, "no castling out of check"},
    {"chess", "4k3/8/8/8/1b6/8/3B4/r3K3 w - - 0 1", nullptr, "pinned bishop cannot block"},
    {"chess", "4k3/8/8/8/q7/8/1P6/2RK4 w - - 0 1", nullptr, "queen on a diagonal"},
    {"chess", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", nullptr, "pawn check, en-passant reply"},
    {"chess", "k7/1P6/8/8/8/8/8/r3K3 w - - 0 1", nullptr, "a promotion elsewhere helps not"},
    {"chess", "1r2k3/P7/8/8/8/8/8/1K6 w - - 0 1", nullptr, "capture promotion of the checker"},
    {"chess", "4k3/8/8/8/4N3/8/8/4R1K1 w - - 0 1", "e4f6", "discovered double check"},
    {"chess", "4k3/8/8/8/4N3/8/8/4R1K1 w - - 0 1", "e4c3", "discovered check"},
    // Xiangqi: chariot and cannon on one file; a cannon's screen that can
    // block a chariot's check; horse checks and their leg squares.
    {"xiangqi", "3k5/9/4c4/9/9/9/4r4/8R/2H6/4K4 w - - 0 1", nullptr, "chariot and cannon, one file"},
    {"xiangqi", "5k3/9/9/4c4/9/9/9/4H4/9/r3K4 w - - 0 1", nullptr, "screen can block the chariot"},
    {"xiangqi", "5k3/9/9/9/9/9/9/3h5/R8/4K4 w - - 0 1", nullptr, "horse, leg square open"},
    {"xiangqi", "4k4/9/9/9/4c4/9/R8/9/4A4/3AK4 w - - 0 1", nullptr, "cannon over an advisor"},
    {"xiangqi", "4k4/9/9/4c4/9/9/9/9/4C4/4K4 w - - 0 1", nullptr, "cannon over a cannon"},
    {"xiangqi", "3k5/9/9/9/9/4c4/9/4H4/2h6/4K4 w - - 0 1", nullptr, "horse and cannon"},
    {"xiangqi", "3k5/9/4c4/9/9/6h2/9/9/9/4K4 b - - 0 1", "g5e4", "discovered cannon check"},
    // Drops between, and a check that no drop answers.
    {"crazyhouse", "4k3/8/8/8/8/8/8/r3K3[Nb] w - - 0 1", nullptr, "drops between"},
    {"crazyhouse", "4k3/8/8/8/8/5n2/8/4K3[QRp] w - - 0 1", nullptr, "knight check, drops useless"},
    {"shogi", "4k4/9/9/9/9/9/9/9/r3K4[GS] w - - 0 1", nullptr, "drops between"},
    // Promotions to a royal type: a hoplite capturing the checker or
    // blocking on its promotion rank; a drunk elephant promoting to a
    // crown prince, on the checking line and off it.
    {"spartan", "7K/8/8/8/8/8/1h6/1R2k3 b - - 0 1", nullptr, "hoplite takes or blocks, promoting"},
    {"shoshogi", "r3k4/1E7/9/9/9/9/9/9/K8 w - - 0 1", nullptr, "drunk elephant blocks, promoting"},
    {"shoshogi", "r3k4/9/4E4/9/9/9/9/9/K8 w - - 0 1", nullptr, "drunk elephant promotes anywhere"},
};

// Plays the legal move written as text; false when there is none.
template <bitboard_width B>
bool play(game_template_t<B>& game, const char* text) {
  for (move_t move : legal_moves_from_entry(game))
    if (move_texts({move}) == text) {
      game.make_move(move);
      game.update_check_status();
      return true;
    }
  return false;
}

bool play(game_t& game, const char* text) {
  if (auto* narrow = as_width<bb64_t>(&game)) return play(*narrow, text);
  return play(*as_width<bb128_t>(&game), text);
}

TEST(Evasions, HandPickedChecksKeepEveryLegalMoveOnce) {
  for (const check_position_t& c : check_positions) {
    SCOPED_TRACE(std::string(c.variant) + " " + c.fen + " " + (c.move ? c.move : "") + " (" +
                 c.what + ")");
    auto game = create_small_game(c.variant);
    ASSERT_NE(game, nullptr);
    set_position(*game, c.fen);
    if (c.move) {
      ASSERT_TRUE(play(*game, c.move));
    }
    ASSERT_TRUE(game->side_in_check(game->get_side_to_move()));
    expect_evasions_match_full_list(*game);
  }
}

// Random games from the start position that prefer checking moves; every
// position in check reached on the way is tested. Returns their number.
template <bitboard_width B>
int test_checks_of_random_games(game_template_t<B>& game, uint32_t seed, int games, int plies) {
  std::mt19937 random(seed);
  int tested = 0;
  for (int g = 0; g < games; g++) {
    game.start_new_game();
    game.update_check_status();
    for (int ply = 0; ply < plies; ply++) {
      const int side = game.get_side_to_move();
      if (game.board.status & status_in_check) {
        tested++;
        SCOPED_TRACE(std::string(game.make_fen_string(fen_buffer)));
        if (!expect_evasions_match_full_list(game)) return tested;
      }
      const std::vector<move_t> legal = legal_moves_from_entry(game);
      if (legal.empty()) break;
      std::vector<move_t> checks;
      for (move_t move : legal) {
        game.make_move(move);
        if (game.side_in_check(side ^ 1)) checks.push_back(move);
        game.unmake_move();
      }
      const std::vector<move_t>& pool = !checks.empty() && random() % 3 ? checks : legal;
      game.make_move(pool[random() % pool.size()]);
      game.update_check_status();
    }
  }
  return tested;
}

struct playout_case_t {
  const char* variant;
  uint32_t seed;
};

// Besides the six main families: gating in check (seirawan), force drop
// with promotion in place (sittuyin) and a board of 100 squares (grand).
const playout_case_t playout_cases[] = {
    {"chess", 1},    {"xiangqi", 2},   {"shogi", 3}, {"crazyhouse", 4}, {"spartan", 5},
    {"shoshogi", 6}, {"seirawan", 7},  {"sittuyin", 8}, {"grand", 9},
};

TEST(Evasions, ChecksOfRandomGamesKeepEveryLegalMoveOnce) {
  for (const playout_case_t& c : playout_cases) {
    SCOPED_TRACE(c.variant);
    auto game = create_small_game(c.variant);
    ASSERT_NE(game, nullptr);
    int tested;
    if (auto* narrow = as_width<bb64_t>(game.get()))
      tested = test_checks_of_random_games(*narrow, c.seed, 30, 150);
    else
      tested = test_checks_of_random_games(*as_width<bb128_t>(game.get()), c.seed, 30, 150);
    EXPECT_GE(tested, 300);
  }
}

// A board of 8 x 8 with pieces no built-in variant has: a nightrider
// (X), a lion that leaps twice (L) and a cannon (C), with king and rook.
std::unique_ptr<test_game_t<bb64_t>> make_fairy_game() {
  auto g = std::make_unique<test_game_t<bb64_t>>(8, 8);
  g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
  g->add("Rook", "R,r", "R", "slide (H,V)");
  g->add("Nightrider", "X,x", "X", "ride (1,2)");
  g->add("Lion", "L,l", "L", "leap ((1,1)|(1,0))+((1,1)|(1,0))");
  g->add("Cannon", "C,c", "C", "slide (H,V)", "hop (H,V)");
  g->finish();
  return g;
}

const check_position_t fairy_checks[] = {
    {"", "7k/3x4/1R6/6R1/8/8/8/K7 w - - 0 1", nullptr, "nightrider, blocks on its path"},
    {"", "4k3/8/8/8/3L4/4l3/8/4K3 w - - 0 1", nullptr, "lion checks, own lion moves"},
    {"", "4k3/4c3/8/8/8/8/4L3/4K3 w - - 0 1", nullptr, "lion screens a cannon"},
    {"", "4k3/4c3/8/8/4R3/8/8/4K3 w - - 0 1", nullptr, "rook screens a cannon"},
};

TEST(Evasions, FairyCheckersKeepEveryLegalMoveOnce) {
  auto g = make_fairy_game();
  for (const check_position_t& c : fairy_checks) {
    SCOPED_TRACE(std::string(c.fen) + " (" + c.what + ")");
    g->fen(c.fen);
    g->game->update_check_status();
    ASSERT_TRUE(g->board().status & status_in_check);
    expect_evasions_match_full_list(*g->game);
  }
}

// A pawn on its last rank that may turn into a second royal piece where it
// stands ends the check that way; each request of the evasion generator
// sees the pawn, but the promotion is listed once.
TEST(Evasions, PromotionInPlaceToARoyalPieceOnce) {
  using G64 = board_geometry_t<bb64_t>;
  auto g = std::make_unique<test_game_t<bb64_t>>(4, 4);
  g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
  g->add("Pawn", "P,p", "P", "step N", nullptr, pf_no_return);
  g->add("Prince", "I,i", "I", "leap (1,1)", nullptr, pf_royal);
  g->add("Rook", "R,r", "R", "slide (H,V)");
  g->promotion(1, 0, G64::rank_mask[3], G64::rank_mask[0], 1u << 2);
  g->finish(rf_promote_here);
  g->fen("rP1k/4/4/K3 w - - 0 1");
  g->game->update_check_status();
  ASSERT_TRUE(g->board().status & status_in_check);
  expect_evasions_match_full_list(*g->game);
  EXPECT_EQ(sorted_move_texts(legal_moves_from_entry(*g->game)), "a1b1 a1b2 b4b4i");
}

// The evasion list itself, before the legal filter.
template <bitboard_width B>
std::string evasion_texts(const game_template_t<B>& game) {
  owned_list_t owned;
  EXPECT_TRUE(generate_evasions(game.movegen, owned.list, game.board, game.board.side_to_move));
  return move_texts(owned.moves());
}

TEST(Evasions, RookCheckListsKingMovesCaptureAndUnpinnedBlocks) {
  auto game = create_small_game("chess");
  // The king may not step along the rook's rank (b1, d1); the knight on
  // c3 is pinned and may not block on b1; the rook on a8 takes.
  set_position(*game, "R1r1k3/8/8/8/8/2N5/3N4/r1K5 w - - 0 1");
  EXPECT_EQ(evasion_texts(*as_width<bb64_t>(game.get())), "c1b2 c1c2 a8a1 d2b1");
}

TEST(Evasions, DoubleCheckOffersBlocksButOnlyKingMovesAreLegal) {
  auto game = create_small_game("chess");
  set_position(*game, "4k3/8/8/8/7b/5n2/R7/4K3 w - - 0 1");
  auto& g = *as_width<bb64_t>(game.get());
  EXPECT_NE(evasion_texts(g).find("a2f2"), std::string::npos);
  EXPECT_EQ(sorted_move_texts(legal_moves_from_entry(g)), "e1d1 e1e2 e1f1");
}

TEST(Evasions, HorseCheckOffersItsLegSquare) {
  auto game = create_small_game("xiangqi");
  set_position(*game, "5k3/9/9/9/9/9/9/3h5/R8/4K4 w - - 0 1");
  auto& g = *as_width<bb128_t>(game.get());
  EXPECT_NE(evasion_texts(g).find("a2d2"), std::string::npos);
  EXPECT_NE(move_texts(legal_moves_from_entry(g)).find("a2d2"), std::string::npos);
}

TEST(Evasions, SeveralRoyalPiecesDecline) {
  auto game = create_small_game("spartan");
  auto& g = *as_width<bb64_t>(game.get());
  set_position(*game, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR b KQ - 0 1");
  owned_list_t owned;
  movelist_push(owned.list, move_t(12345));
  EXPECT_FALSE(generate_evasions(g.movegen, owned.list, g.board, 1));
  EXPECT_EQ(owned.moves(), std::vector<move_t>{move_t(12345)});
}

}  // namespace
