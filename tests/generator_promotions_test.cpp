// Promotions: zones, choices, declining, the maximum count, entry zones,
// "promote by move" and "quiet promotion", for steppers and leapers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator_fixture.h"

namespace {

using G64 = board_geometry_t<bb64_t>;
const bb64_t all = ~bb64_t(0);

TEST(GeneratorPromotions, ChessPawnOrder) {
  auto g = make_chess<bb64_t>();
  g->fen("3r1n1k/4P3/8/8/8/8/8/K7 w - - 0 1");
  // Choices in type order; the push, then the capture north-east before
  // the one north-west; no plain move onto the last rank.
  EXPECT_EQ(describe(*g, masked_moves(*g, squares_of<bb64_t>({"e7"}), all)),
            "xe7 N@e8, xe7 B@e8, xe7 R@e8, xe7 Q@e8, "
            "xe7 xf8 N@f8, xe7 xf8 B@f8, xe7 xf8 R@f8, xe7 xf8 Q@f8, "
            "xe7 xd8 N@d8, xe7 xd8 B@d8, xe7 xd8 R@d8, xe7 xd8 Q@d8");
  for (move_t m : masked_moves(*g, squares_of<bb64_t>({"e7"}), all))
    EXPECT_TRUE(move_is_irreversible(m) && move_is_promotion(m));
}

enum zone_type_t { z_king, z_pawn, z_ferz, z_retreater, z_gold };

// A 5 x 5 board whose promotion zone is rank 5 for white: a Pawn (step N),
// a Ferz (leaper), a Retreater (step S) and the Gold they all promote to.
std::unique_ptr<test_game_t<bb64_t>> make_zones(rule_flags_t rules = 0) {
  auto g = std::make_unique<test_game_t<bb64_t>>(5, 5);
  g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
  g->add("Pawn", "P,p", "P", "step N", nullptr, pf_no_return);
  g->add("Ferz", "F,f", "F", "leap (1,1)");
  g->add("Retreater", "R,r", "R", "step S");
  g->add("Gold", "G,g", "G", "leap (1,0)");
  for (int t : {z_pawn, z_ferz, z_retreater})
    g->promotion(t, 0, G64::rank_mask[4], G64::rank_mask[0], 1u << z_gold);
  g->finish(rules);
  return g;
}

std::string moves_from(test_game_t<bb64_t>& g, const char* square, uint32_t promotion_mask = ~0u,
                       uint32_t decline_mask = ~0u) {
  return describe(g, masked_moves(g, squares_of<bb64_t>({square}), all, promotion_mask, ~0u,
                                  decline_mask));
}

TEST(GeneratorPromotions, OptionalAndMandatorySquares) {
  auto g = make_zones();
  piece_table_t<bb64_t>& p = g->pieces();
  // Ranks 4 and 5 promote; on rank 4 the promotion may be declined.
  for (int t : {z_pawn, z_ferz, z_retreater}) {
    p.promotion_rules[t][0].zone[0] = G64::rank_mask[3] | G64::rank_mask[4];
    p.promotion_zone[0][t] = G64::rank_mask[3] | G64::rank_mask[4];
    p.optional_zone[0][t] = G64::rank_mask[3];
  }
  g->fen("k4/5/P1F2/5/4K w - - 0 1");
  // Entering the optional zone: promotion and plain move; the leaper only
  // while the decline mask allows it, the stepper always.
  EXPECT_EQ(moves_from(*g, "a3"), "xa3 G@a4, a3-a4");
  EXPECT_EQ(moves_from(*g, "c3"), "c3-b2, c3-d2, c3-b4, c3-d4, xc3 G@b4, xc3 G@d4");
  EXPECT_EQ(moves_from(*g, "c3", ~0u, 0), "c3-b2, c3-d2, xc3 G@b4, xc3 G@d4");
  EXPECT_EQ(moves_from(*g, "a3", ~0u, 0), "xa3 G@a4, a3-a4");
  // The mandatory zone: only the promotion.
  g->fen("k4/2P2/5/5/4K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c4"), "xc4 G@c5");
  // A leaper standing in the mandatory zone promotes on every move, also
  // leaving the zone, and keeps no plain move.
  g->fen("k1F2/5/5/5/4K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c5"), "xc5 G@b4, xc5 G@d4");
  // A stepper leaving for the optional zone keeps its plain move.
  g->fen("k1R2/5/5/5/4K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c5"), "xc5 G@c4, c5-c4");
  // A promotion mask of 0: no promotion, and no move onto the mandatory
  // zone at all.
  g->fen("k4/2P2/5/5/4K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c4", 0), "");
  // The same when every choice has reached its maximum count.
  p.max_count[z_gold][0] = 1;
  g->fen("k4/2P2/5/5/G3K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c4"), "");
}

// A stepper leaving the mandatory zone promotes and has no plain move;
// under "promote here" the move is plain (and it may promote in place).
TEST(GeneratorPromotions, StepperLeavingTheZone) {
  auto g = make_zones();
  g->fen("k1R2/5/5/5/4K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c5"), "xc5 G@c4");
  g = make_zones(rf_promote_here);
  g->fen("k1R2/5/5/5/4K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c5"), "xc5 G@c5, c5-c4");
}

TEST(GeneratorPromotions, EntryZoneNarrowerThanTheZone) {
  auto g = make_zones();
  piece_table_t<bb64_t>& p = g->pieces();
  p.promotion_rules[z_ferz][0].zone[0] = G64::rank_mask[3] | G64::rank_mask[4];
  p.promotion_zone[0][z_ferz] = G64::rank_mask[3] | G64::rank_mask[4];
  p.optional_zone[0][z_ferz] = G64::rank_mask[3];
  p.entry_zone[0][z_ferz] = squares_of<bb64_t>({"d4", "d5"});
  g->fen("k4/5/2F2/5/4K w - - 0 1");
  // b4 is optional but outside the entry zone: only the plain move.
  EXPECT_EQ(moves_from(*g, "c3"), "c3-b2, c3-d2, c3-b4, c3-d4, xc3 G@d4");
  // b5 is mandatory but outside the entry zone: no move at all. From c4,
  // in the zone, every move promotes.
  g->fen("k4/2F2/5/5/4K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c4"), "c4-b3, c4-d3, xc4 G@b3, xc4 G@d3, xc4 G@d5");
}

TEST(GeneratorPromotions, PromoteByMove) {
  auto g = make_zones(rf_promote_by_move);
  g->add("Ferz", "X,x", "X", "leap (1,1)");
  const int choice = 5;
  g->promotion(z_pawn, 0, G64::rank_mask[3] | G64::rank_mask[4], G64::rank_mask[0], 1u << choice);
  g->finish();
  // The pawn's steps stay plain; in its zone it promotes by the choice's
  // diagonal moves, captures included.
  g->fen("4k/1P1g1/5/5/K4 w - - 0 1");
  EXPECT_EQ(moves_from(*g, "b4"), "b4-b5, xb4 X@a3, xb4 X@c3, xb4 X@a5, xb4 X@c5");
  g->fen("4k/2P2/1g3/5/K4 w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c4"), "c4-c5, xc4 X@d3, xc4 X@b5, xc4 X@d5, xc4 xb3 X@b3");
  // Under "quiet promotion" too: no capture.
  g->board().rule_flags |= rf_quiet_promotion;
  EXPECT_EQ(moves_from(*g, "c4"), "c4-c5, xc4 X@d3, xc4 X@b5, xc4 X@d5");
  // Outside every zone: none.
  g->fen("4k/5/2P2/5/K4 w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c3"), "c3-c4");
}

TEST(GeneratorPromotions, QuietPromotion) {
  auto g = make_zones(rf_quiet_promotion);
  g->add("Lance", "L,l", "L", "step N", "step NE, NW");
  const int lance = 5;
  g->promotion(lance, 0, G64::rank_mask[4], G64::rank_mask[0], 1u << z_gold);
  g->finish();
  // The stepper captures into the zone plainly; the leaper cannot capture
  // on the mandatory zone at all.
  g->fen("kg1g1/2L2/5/5/4K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c4"), "xc4 G@c5, xd5 c4-d5, xb5 c4-b5");
  g->fen("kg1g1/2F2/5/5/4K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c4"), "c4-b3, c4-d3");
}

// In a drop game a capture promotion sends its victim to the hand like the
// plain capture.
TEST(GeneratorPromotions, CapturePromotionsCarryTheHoldField) {
  auto g = make_chess<bb64_t>(8, 8, rf_allow_drop | rf_keep_capture);
  g->fen("3r3k/4P3/8/8/8/8/8/K7 w - - 0 1");
  const std::vector<move_t> moves = masked_moves(*g, squares_of<bb64_t>({"e7"}), g->board().side[1]);
  EXPECT_EQ(describe(*g, moves),
            "xe7 xd8 N@d8 [+R], xe7 xd8 B@d8 [+R], xe7 xd8 R@d8 [+R], xe7 xd8 Q@d8 [+R]");
  g->board().rule_flags |= rf_return_capture;
  EXPECT_EQ(describe(*g, masked_moves(*g, squares_of<bb64_t>({"e7"}), g->board().side[1])),
            "xe7 xd8 N@d8 [+r], xe7 xd8 B@d8 [+r], xe7 xd8 R@d8 [+r], xe7 xd8 Q@d8 [+r]");
  // Without a drop rule captures go to no hand.
  g->board().rule_flags &= ~rf_drops;
  EXPECT_EQ(describe(*g, masked_moves(*g, squares_of<bb64_t>({"e7"}), g->board().side[1])),
            "xe7 xd8 N@d8, xe7 xd8 B@d8, xe7 xd8 R@d8, xe7 xd8 Q@d8");
}

}  // namespace
