#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "movegen/check.h"

namespace {

// The check queries on an 8 x 8 board, in the 64-bit and in the 128-bit
// game (the same board fits both).
template <typename B>
class CheckTest : public ::testing::Test {
 protected:
  test_game_ptr<B> game;

  void SetUp() override { make_game(0); }

  void make_game(rule_flags_t rules) {
    test_variant_options_t options;
    options.rules = rules;
    options.castling = true;
    game.reset(create_test_variant<B>(options));
    game->hash_size = 16;
    game->start_new_game();
  }

  void set(const char* fen) {
    game->setup_from_fen(fen, false);
    ASSERT_EQ(fen_of(*game).substr(0, 10), std::string(fen).substr(0, 10));
  }

  bool in_check(int side) { return player_in_check(game->movegen, game->board, side); }
  B pinned(int side) { return pinned_pieces(game->movegen, game->board, side); }
  B attackers(const char* square, B occupancy) {
    return attackers_of_square(game->movegen, game->board, occupancy, square_of<B>(square));
  }
  B all() { return game->board.occupied(); }
  B at(const std::vector<std::string>& names) { return squares_of<B>(names); }

  // Makes the move and asks whether it gives check to the side now to move.
  bool gives_check(move_t move) {
    game->make_move(move);
    const int side = game->board.side_to_move;
    const bool check = move_gives_check(game->movegen, game->board, side, move);
    EXPECT_EQ(check, in_check(side)) << "the direct test disagrees";
    game->unmake_move();
    return check;
  }
  move_t quiet(int type, const char* from, const char* to) {
    return encode_normal_move(piece_code(type, game->board.side_to_move), square_of<B>(from),
                              square_of<B>(to));
  }
};

using widths = ::testing::Types<bb64_t, bb128_t>;
TYPED_TEST_SUITE(CheckTest, widths);

TYPED_TEST(CheckTest, RookOnTheFileChecksAndPins) {
  this->set("4r1k1/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_TRUE(this->in_check(0));
  EXPECT_FALSE(this->in_check(1));
  EXPECT_EQ(this->pinned(0), 0u);
  this->set("4r1k1/8/8/8/4N3/8/8/4K3 w - - 0 1");
  EXPECT_FALSE(this->in_check(0));
  EXPECT_EQ(this->pinned(0), this->at({"e4"}));
  // Two pieces between: neither is pinned.
  this->set("4r1k1/8/8/4N3/4N3/8/8/4K3 w - - 0 1");
  EXPECT_EQ(this->pinned(0), 0u);
  // Sides without a royal piece are never in check and have no pins.
  this->set("4r3/8/8/8/4N3/8/8/4R3 w - - 0 1");
  EXPECT_FALSE(this->in_check(0));
  EXPECT_EQ(this->pinned(0), 0u);
}

TYPED_TEST(CheckTest, LeapersSteppersAndDiagonals) {
  struct check_case_t {
    const char* fen;
    bool white_in_check;
  };
  const check_case_t cases[] = {
      {"6k1/8/8/8/8/5n2/8/4K3 w - - 0 1", true},   // knight f3
      {"6k1/8/8/8/8/4n3/8/4K3 w - - 0 1", false},  // knight e3
      {"6k1/8/8/8/8/8/3p4/4K3 w - - 0 1", true},   // pawn d2 captures towards e1
      {"6k1/8/8/8/8/8/8/3pK3 w - - 0 1", false},   // pawn d1 only goes down
      {"6k1/8/8/b7/8/8/8/4K3 w - - 0 1", true},    // bishop a5
      {"6k1/8/8/b7/8/2P5/8/4K3 w - - 0 1", false}, // the pawn on c3 blocks it
      {"6k1/8/8/8/b7/8/8/4K3 w - - 0 1", false},   // bishop a4 is off the line
      {"6k1/8/8/8/8/8/5k2/4K3 w - - 0 1", true},   // enemy king next to it
      {"6k1/8/8/8/8/8/8/q3K3 w - - 0 1", true},    // queen along the rank
  };
  for (const check_case_t& c : cases) {
    this->set(c.fen);
    EXPECT_EQ(this->in_check(0), c.white_in_check) << c.fen;
  }
}

TYPED_TEST(CheckTest, CannonNeedsExactlyOneScreen) {
  this->set("4c1k1/8/8/4P3/8/4P3/8/4K3 w - - 0 1");
  EXPECT_FALSE(this->in_check(0));
  EXPECT_EQ(this->pinned(0), this->at({"e5", "e3"}));
  this->set("4c1k1/8/8/8/8/4P3/8/4K3 w - - 0 1");
  EXPECT_TRUE(this->in_check(0));
  EXPECT_EQ(this->pinned(0), 0u);
  // With no screen the cannon does not attack.
  this->set("4c1k1/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_FALSE(this->in_check(0));
}

TYPED_TEST(CheckTest, FacingKingsUnderTaboo) {
  this->make_game(rf_taboo);
  this->set("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_TRUE(this->in_check(0));
  EXPECT_TRUE(this->in_check(1));
  this->set("4k3/8/8/4N3/8/8/8/4K3 w - - 0 1");
  EXPECT_FALSE(this->in_check(0));
  EXPECT_FALSE(this->in_check(1));
  this->make_game(0);
  this->set("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_FALSE(this->in_check(0));
}

TYPED_TEST(CheckTest, SeveralRoyalPieces) {
  struct royal_case_t {
    rule_flags_t rules;
    const char* fen;
    bool in_check;
  };
  const royal_case_t cases[] = {
      {0, "r5k1/8/8/8/8/8/8/K6K w - - 0 1", false},
      {rf_check_any_king, "r5k1/8/8/8/8/8/8/K6K w - - 0 1", true},
      {rf_duplecheck, "r5k1/8/8/8/8/8/8/K6K w - - 0 1", false},
      {0, "r5kr/8/8/8/8/8/8/K6K w - - 0 1", false},
      {rf_check_any_king, "r5kr/8/8/8/8/8/8/K6K w - - 0 1", true},
      {rf_duplecheck, "r5kr/8/8/8/8/8/8/K6K w - - 0 1", true},
      {rf_check_any_king, "6k1/8/8/8/8/8/8/K6K w - - 0 1", false},
  };
  for (const royal_case_t& c : cases) {
    this->make_game(c.rules);
    this->set(c.fen);
    EXPECT_EQ(this->in_check(0), c.in_check) << c.fen << " rules " << c.rules;
    // Pins are only looked for around a single royal piece.
    EXPECT_EQ(this->pinned(0), 0u);
  }
}

TYPED_TEST(CheckTest, AttackersOfASquare) {
  this->set("4k3/8/8/8/8/8/8/R2K4 w - - 0 1");
  EXPECT_EQ(this->attackers("e1", this->all()), this->at({"d1"}));
  // Leaving the king out of the occupancy lets the rook through.
  const TypeParam without_king = this->all() & ~square_set<TypeParam>(square_of<TypeParam>("d1"));
  EXPECT_EQ(this->attackers("e1", without_king), this->at({"a1"}));
  // Both sides, every movement kind.
  this->set("4k3/8/8/3p4/1n2C3/3B4/8/4K3 w - - 0 1");
  EXPECT_EQ(this->attackers("e4", this->all()), this->at({"d5", "d3"}));
  EXPECT_EQ(this->attackers("c5", this->all()), 0u);
  EXPECT_EQ(this->attackers("d3", this->all()), this->at({"b4"}));
  // A hopper attacks over its screen.
  this->set("4k3/4p3/8/4P3/4C3/8/8/4K3 w - - 0 1");
  EXPECT_EQ(this->attackers("e7", this->all()), this->at({"e4", "e8"}));
}

TYPED_TEST(CheckTest, PrisonedStepperStaysInItsPalace) {
  using B = TypeParam;
  const int guard = add_test_piece(*this->game, "step N, E, S, W", nullptr, 0, "Guard", "G,g", "G", 200);
  const B palace = this->at({"d1", "e1", "f1", "d2", "e2", "f2", "d3", "e3", "f3"});
  this->game->piece_table.prison_zone[0][guard] = palace;
  this->game->piece_table.prison_zone[1][guard] = palace;
  finish_test_variant(*this->game);
  this->set("8/8/8/8/8/5G2/8/4K1k1 w - - 0 1");
  EXPECT_EQ(this->attackers("e3", this->all()), this->at({"f3"}));
  EXPECT_EQ(this->attackers("f2", this->all()), this->at({"f3", "e1", "g1"}));
  EXPECT_EQ(this->attackers("g3", this->all()), 0u);
  EXPECT_EQ(this->attackers("f4", this->all()), 0u);
  this->set("8/8/8/8/8/5Gk1/8/4K3 b - - 0 1");
  EXPECT_FALSE(this->in_check(1));
  this->set("8/8/8/8/8/4kG2/8/4K3 b - - 0 1");
  EXPECT_TRUE(this->in_check(1));
}

TYPED_TEST(CheckTest, MovesThatGiveCheck) {
  this->set("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  EXPECT_TRUE(this->gives_check(this->quiet(test_rook, "a1", "a8")));
  EXPECT_FALSE(this->gives_check(this->quiet(test_rook, "a1", "a7")));
  // A check discovered along the file the knight leaves.
  this->set("4k3/8/8/8/4N3/8/8/4RK2 w - - 0 1");
  EXPECT_TRUE(this->gives_check(this->quiet(test_knight, "e4", "c5")));
  this->set("4k3/8/8/8/4N3/8/4P3/4RK2 w - - 0 1");
  EXPECT_FALSE(this->gives_check(this->quiet(test_knight, "e4", "c5")));
  // A leaper that lands next to the king.
  this->set("4k3/8/8/8/2N5/8/8/4K3 w - - 0 1");
  EXPECT_TRUE(this->gives_check(this->quiet(test_knight, "c4", "d6")));
  EXPECT_FALSE(this->gives_check(this->quiet(test_knight, "c4", "b6")));
  // Castling: the partner gives the check.
  this->set("5k2/8/8/8/8/8/8/4K2R w K - 0 1");
  const move_t castle = encode_castle_move(piece_code(test_king, 0), square_of<TypeParam>("e1"),
                                           square_of<TypeParam>("g1"), square_of<TypeParam>("h1"),
                                           square_of<TypeParam>("f1"));
  EXPECT_TRUE(this->gives_check(castle));
  // A capture that opens the file, and one that does not.
  const move_t take = encode_capture_move(piece_code(test_knight, 0), square_of<TypeParam>("e4"),
                                          square_of<TypeParam>("f2"), square_of<TypeParam>("f2"));
  this->set("4k3/8/8/8/4N3/8/5p2/4R1K1 w - - 0 1");
  EXPECT_TRUE(this->gives_check(take));
  this->set("4k3/8/8/8/4N3/8/4Pp2/4R1K1 w - - 0 1");
  EXPECT_FALSE(this->gives_check(take));
  // A pickup into the hand has no destination square: lifting the knight
  // off the rook's file checks, lifting another piece does not.
  this->set("4k3/8/8/8/4N3/8/8/N3R1K1 w - - 0 1");
  const int knight = piece_code(test_knight, 0);
  EXPECT_TRUE(this->gives_check(
      encode_pickup_move(knight, square_of<TypeParam>("e4"), knight | 0x40)));
  EXPECT_FALSE(this->gives_check(
      encode_pickup_move(knight, square_of<TypeParam>("a1"), knight | 0x40)));
}

TYPED_TEST(CheckTest, DiscoveredRiderCheckIsNotSeenByTheMoveTest) {
  add_test_piece(*this->game, "ride (1,2)", nullptr, 0, "Nightrider", "X,x", "X", 500);
  finish_test_variant(*this->game);
  this->set("8/4k3/8/8/8/2N5/8/1X2K3 w - - 0 1");
  EXPECT_FALSE(this->in_check(1));
  EXPECT_EQ(this->attackers("c3", this->all()), this->at({"b1"}));
  const move_t move = this->quiet(test_knight, "c3", "a4");
  this->game->make_move(move);
  EXPECT_TRUE(this->in_check(1));
  EXPECT_FALSE(move_gives_check(this->game->movegen, this->game->board, 1, move));
  EXPECT_EQ(this->attackers("e7", this->all()), this->at({"b1"}));
  this->game->unmake_move();
  // Pinned on the rider's line.
  this->set("8/4k3/8/8/8/2n5/8/1X2K3 b - - 0 1");
  EXPECT_EQ(this->pinned(1), this->at({"c3"}));
}

}  // namespace
