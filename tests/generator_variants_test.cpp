// Perft of built-in variants from positions deep enough for drops with
// promotions, gating, force drop and the wide board; the counts agree with
// an independent engine (Fairy-Stockfish 11.1, its FEN forms converted).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/game_template.h"
#include "game/movelist.h"
#include "generator_fixture.h"
#include "search/hash_table.h"
#include "variants/variant_table.h"

namespace {

template <bitboard_width B>
uint64_t variant_perft(game_t* game, const char* fen, int depth) {
  auto* g = static_cast<game_template_t<B>*>(game);
  g->setup_from_fen(fen, false);
  std::vector<movelist_t> lists(depth + 1);
  for (movelist_t& list : lists) movelist_init(list);
  board_t<B> board;
  board.copy_board(g->board);
  const uint64_t nodes = perft(g->movegen, board, depth, lists);
  for (movelist_t& list : lists) movelist_release(list);
  return nodes;
}

struct variant_perft_case_t {
  const char* variant;
  const char* fen;
  int depth;
  uint64_t nodes;
};

const variant_perft_case_t variant_perft_cases[] = {
    // Gating with pieces of both colours in hand, castling gates included.
    {"seirawan",
     "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R[EHeh] w KQABCDEHkqacdefh - 4 4", 3,
     108047},
    // Drops with one pawn per file, promotions of board pieces.
    {"shogi", "lns1kg1nl/1r1g3s1/pp+Bp1p1pp/4p1p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL[Pb] w - - 1 5",
     3, 124462},
    {"minishogi", "rbsgk/P4/5/4R/KGSB1[P] b - - 0 3", 4, 27318},
    // Force drop: the set-up phase drops every piece before any board move.
    {"sittuyin", "8/8/4pppp/pppp4/4PPPP/PPPP4/8/R7[KSSFRNNkssfrrnn] b - - 1 1", 2, 7304},
    // Boards of more than 64 squares.
    {"xiangqi", "rheakaer1/9/6hc1/p1p1C3p/6p2/9/PcP1P1P1P/1C4H2/9/RHEAKAER1 w - - 1 5", 3, 54697},
    {"grand", "r8r/1nbqkcabn1/pppp1ppppp/10/4p5/4P5/10/PPPP1PPPPP/1NBQKCABN1/R8R w - - 0 2", 3,
     340275},
};

TEST(GeneratorPerft, BuiltInVariants) {
  const uint64_t saved_hash = default_hash_size;
  default_hash_size = 1024;
  for (const variant_perft_case_t& c : variant_perft_cases) {
    SCOPED_TRACE(c.variant);
    game_t* game = create_variant_game(c.variant);
    ASSERT_NE(game, nullptr);
    const bool wide = dynamic_cast<game_template_t<bb128_t>*>(game) != nullptr;
    EXPECT_EQ(wide ? variant_perft<bb128_t>(game, c.fen, c.depth)
                   : variant_perft<bb64_t>(game, c.fen, c.depth),
              c.nodes);
    delete game;
  }
  default_hash_size = saved_hash;
}

}  // namespace
