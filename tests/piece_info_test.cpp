// The piece-table accessors and the "pieceinfo" dump, on chess.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "captured_stdout.h"
#include "game/game_template.h"
#include "game_width.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

std::unique_ptr<game_t> new_game(const char* name) {
  small_hash_t small;
  std::unique_ptr<game_t> game(create_variant_game(name));
  if (game) game->start_new_game();
  return game;
}

// The index of the type whose white symbol is the text.
int type_of(game_t& game, const char* symbol) {
  for (int t = 0; t < 32; t++) {
    if (std::string(game.get_piece_symbol(t, 0)) == symbol) return t;
  }
  return -1;
}

TEST(PieceInfoTest, NotationAndSymbolsOfChess) {
  auto game = new_game("chess");
  ASSERT_TRUE(game);
  const int pawn = type_of(*game, "P");
  const int knight = type_of(*game, "N");
  ASSERT_GE(pawn, 0);
  ASSERT_GE(knight, 0);
  EXPECT_STREQ(game->get_piece_notation(pawn), " ");
  EXPECT_STREQ(game->get_piece_notation(knight), "N");
  // The symbol is asked for by type, then side.
  EXPECT_STREQ(game->get_piece_symbol(knight, 1), "n");
}

TEST(PieceInfoTest, MostValuablePieceFollowsTheValueOrder) {
  auto game = new_game("chess");
  ASSERT_TRUE(game);
  const int pawn = type_of(*game, "P"), knight = type_of(*game, "N"), rook = type_of(*game, "R");
  const int queen = type_of(*game, "Q"), king = type_of(*game, "K");
  auto bit = [](int t) { return uint32_t(1) << t; };
  EXPECT_EQ(game->most_valuable_piece(bit(pawn) | bit(knight)), knight);
  EXPECT_EQ(game->most_valuable_piece(bit(rook) | bit(queen) | bit(pawn)), queen);
  // A royal type stands above every other.
  EXPECT_EQ(game->most_valuable_piece(bit(queen) | bit(king)), king);
  // Types the game does not have, and the empty set.
  EXPECT_EQ(game->most_valuable_piece(0xff000000u), -1);
  EXPECT_EQ(game->most_valuable_piece(0), -1);
}

TEST(PieceInfoTest, DumpOfChess) {
  auto game = new_game("chess");
  ASSERT_TRUE(game);
  const std::string text = captured_stdout([&] { game->print_piece_info(); });
  const int queen = type_of(*game, "Q");
  // The queen's Move and Capture words are the four slides.
  char head[40];
  std::snprintf(head, sizeof head, "% 2d Queen Q (Q, q)\n", queen);
  const std::string queen_head = head;
  const size_t at = text.find(queen_head);
  ASSERT_NE(at, std::string::npos) << text;
  const std::string slides = "   Slider  0000000f (move)\n   Slider  0000000f (capture)\n";
  EXPECT_EQ(text.substr(at + queen_head.size(), slides.size()), slides);
  EXPECT_NE(text.find("   Royal\n"), std::string::npos);
  EXPECT_NE(text.find("   White pawn\n"), std::string::npos);
  EXPECT_NE(text.find("   Black pawn\n"), std::string::npos);
  // The pawn's three step words use descriptors 1 to 3 (0 is never used);
  // knight and king leap.
  const std::string tail = "Steppers: 3\nLeapers:  2\nALeapers: 0\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
