// Betza descriptions: one movement word of every kind the movement
// notation has, whole pieces of built-in variants, castling, drops, and the
// xboard "piece" lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "captured_stdout.h"
#include "describe/betza.h"
#include "game_width.h"
#include "small_hash.h"
#include "variant_fixture.h"
#include "variants/variant_table.h"

namespace {

struct word_case_t {
  const char* movement;
  const char* betza;
};

// On an 8 x 8 board.
const word_case_t word_cases[] = {
    // Sliders and hoppers.
    {"slide (H,V)", "R"},
    {"slide (H,V,D,A)", "Q"},
    {"slide (D,A)", "B"},
    {"slide (H)", "sR"},
    {"slide (V)", "vR"},
    {"slide (D)", "rflbB"},
    {"slide (A)", "lfrbB"},
    {"hop (H,V)", "pR"},
    // Symmetric leapers, single and compound.
    {"leap (1,2)", "N"},
    {"leap (1,0)|(1,1)", "K"},
    {"leap (2,0)|(2,2)", "DA"},
    {"leap (3,1)|(3,2)|(3,3)", "CZG"},
    {"leap (1,1)|(3,0)", "FH"},
    // Two-leg leapers: the first leg is described; a king of equal legs is
    // marked "a".
    {"leap (1,0)|(1,1)+(1,0)|(1,1)", "aK"},
    // Lame leapers by the leaps their mask allows.
    {"leap ((0,1)+(1,1))&(1,2)", "nN"},
    {"leap ((1,1)+(1,1))&(2,2)", "nA"},
    // Asymmetric leapers, four and eight directions.
    {"aleap (0,1)", "fW"},
    {"aleap (1,1)", "rfF"},
    {"aleap (1,1)|(-1,1)", "fF"},
    {"aleap (1,1)|(-1,1)|(1,-1)", "frbF"},
    {"aleap (1,0)|(-1,0)|(0,1)", "sfW"},
    {"aleap (1,2)|(-1,2)", "ffN"},
    {"aleap (2,1)", "frN"},
    // Riders; the same atom twice is written twice, a vector that is no
    // atom not at all.
    {"ride (1,2)", "N0"},
    {"ride (1,2)|(2,1)", "N0N0"},
    {"ride (2,2)", "A0"},
    {"ride (4,1)", "?"},
    // Steppers with counts; full range is a slider.
    {"step N", "fW"},
    {"step 2N", "fW2"},
    {"step NE,NW", "fF"},
    {"step N,NE,E,SE,S,SW,W,NW", "WF"},
    {"step 2N,2S", "vW2"},
    {"step 3E,3W,N", "sW3fW"},
    {"step NE,SW", "rflbF"},
    {"step NE,NW,SE", "ffrbF"},
    {"step 7N", "fR"},
    {"step 7NE,7NW,7SE,7SW", "B"},
};

TEST(BetzaTest, OneWordOfEveryKind) {
  test_variant_t<bb64_t> v(8, 8);
  for (const word_case_t& c : word_cases) {
    const movement_t word = v.parse(c.movement);
    ASSERT_NE(word, 0u) << c.movement;
    EXPECT_EQ(movement_to_betza(*v.game, word), c.betza) << c.movement;
  }
  EXPECT_EQ(movement_to_betza(*v.game, 0), "");
  // A rook that also hops diagonally.
  EXPECT_EQ(movement_to_betza(*v.game, v.parse("slide (H,V)") | v.parse("hop (D,A)")), "RpB");
}

std::unique_ptr<game_t> new_game(const char* name) {
  small_hash_t small;
  std::unique_ptr<game_t> game(create_variant_game(name));
  if (game) game->start_new_game();
  return game;
}

// The description of the type with the white symbol in the named variant.
std::string piece_betza(const char* variant, const char* symbol) {
  auto game = new_game(variant);
  if (!game) return "<no variant>";
  return with_width(*game, [&](auto& g) -> std::string {
    const int type = g.piece_table.find_by_symbol(symbol);
    return type < 0 ? "<no type>" : piece_to_betza(g, type);
  });
}

TEST(BetzaTest, PiecesOfBuiltInVariants) {
  const struct {
    const char* variant;
    const char* symbol;
    const char* betza;
  } cases[] = {
      {"chess", "R", "R"},
      {"chess", "N", "N"},
      {"chess", "P", "fmWfceFifmW2"},
      {"chess", "K", "KisO2"},
      // Drops: not on the first and last ranks, any number.
      {"crazyhouse", "P", "fmWfceFifmW2j@7"},
      {"crazyhouse", "Q", "Q"},
      // Slides to move, hops to capture.
      {"xiangqi", "C", "mRcpR"},
      {"xiangqi", "H", "nN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(piece_betza(c.variant, c.symbol), c.betza) << c.variant << " " << c.symbol;
}

// Chess whose king (a stepper here) castles short only: the king's square
// comes from the castling entry.
TEST(BetzaTest, CastlingOnOneWing) {
  test_variant_t<bb64_t> v(8, 8);
  add_chess_pieces(v);
  v.game->add_castling(0, v.square("e1"), v.square("g1"), v.square("h1"));
  v.game->add_castling(1, v.square("e8"), v.square("g8"), v.square("h8"));
  v.fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Kk - 0 1");
  v.finalise();
  EXPECT_EQ(piece_to_betza(*v.game, v.type("K")), "WFirO2");
}

// A king two files from a rook that does not stand in the corner jumps.
TEST(BetzaTest, CastlingWithAPartnerOffTheCorner) {
  test_variant_t<bb64_t> v(8, 8);
  add_chess_pieces(v);
  v.game->add_castling(0, v.square("d1"), v.square("f1"), v.square("g1"));
  v.game->add_castling(0, v.square("d1"), v.square("b1"), v.square("a1"));
  v.game->add_castling(1, v.square("d8"), v.square("f8"), v.square("g8"));
  v.fen("r2k2r1/8/8/8/8/8/8/R2K2R1 w KQkq - 0 1");
  v.finalise();
  EXPECT_EQ(piece_to_betza(*v.game, v.type("K")), "WFisjO2");
}

// A type without moves in a drop game keeps "QNCZt" before its drop part.
TEST(BetzaTest, DropPartFollowsAPieceWithoutMoves) {
  test_variant_t<bb64_t> v(8, 8);
  v.add("K,k", king_steps, nullptr, pf_royal);
  v.add("X,x", "none ", nullptr, pf_drop_dead);
  v.add("Y,y", "none ", nullptr, pf_drop_dead | pf_drop_one_file);
  v.rules(rf_allow_drop);
  v.game->set_piece_limit("X", 0, 2);
  v.fen("k7/8/8/8/8/8/8/K7 w - - 0 1");
  v.finalise();
  EXPECT_EQ(piece_to_betza(*v.game, v.type("X")), "QNCZtbb@");
  EXPECT_EQ(piece_to_betza(*v.game, v.type("Y")), "QNCZtf@");
  EXPECT_EQ(piece_to_betza(*v.game, v.type("K")), "WF");
}

// A special move that contains the plain move only inside an atom keeps it
// whole: the soldier steps forward, and sideways too in its zone.
TEST(BetzaTest, SpecialMoveAroundThePlainMove) {
  test_variant_t<bb64_t> v(8, 8);
  const int soldier = v.add("S,s", "step N");
  v.pieces().set_special_move("S", ~bb64_t(0), v.parse("aleap (1,0)|(-1,0)|(0,1)"));
  EXPECT_EQ(piece_to_betza(*v.game, soldier), "fWisfmW");
  const int pawn = v.add("P,p", "step N", "step NE,NW");
  v.pieces().set_special_move("P", ~bb64_t(0), v.parse("step 2N"));
  EXPECT_EQ(piece_to_betza(*v.game, pawn), "fmWfcFifmW2");
}

TEST(BetzaTest, PieceLines) {
  auto game = new_game("chess");
  ASSERT_TRUE(game);
  const std::string xboard = captured_stdout([&] { game->print_pieces(true); });
  EXPECT_NE(xboard.find("piece P& fmWfceFifmW2\n"), std::string::npos) << xboard;
  EXPECT_NE(xboard.find("piece K& KisO2\n"), std::string::npos) << xboard;
  const std::string list = captured_stdout([&] { game->print_pieces(false); });
  EXPECT_EQ(list.rfind("\nChess:\n", 0), 0u) << list;
  EXPECT_NE(list.find("   Knight               (N): N\n"), std::string::npos) << list;
}

}  // namespace
