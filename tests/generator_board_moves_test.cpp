// Board moves of every movement kind: two-leg leapers, castling, hoppers,
// riders, the stay move, Special and Initial words, the en-passant check
// rule, the irreversible bit and the 128-bit scan order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator_fixture.h"

namespace {

using G64 = board_geometry_t<bb64_t>;
const bb64_t all = ~bb64_t(0);

// A game of 8 x 8 with a king for each side and the given extra types.
struct extra_type_t {
  const char* name;
  const char* symbols;
  const char* move;
  const char* capture;
  piece_flags_t flags;
};

std::unique_ptr<test_game_t<bb64_t>> make_board_game(std::initializer_list<extra_type_t> types,
                                                     rule_flags_t rules = 0) {
  auto g = std::make_unique<test_game_t<bb64_t>>(8, 8);
  g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
  for (const extra_type_t& t : types) g->add(t.name, t.symbols, t.symbols, t.move, t.capture, t.flags);
  g->finish(rules);
  return g;
}

std::string moves_from(test_game_t<bb64_t>& g, const char* square, bb64_t to = all) {
  return describe(g, masked_moves(g, squares_of<bb64_t>({square}), to));
}

const extra_type_t lion{"Lion", "L,l", "leap ((1,1)|(1,0))+((1,1)|(1,0))", nullptr, 0};

TEST(GeneratorTwoLegLeaper, QuietMovesAndTheStayMove) {
  auto g = make_board_game({lion});
  g->fen("7k/8/8/8/3L4/8/8/7K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "d4"),
            "d4-b2, d4-c2, d4-d2, d4-e2, d4-f2, d4-b3, d4-c3, d4-d3, d4-e3, d4-f3, "
            "d4-b4, d4-c4, d4-d4, d4-e4, d4-f4, d4-b5, d4-c5, d4-d5, d4-e5, d4-f5, "
            "d4-b6, d4-c6, d4-d6, d4-e6, d4-f6");
  // The stay move ignores the to-mask.
  EXPECT_EQ(moves_from(*g, "d4", squares_of<bb64_t>({"f6"})), "d4-d4, d4-f6");
  // With every neighbour occupied the far squares are still reached, but
  // there is no way back.
  g->fen("7k/8/8/2KKK3/2KLK3/2KKK3/8/8 w - - 0 1");
  EXPECT_EQ(moves_from(*g, "d4", squares_of<bb64_t>({"d4", "b2", "f6", "d5"})), "d4-b2, d4-f6");
}

TEST(GeneratorTwoLegLeaper, Captures) {
  auto g = make_board_game({lion});
  g->fen("7k/8/8/8/3Lll2/8/8/7K w - - 0 1");
  const std::vector<move_t> captures = masked_moves(*g, squares_of<bb64_t>({"d4"}), g->board().side[1]);
  // The stay move comes first: the to-mask does not limit it.
  EXPECT_EQ(describe(*g, captures),
            "d4-d4, xe4 d4-e4, xe4 xf4 d4-f4, xe4 d4-d4, xf4 d4-f4");
  for (move_t m : captures) EXPECT_EQ(move_is_irreversible(m), move_is_capture(m));
  EXPECT_EQ(moves_from(*g, "d4", g->board().side[1] | squares_of<bb64_t>({"e3", "e6"})),
            "d4-e3, d4-d4, d4-e6, xe4 d4-e4, xe4 xf4 d4-f4, xe4 d4-e3, xe4 d4-d4, xf4 d4-f4");
  // A piece two legs away through several first-leg squares is taken once.
  g->fen("7k/8/8/5l2/3L4/8/8/7K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "d4", g->board().side[1]), "d4-d4, xf5 d4-f5");
  // A second leg that may stay put takes its first victim once, not twice.
  auto s = make_board_game({{"Stayer", "S,s", "leap (1,0)+((0,1)|(0,0))", nullptr, 0}});
  s->fen("7k/8/8/8/3Ss3/8/8/7K w - - 0 1");
  EXPECT_EQ(moves_from(*s, "d4", s->board().side[1]), "d4-d4, xe4 d4-e4, xe4 d4-d4");
}

TEST(GeneratorCastling, WingsTargetsAndConditions) {
  auto g = make_chess<bb64_t>();
  g->fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  EXPECT_EQ(moves_from(*g, "e1"),
            "e1-g1 h1-f1, e1-c1 a1-d1, e1-d1, e1-f1, e1-d2, e1-e2, e1-f2");
  EXPECT_FALSE(move_is_irreversible(masked_moves(*g, all, all)[0]));
  // Free squares must meet the to-mask.
  EXPECT_EQ(moves_from(*g, "e1", g->board().side[1]), "");
  EXPECT_EQ(moves_from(*g, "e1", squares_of<bb64_t>({"b1"})), "e1-c1 a1-d1");
  // A piece on a free square, an attacked square of the king's path, a
  // moved partner, check: no castling on that wing.
  g->fen("r3k2r/8/8/8/8/8/8/R3KB1R w KQkq - 0 1");
  EXPECT_EQ(moves_from(*g, "e1", G64::rank_mask[0]), "e1-c1 a1-d1, e1-d1");
  g->fen("r3kr2/8/8/8/8/8/8/R3K2R w KQq - 0 1");
  EXPECT_EQ(moves_from(*g, "e1", G64::rank_mask[0]), "e1-c1 a1-d1, e1-d1, e1-f1");
  g->fen("1r2k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1");
  EXPECT_EQ(moves_from(*g, "e1", G64::rank_mask[0]), "e1-g1 h1-f1, e1-c1 a1-d1, e1-d1, e1-f1");
  g->fen("r3k2r/8/8/8/8/8/8/R3K2R w Q - 0 1");
  EXPECT_EQ(moves_from(*g, "e1", G64::rank_mask[0]), "e1-c1 a1-d1, e1-d1, e1-f1");
  g->fen("4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1");
  EXPECT_EQ(moves_from(*g, "e1", G64::rank_mask[0]), "e1-d1, e1-f1");
  // A pawn on a rook's corner stays unmoved, but it is no castling partner,
  // whatever the castling field says.
  g->fen("p3k2r/8/8/8/8/8/8/4K3 b kq - 0 1");
  EXPECT_EQ(moves_from(*g, "e8", G64::rank_mask[7]), "e8-g8 h8-f8, e8-d8, e8-f8");
  g->fen("4k3/8/8/8/8/8/8/P3K2P w KQ - 0 1");
  EXPECT_EQ(moves_from(*g, "e1", G64::rank_mask[0]), "e1-d1, e1-f1");
}

TEST(GeneratorBoardMoves, HopperCaptures) {
  auto g = make_board_game({{"Cannon", "C,c", "slide (H,V)", "hop (H,V)", 0}});
  g->fen("c6k/8/c7/8/8/K7/7K/C7 w - - 0 1");
  EXPECT_EQ(moves_from(*g, "a1"),
            "a1-b1, a1-c1, a1-d1, a1-e1, a1-f1, a1-g1, a1-h1, a1-a2, xa6 a1-a6");
  // No capture of an own piece behind the screen, none without a screen.
  g->fen("c6k/8/C7/8/8/K7/7K/C7 w - - 0 1");
  EXPECT_EQ(moves_from(*g, "a1", g->board().side[1]), "");
}

TEST(GeneratorBoardMoves, RiderRaysEndAtTheFirstPiece) {
  auto g = make_board_game({{"Nightrider", "X,x", "ride (1,2)", nullptr, 0}});
  g->fen("7k/8/8/8/8/8/8/X6K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "a1"), "a1-c2, a1-b3, a1-e3, a1-g4, a1-c5, a1-d7");
  g->fen("7k/8/8/2x5/8/8/8/X6K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "a1"), "a1-c2, a1-b3, a1-e3, a1-g4, xc5 a1-c5");
}

// A stepper part and a leaper part that reach one square list it once, in
// the stepper's place; the leaper adds only the squares the steps miss.
TEST(GeneratorBoardMoves, StepperAndLeaperPartsListEachSquareOnce) {
  auto g = make_board_game({{"Climber", "C,c", "step 2N;leap (1,0)", nullptr, 0}});
  g->fen("7k/8/8/8/3C4/8/8/7K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "d4"), "d4-d5, d4-d6, d4-d3, d4-c4, d4-e4");
  g->fen("7k/8/8/3c4/3C4/8/8/7K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "d4"), "xd5 d4-d5, d4-d3, d4-c4, d4-e4");
}

// Disabled while the movement tables drop a leap onto its own square when
// they are completed.
TEST(GeneratorBoardMoves, StayMoveOfALeaperReachingItsSquare) {
  auto g = make_board_game({{"Stayer", "S,s", "leap (0,0)|(2,2)", nullptr, 0}});
  g->fen("7k/8/8/8/3S4/8/8/7K w - - 0 1");
  EXPECT_EQ(moves_from(*g, "d4"), "d4-d4, d4-b2, d4-f2, d4-b6, d4-f6");
  EXPECT_EQ(moves_from(*g, "d4", bb64_t(0)), "d4-d4");
  EXPECT_FALSE(move_is_irreversible(masked_moves(*g, squares_of<bb64_t>({"d4"}), all)[0]));
}

TEST(GeneratorBoardMoves, SpecialAndInitialWords) {
  // Unmoved: the Initial word replaces the Move word, stepper part too;
  // also in a drop game.
  for (rule_flags_t rules : {rule_flags_t(0), rf_allow_drop | rf_keep_capture}) {
    auto g = make_board_game({{"Walker", "W,w", "step N", "step NE", 0}}, rules);
    const int walker = 1;
    g->pieces().initial[walker] = g->word("leap (2,0)");
    g->fen("7k/8/8/8/8/8/3W4/7K w - - 0 1");
    g->board().unmoved = squares_of<bb64_t>({"d2"});
    EXPECT_EQ(moves_from(*g, "d2"), "d2-b2, d2-f2, d2-d4");
    g->board().unmoved = 0;
    EXPECT_EQ(moves_from(*g, "d2"), "d2-d3");
  }

  // A royal piece in check has no Special moves; under "special init" a
  // piece that has moved has none either.
  auto k = make_board_game({{"Rook", "R,r", "slide (H,V)", nullptr, 0}});
  k->special(0, G64::rank_mask[0], G64::rank_mask[7], "leap (1,0)|(1,1)|(2,0)");
  k->fen("4r2k/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(moves_from(*k, "e1"), "e1-d1, e1-f1, e1-d2, e1-e2, e1-f2");
  k->fen("3r3k/8/8/8/8/8/8/4K3 w - - 0 1");
  k->board().unmoved = squares_of<bb64_t>({"e1"});
  EXPECT_EQ(moves_from(*k, "e1"), "e1-c1, e1-d1, e1-f1, e1-g1, e1-d2, e1-e2, e1-f2, e1-e3");
  k->board().rule_flags |= rf_special_init;
  k->board().unmoved = 0;
  EXPECT_EQ(moves_from(*k, "e1"), "e1-d1, e1-f1, e1-d2, e1-e2, e1-f2");
}

TEST(GeneratorBoardMoves, EnPassantCheck) {
  for (rule_flags_t rules : {rule_flags_t(0), rf_ep_check}) {
    auto g = std::make_unique<test_game_t<bb64_t>>(8, 8);
    g->add("King", "K,k", "K", "leap (1,0)|(2,0)", nullptr, pf_royal);
    g->add("Rook", "R,r", "R", "slide (H,V)");
    g->add("Jumper", "J,j", "J", "leap (2,0)", nullptr, pf_royal);
    g->finish(rules);
    g->fen("1r5k/8/8/8/8/8/8/K6J w - - 0 1");
    // The attacked neighbour stays for the legal filter; the square beyond
    // it goes.
    EXPECT_EQ(moves_from(*g, "a1"), rules ? "a1-b1, a1-a2, a1-a3" : "a1-b1, a1-c1, a1-a2, a1-a3");
    // When no target is attacked every target stays.
    g->fen("6rk/8/8/8/8/8/8/J6K w - - 0 1");
    EXPECT_EQ(moves_from(*g, "a1"), "a1-c1, a1-a3");
  }
}

TEST(GeneratorBoardMoves, IrreversibleBit) {
  auto g = make_board_game({{"Climber", "C,c", "step N;leap (1,1)", nullptr, pf_no_return}});
  g->fen("7k/8/8/8/3C4/8/8/7K w - - 0 1");
  const std::vector<move_t> moves = masked_moves(*g, squares_of<bb64_t>({"d4"}), all);
  ASSERT_EQ(describe(*g, moves), "d4-d5, d4-c3, d4-e3, d4-c5, d4-e5");
  EXPECT_TRUE(move_is_irreversible(moves[0]));
  for (size_t i = 1; i < moves.size(); i++) EXPECT_FALSE(move_is_irreversible(moves[i]));
}

TEST(GeneratorBoardMoves, NothingToMove) {
  auto g = make_chess<bb64_t>();
  g->fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_TRUE(masked_moves(*g, bb64_t(0), all).empty());
  EXPECT_TRUE(masked_moves(*g, g->board().side[1], all).empty());
  test_game_t<bb64_t> empty(8, 8);
  empty.finish();
  EXPECT_TRUE(masked_moves(empty, all, all).empty());
  // A type whose words are all 0 has no moves, not even a stay move.
  auto idle = make_board_game({{"Idle", "I,i", "none ", nullptr, 0}});
  idle->fen("7k/8/8/8/3I4/8/8/7K w - - 0 1");
  EXPECT_EQ(moves_from(*idle, "d4"), "");
}

// On boards of more than 64 squares every scan visits squares 64 and above
// first.
TEST(GeneratorBoardMoves, ScanOrderOfTheWideBoard) {
  auto g = std::make_unique<test_game_t<bb128_t>>(10, 8);
  g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
  g->add("Knight", "N,n", "N", "leap (1,2)");
  g->add("Rook", "R,r", "R", "slide (H,V)");
  g->finish();
  // Knights on f7 (square 65) and f1 (square 5), and a rook whose file
  // crosses square 64.
  g->fen("9k/5N4/10/10/10/10/10/5N3K w - - 0 1");
  std::vector<move_t> moves = masked_moves(*g, squares_of<bb128_t>({"f7", "f1"}), ~bb128_t(0));
  EXPECT_EQ(describe(*g, moves),
            "f7-d8, f7-h8, f7-e5, f7-g5, f7-d6, f7-h6, f1-d2, f1-h2, f1-e3, f1-g3");
  g->fen("9k/10/10/10/10/10/10/R8K w - - 0 1");
  moves = masked_moves(*g, squares_of<bb128_t>({"a1"}), ~bb128_t(0));
  EXPECT_EQ(describe(*g, moves),
            "a1-a8, a1-b1, a1-c1, a1-d1, a1-e1, a1-f1, a1-g1, a1-h1, a1-i1, "
            "a1-a2, a1-a3, a1-a4, a1-a5, a1-a6, a1-a7");
}

}  // namespace
