// The switch-dependent parts of the generator on a 4 x 4 board: drops,
// force drop, pickups and promotion in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator_fixture.h"

namespace {

enum mini_type_t { m_pawn, m_king, m_gold, m_silver };

using G64 = board_geometry_t<bb64_t>;

// Pawn (promotes on the last rank to Gold or Silver), King, Gold (wazir),
// Silver (ferz).
std::unique_ptr<test_game_t<bb64_t>> make_mini(rule_flags_t rules, piece_flags_t pawn_flags = 0) {
  auto g = std::make_unique<test_game_t<bb64_t>>(4, 4);
  g->add("Pawn", "P,p", " ", "step N", "step NE, NW", pf_no_return | pawn_flags);
  g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
  g->add("Gold", "G,g", "G", "leap (1,0)");
  g->add("Silver", "S,s", "S", "leap (1,1)");
  g->promotion(m_pawn, 0, G64::rank_mask[3], G64::rank_mask[0], 1u << m_gold | 1u << m_silver);
  g->finish(rules);
  piece_table_t<bb64_t>& p = g->pieces();
  p.drop_zone[0][m_pawn] = G64::board_all & ~G64::rank_mask[3];
  p.drop_zone[1][m_pawn] = G64::board_all & ~G64::rank_mask[0];
  return g;
}

std::string drops_of(const char* symbol, std::initializer_list<const char*> squares,
                     const char* promoted = nullptr) {
  std::string out;
  auto drop = [&](const char* piece, const char* square) {
    if (!out.empty()) out.append(", ");
    out.append(piece).append("@").append(square).append(" [-").append(symbol).append("]");
  };
  for (const char* s : squares) {
    drop(symbol, s);
    if (promoted) drop(promoted, s);
  }
  return out;
}

const bb64_t all = ~bb64_t(0);

TEST(GeneratorDrops, DropsComeFirstByTypeThenSquare) {
  auto g = make_mini(rf_allow_drop);
  g->fen("3k/4/4/K3[PG] w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, all)),
            drops_of("P", {"b1", "c1", "d1", "a2", "b2", "c2", "d2", "a3", "b3", "c3", "d3"}) +
                ", " +
                drops_of("G", {"b1", "c1", "d1", "a2", "b2", "c2", "d2", "a3", "b3", "c3", "d3",
                               "a4", "b4", "c4"}) +
                ", a1-b1, a1-a2, a1-b2");
  for (move_t m : masked_moves(*g, all, all)) EXPECT_TRUE(!move_is_drop(m) || move_is_irreversible(m));

  // The hand mask and the to-mask narrow the drops; a hand mask of 0 or the
  // entry without drops lists none.
  EXPECT_EQ(describe(*g, masked_moves(*g, bb64_t(0), squares_of<bb64_t>({"c3", "a4"}),
                                      ~0u, 1u << m_gold)),
            "G@c3 [-G], G@a4 [-G]");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, all, ~0u, 0)), "a1-b1, a1-a2, a1-b2");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, all, ~0u, ~0u, ~0u, true)),
            "a1-b1, a1-a2, a1-b2");
}

TEST(GeneratorDrops, PromoteDropFollowsEachPlainDrop) {
  auto g = make_mini(rf_allow_drop | rf_promote_drop);
  g->fen("3k/4/4/K3[P] w - - 0 1");
  const bb64_t to = squares_of<bb64_t>({"b1", "c3"});
  EXPECT_EQ(describe(*g, masked_moves(*g, bb64_t(0), to)),
            "P@b1 [-P], G@b1 [-P], S@b1 [-P], P@c3 [-P], G@c3 [-P], S@c3 [-P]");
  const std::vector<move_t> moves = masked_moves(*g, bb64_t(0), to);
  EXPECT_EQ(move_piece_type(moves[1]), m_gold);
  // The promotion mask filters the promoted forms, the maximum count caps
  // them (pieces in hand do not count).
  EXPECT_EQ(describe(*g, masked_moves(*g, bb64_t(0), to, 1u << m_silver)),
            "P@b1 [-P], S@b1 [-P], P@c3 [-P], S@c3 [-P]");
  g->pieces().max_count[m_gold][0] = 1;
  g->fen("3k/4/G3/K3[PG] w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, bb64_t(0), squares_of<bb64_t>({"b1"}), ~0u,
                                      1u << m_pawn)),
            "P@b1 [-P], S@b1 [-P]");
}

TEST(GeneratorDrops, ForceDrop) {
  auto g = make_mini(rf_force_drop);
  g->fen("3k/4/4/K3[G] w - - 0 1");
  const std::vector<move_t> drops = masked_moves(*g, all, all);
  EXPECT_EQ(drops.size(), 14u);
  for (move_t m : drops) EXPECT_TRUE(move_is_drop(m));
  // Holding a droppable piece with no square left for it: nothing at all.
  EXPECT_TRUE(masked_moves(*g, all, squares_of<bb64_t>({"a1", "d4"})).empty());
  // Held pieces outside the hand mask: the board moves.
  EXPECT_EQ(describe(*g, masked_moves(*g, all, all, ~0u, 1u << m_silver)),
            "a1-b1, a1-a2, a1-b2");
}

TEST(GeneratorDrops, DropOneFile) {
  auto g = make_mini(rf_allow_drop, pf_drop_one_file);
  const bb64_t files_ab = G64::file_mask[0] | G64::file_mask[1];
  g->fen("3k/4/1P2/K3[P] w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, bb64_t(0), files_ab)), drops_of("P", {"a2", "a3"}));
  // A file holding only an enemy pawn stays open.
  g->fen("3k/4/1p2/K3[P] w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, bb64_t(0), files_ab)),
            drops_of("P", {"b1", "a2", "a3", "b3"}));
  // With a limit of two the first pawn leaves the file open, the second
  // closes it.
  g->pieces().file_limit[m_pawn] = 2;
  g->fen("3k/4/1P2/K3[P] w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, bb64_t(0), files_ab)),
            drops_of("P", {"b1", "a2", "a3", "b3"}));
  g->fen("3k/1P2/1P2/K3[P] w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, bb64_t(0), files_ab)), drops_of("P", {"a2", "a3"}));
}

TEST(GeneratorPickups, PickupsPrecedeBoardMoves) {
  auto g = make_mini(rf_allow_pickup);
  g->fen("3k/4/1G2/K3 w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, all)),
            "xb2 [+G], a1-b1, a1-a2, b2-b1, b2-a2, b2-c2, b2-b3");
  const move_t pickup = masked_moves(*g, all, all)[0];
  EXPECT_EQ(pickup, encode_pickup_move(piece_code(m_gold, 0), sq("b2"), piece_code(m_gold, 0)) |
                        move_irreversible);
  // The to-mask does not limit pickups; the hand mask does; royal pieces
  // are never picked up.
  EXPECT_EQ(describe(*g, masked_moves(*g, all, g->board().side[1])), "xb2 [+G]");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, bb64_t(0), ~0u, 1u << m_king)), "");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, bb64_t(0), ~0u, 0)), "");
  // Not while the side to move is in check.
  g->board().status |= status_in_check;
  EXPECT_EQ(describe(*g, masked_moves(*g, all, g->board().side[1])), "");
}

TEST(GeneratorPickups, ForceDropHoldingAPieceStopsPickups) {
  auto g = make_mini(rf_allow_pickup | rf_force_drop);
  g->fen("3k/4/1G2/K3[S] w - - 0 1");
  for (move_t m : masked_moves(*g, all, all)) EXPECT_TRUE(move_is_drop(m)) << describe(*g, m);
}

TEST(GeneratorPromoteHere, InPlacePromotionsComeFirstAndIgnoreTheToMask) {
  auto g = make_mini(rf_promote_here);
  g->fen("2Pk/4/4/K3 w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, all)),
            "xc4 G@c4, xc4 S@c4, a1-b1, a1-a2, a1-b2");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, bb64_t(0))), "xc4 G@c4, xc4 S@c4");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, bb64_t(0), 1u << m_silver)), "xc4 S@c4");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, bb64_t(0), 0)), "");
  // A choice at its maximum count is not offered.
  g->pieces().max_count[m_gold][0] = 1;
  g->fen("2Pk/4/4/K2G w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, squares_of<bb64_t>({"c4"}), bb64_t(0))), "xc4 S@c4");
}

// A second rule whose zone also holds the square offers its choices again
// only in the builds with drops and captures to hand.
TEST(GeneratorPromoteHere, OverlappingRules) {
  for (rule_flags_t hand : {rule_flags_t(0), rf_allow_drop | rf_keep_capture}) {
    SCOPED_TRACE(hand);
    auto g = make_mini(rf_promote_here | hand);
    g->promotion(m_pawn, 1, G64::rank_mask[3] | G64::rank_mask[2], 0,
                 1u << m_silver | 1u << m_king);
    g->finish();
    g->pieces().max_count[m_king][0] = 2;
    g->fen("2Pk/4/4/K3 w - - 0 1");
    EXPECT_EQ(describe(*g, masked_moves(*g, squares_of<bb64_t>({"c4"}), bb64_t(0))),
              hand ? "xc4 G@c4, xc4 S@c4, xc4 K@c4, xc4 S@c4" : "xc4 G@c4, xc4 S@c4, xc4 K@c4");
  }
}

TEST(GeneratorPromoteHere, LastPieceOfItsTypePromotesAnywhere) {
  auto g = make_mini(rf_promote_here, pf_promote_when_last);
  g->fen("3k/4/1P2/K3 w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, squares_of<bb64_t>({"b2"}), bb64_t(0))),
            "xb2 G@b2, xb2 S@b2");
  g->fen("3k/4/1P1P/K3 w - - 0 1");
  EXPECT_EQ(describe(*g, masked_moves(*g, squares_of<bb64_t>({"b2"}), bb64_t(0))), "");
}

}  // namespace
