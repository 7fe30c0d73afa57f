// The staged moves of the mate search: checking drops, direct checking
// board moves, replies, and the stage order.
#include <gtest/gtest.h>

#include <string>

#include "legal_fixture.h"
#include "movegen/checking_moves.h"

namespace {

struct stage_case_t {
  const char* variant;
  const char* fen;
  int stage;
  const char* moves;  // In list order.
  int next;
};

const stage_case_t stage_cases[] = {
    // Knight drops on the squares from which a knight checks e8.
    {"crazyhouse", "4k3/8/8/8/8/8/8/4K3[Nq] w - - 0 1", 2, "N@d6 N@f6 N@c7 N@g7", 3},
    // Nothing in hand: no drops.
    {"crazyhouse", "4k3/8/8/8/8/8/8/4K3[q] w - - 0 1", 2, "", 3},
    // Only the rook's move to a8 checks directly; the knight's moves that
    // uncover the rook on e1 are not listed, nor is the pawn's promotion.
    {"chess", "4k3/1P6/8/4N3/8/8/8/R3R2K w - - 0 1", 3, "a1a8", 5},
    // A royal piece that is not alone gives no target.
    {"spartan", "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", 3, "", 5},
    // The defender in check gets its evasions.
    {"chess", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", 4, "e1d2 e1e2 e1f2", 5},
    {"chess", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", 0, "", 1},
    {"chess", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", 1, "", 5},
    {"chess", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", 5, "", 5},
};

TEST(CheckingMoves, StagesListTheirMovesAndNameTheNext) {
  for (const stage_case_t& c : stage_cases) {
    SCOPED_TRACE(std::string(c.variant) + " " + c.fen + " stage " + std::to_string(c.stage));
    auto game = create_small_game(c.variant);
    set_position(*game, c.fen);
    auto& g = *as_width<bb64_t>(game.get());
    owned_list_t owned;
    movelist_push(owned.list, move_t(12345));
    owned.list.next = 1;
    const int next =
        generate_check_moves(g.movegen, c.stage, owned.list, g.board, g.board.side_to_move);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(move_texts(owned.moves()), c.moves);
    EXPECT_EQ(owned.list.next, 0);
  }
}

}  // namespace
