// The legal-move filter and the game's legal-move operation: mates and
// stalemates, the quiet-promotion rule, and perft through the game slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "legal_fixture.h"

namespace {

// The legal moves of the piece on one square, in text order.
std::string legal_moves_from(game_t& game, const char* square) {
  owned_list_t owned;
  game.generate_legal_moves(&owned.list);
  std::vector<move_t> from;
  for (move_t move : owned.moves())
    if (move_texts({move}).rfind(square, 0) == 0) from.push_back(move);
  return sorted_move_texts(from);
}

TEST(LegalMoves, MateAndStalemateLeaveNoMove) {
  auto game = create_small_game("chess");
  for (const char* fen : {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",
                          "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"}) {
    SCOPED_TRACE(fen);
    set_position(*game, fen);
    owned_list_t owned;
    movelist_push(owned.list, move_t(12345));
    EXPECT_EQ(game->generate_legal_moves(&owned.list), 0);
    EXPECT_EQ(owned.list.count, 0);
  }
}

struct quiet_promotion_case_t {
  const char* fen;
  const char* with_rule;     // Legal moves of the pawn on e7 under the rule.
  const char* without_rule;  // And without it.
};

// Under "quiet promotion" a promoted piece may not attack an enemy piece
// or give check, discovered checks included.
const quiet_promotion_case_t quiet_promotion_cases[] = {
    // The queen and rook would check the king on a8, the knight attack g7.
    {"k7/4P1n1/8/8/8/8/8/4K3 w - - 0 1", "e7e8b", "e7e8b e7e8n e7e8q e7e8r"},
    // Every promotion uncovers the rook's check along the seventh rank.
    {"8/R3P2k/8/8/8/8/8/4K3 w - - 0 1", "", "e7e8b e7e8n e7e8q e7e8r"},
    // Under the rule the generator makes no capture promotions, only the
    // plain captures, which the filter keeps.
    {"3r1r2/4P3/8/8/8/8/8/K6k w - - 0 1", "e7d8 e7e8b e7e8n e7f8",
     "e7d8b e7d8n e7d8q e7d8r e7e8b e7e8n e7e8q e7e8r e7f8b e7f8n e7f8q e7f8r"},
};

TEST(LegalMoves, QuietPromotionRule) {
  for (const quiet_promotion_case_t& c : quiet_promotion_cases) {
    SCOPED_TRACE(c.fen);
    auto game = create_small_game("chess");
    set_position(*game, c.fen);
    EXPECT_EQ(legal_moves_from(*game, "e7"), c.without_rule);
    game->set_rule_flags(rf_quiet_promotion);
    EXPECT_EQ(legal_moves_from(*game, "e7"), c.with_rule);
  }
}

// Leaf count through the game's own operations.
uint64_t perft(game_t& game, int depth) {
  owned_list_t owned;
  game.update_check_status();
  const int count = game.generate_legal_moves(&owned.list);
  if (depth == 1) return uint64_t(count);
  uint64_t nodes = 0;
  for (move_t move : owned.moves()) {
    game.make_move(move);
    nodes += perft(game, depth - 1);
    game.unmake_move();
  }
  return nodes;
}

struct perft_case_t {
  const char* variant;
  const char* fen;
  int depth;
  uint64_t nodes;
};

// Counts from the well-known tables; the second and third chess positions
// are full of checks, pins and en-passant captures.
const perft_case_t perft_cases[] = {
    {"chess", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 8902},
    {"chess", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
    {"chess", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
    {"xiangqi", "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w - - 0 1", 3,
     79666},
};

TEST(LegalMoves, PerftThroughTheGameSlot) {
  for (const perft_case_t& c : perft_cases) {
    SCOPED_TRACE(std::string(c.variant) + " " + c.fen);
    auto game = create_small_game(c.variant);
    set_position(*game, c.fen);
    EXPECT_EQ(perft(*game, c.depth), c.nodes);
  }
}

}  // namespace
