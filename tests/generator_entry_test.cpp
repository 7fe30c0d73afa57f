// The generator's front door: captures-only mode, forced capture, gating,
// and the hand of two-leg captures in drop games.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/move_text.h"
#include "generator_fixture.h"
#include "search/hash_table.h"
#include "variants/variant_table.h"

namespace {

using G64 = board_geometry_t<bb64_t>;
const bb64_t all = ~bb64_t(0);

TEST(GeneratorEntry, CapturesOnlyAddsQuietMovesIntoPromotionZones) {
  auto g = make_chess<bb64_t>();
  g->fen("4k3/1P6/8/8/3p4/4P3/8/4K3 w - - 0 1");
  EXPECT_EQ(describe(*g, player_moves(*g, true)),
            "xd4 e3-d4, xb7 N@b8, xb7 B@b8, xb7 R@b8, xb7 Q@b8");
  // Without captures the promotion pushes remain.
  g->fen("4k3/1P6/8/8/8/4P3/8/4K3 w - - 0 1");
  EXPECT_EQ(describe(*g, player_moves(*g, true)), "xb7 N@b8, xb7 B@b8, xb7 R@b8, xb7 Q@b8");
}

TEST(GeneratorEntry, ForcedCapture) {
  auto g = make_chess<bb64_t>(8, 8, rf_forced_capture);
  // An en-passant capture is a capture too.
  g->fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  EXPECT_EQ(describe(*g, player_moves(*g)), "xd5 e5-d6");
  g->fen("4k2r/8/8/3pP3/8/8/8/4K2R w - - 0 1");
  EXPECT_EQ(describe(*g, player_moves(*g)), "xh8 h1-h8");
  // With no capture every other move.
  g->fen("4k3/8/8/8/4P3/8/8/4K3 w - - 0 1");
  EXPECT_EQ(describe(*g, player_moves(*g)), "e1-d1, e1-f1, e1-d2, e1-e2, e1-f2, e4-e5");
}

TEST(GeneratorEntry, PromotionsInPlaceTwiceInCapturesOnlyMode) {
  auto g = std::make_unique<test_game_t<bb64_t>>(4, 4);
  g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
  g->add("Pawn", "P,p", "P", "step N", nullptr, pf_no_return);
  g->add("Gold", "G,g", "G", "leap (1,0)");
  g->promotion(1, 0, G64::rank_mask[3], G64::rank_mask[0], 1u << 2);
  g->finish(rf_promote_here);
  g->fen("1P1k/4/4/K3 w - - 0 1");
  EXPECT_EQ(describe(*g, player_moves(*g, true)), "xb4 G@b4, xb4 G@b4");
}

// Forced capture beside the moves that ignore the target mask: a promotion
// in place or a pickup is no capture. It is listed only when no capture
// exists, then once; in captures-only mode it stays beside the captures.
struct forced_capture_case_t {
  rule_flags_t rules;
  const char* fen;
  bool captures_only;
  const char* moves;
};
const forced_capture_case_t forced_capture_cases[] = {
    {rf_promote_here, "1P1k/4/4/K3 w - - 0 1", false, "a1-b1, a1-a2, a1-b2, xb4 G@b4"},
    {rf_promote_here, "1P1k/4/p3/K3 w - - 0 1", false, "xa2 a1-a2"},
    {rf_promote_here, "1P1k/4/p3/K3 w - - 0 1", true, "xa2 a1-a2, xb4 G@b4, xb4 G@b4"},
    {rf_allow_pickup, "3k/4/p3/K1G1 w - - 0 1", false, "xa2 a1-a2"},
    {rf_allow_pickup, "3k/4/4/K1G1 w - - 0 1", false,
     "xc1 [+G], a1-b1, a1-a2, a1-b2, c1-b1, c1-d1, c1-c2"},
};

TEST(GeneratorEntry, ForcedCaptureListsNoMoveThatTakesNothingBesideCaptures) {
  for (const forced_capture_case_t& c : forced_capture_cases) {
    SCOPED_TRACE(c.fen);
    auto g = std::make_unique<test_game_t<bb64_t>>(4, 4);
    g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
    g->add("Pawn", "P,p", "P", "step N", nullptr, pf_no_return);
    g->add("Gold", "G,g", "G", "leap (1,0)");
    g->promotion(1, 0, G64::rank_mask[3], G64::rank_mask[0], 1u << 2);
    g->finish(rf_forced_capture | c.rules);
    g->fen(c.fen);
    EXPECT_EQ(describe(*g, player_moves(*g, c.captures_only)), c.moves);
  }
}

// Seirawan: held pieces enter by gating behind unmoved back-rank pieces.
class GatingTest : public ::testing::Test {
 protected:
  uint64_t saved_hash = default_hash_size;
  game_template_t<bb64_t>* game = nullptr;
  void SetUp() override {
    default_hash_size = 1024;
    game = static_cast<game_template_t<bb64_t>*>(create_variant_game("seirawan"));
    ASSERT_NE(game, nullptr);
  }
  void TearDown() override {
    delete game;
    default_hash_size = saved_hash;
  }
  std::vector<move_t> moves() {
    movelist_t list;
    movelist_init(list);
    generate_player_moves(game->movegen, list, game->board, game->board.side_to_move, false,
                          ~0u);
    std::vector<move_t> out(list.moves, list.moves + list.count);
    movelist_release(list);
    return out;
  }
  std::string text(const std::vector<move_t>& list) {
    std::string out;
    for (move_t m : list) {
      if (!out.empty()) out += ", ";
      out += move_to_string(m);
    }
    return out;
  }
};

TEST_F(GatingTest, GatedMovesFollowThePlainOnes) {
  game->start_new_game();
  const std::vector<move_t> list = moves();
  ASSERT_EQ(list.size(), 28u);
  std::vector<move_t> gated(list.begin() + 20, list.end());
  for (size_t i = 0; i < gated.size(); i++) {
    const move_t plain = list[i / 2];
    EXPECT_EQ(move_from(gated[i]), move_from(plain));
    EXPECT_EQ(move_to(gated[i]), move_to(plain));
    EXPECT_TRUE(move_is_gate(gated[i]));
    EXPECT_TRUE(move_is_irreversible(gated[i]));
    EXPECT_EQ(move_drop_square(gated[i], 0), move_from(plain));
  }
}

TEST_F(GatingTest, PinnedBackRankPieceKeepsItsBackRankMoves) {
  game->setup_from_fen("4k3/8/8/8/8/8/8/r2RK3[H] w D - 0 1", false);
  std::vector<std::string> rook;
  for (move_t m : moves())
    if (move_from(m) == parse_square("d1")) rook.push_back(move_to_string(m));
  std::sort(rook.begin(), rook.end());
  EXPECT_EQ(rook, (std::vector<std::string>{"d1a1", "d1a1h", "d1b1", "d1b1h", "d1c1", "d1c1h"}));
}

// A king and partner that exchange squares leave no vacated square behind:
// the castling is not gated, and every gated move makes and takes back
// cleanly.
TEST_F(GatingTest, CastlingOntoEachOthersSquaresIsNotGated) {
  const char* fen = "pp6/8/8/8/8/PP6/NRPPPPPP/2RKb1KB[NBRQHEKPPPqhep] w QG - 1 1";
  game->setup_from_fen(fen, false);
  const std::string before = game->make_fen_string(nullptr);
  int castlings = 0;
  const std::vector<move_t> list = moves();
  for (move_t m : list) {
    if (move_swaps(m) == 2) {
      castlings++;
      EXPECT_FALSE(move_is_gate(m)) << move_to_string(m);
    }
    game->make_move(m);
    game->unmake_move();
    EXPECT_EQ(game->make_fen_string(nullptr), before) << move_to_string(m);
  }
  EXPECT_EQ(castlings, 1);
}

// Drops and pickups carry a hold field of their own and no board origin:
// they are never gated.
TEST(GeneratorEntryGating, DropsAndPickupsAreNotGated) {
  auto g = make_chess<bb64_t>(8, 8, rf_gate_drop | rf_allow_drop | rf_allow_pickup);
  g->fen("r3k3/8/8/8/8/8/8/R3K3[N] w Qq - 0 1");
  int gated = 0;
  for (move_t m : player_moves(*g)) {
    if (!move_is_gate(m)) continue;
    gated++;
    EXPECT_GT(move_swaps(m), 0) << describe(*g, m);
  }
  EXPECT_GT(gated, 0);
}

// In drop games a two-leg capture sends its victim to the hand; a double
// capture sends the first victim.
TEST(GeneratorEntry, TwoLegCapturesToHand) {
  auto g = std::make_unique<test_game_t<bb64_t>>(8, 8);
  g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
  g->add("Lion", "L,l", "L", "leap ((1,1)|(1,0))+((1,1)|(1,0))");
  g->add("Pawn", "P,p", "P", "step N");
  g->finish(rf_allow_drop | rf_keep_capture);
  g->fen("7k/8/8/8/3Lpl2/8/8/7K w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, squares_of<bb64_t>({"d4"}), g->board().side[1],
                                      ~0u, ~0u, ~0u, true)),
            "d4-d4, xe4 d4-e4 [+P], xe4 xf4 d4-f4 [+P], xe4 d4-d4 [+P], xf4 d4-f4 [+L]");
}

}  // namespace

namespace {

// The game's generate_moves operation lists the pseudo-legal moves of the
// side to move, every type free to decline promotions.
TEST(GeneratorEntry, GameOperation) {
  auto g = make_chess<bb64_t>();
  g->fen("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
  game_t* game = g->game.get();
  movelist_t list;
  movelist_init(list);
  movelist_push(list, move_t(1));
  game->generate_moves(&list);
  EXPECT_EQ(describe(*g, std::vector<move_t>(list.moves, list.moves + list.count)),
            describe(*g, player_moves(*g)));
  EXPECT_EQ(list.count, 16);
  movelist_release(list);
}

}  // namespace
