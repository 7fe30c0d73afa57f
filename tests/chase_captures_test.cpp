// The captures that count under the chase rule.
#include <gtest/gtest.h>

#include <string>

#include "legal_fixture.h"
#include "movegen/chase_captures.h"

namespace {

struct chase_case_t {
  const char* fen;
  int side;
  const char* captures;  // In text order.
};

// Red: chariot a5, soldiers c6 (crossed) and g4, advisor e2, king e1.
// Black: soldiers a6 (on its own half) and b5 (crossed), horses c7, g5, d3.
const char* const chase_fen =
    "4k4/9/9/2h6/p1P6/Rp4h2/6P2/3h5/4A4/4K4 w - - 0 1";

const chase_case_t chase_cases[] = {
    // The chariot takes the crossed soldier, not the one on its own half;
    // the uncrossed soldier on g4 chases, the crossed one on c6 does not;
    // the advisor's capture on d3 and the king's never count.
    {chase_fen, 0, "a5b5 g4g5"},
    // Black's horse on d3 attacks the king; the crossed soldier on b5
    // chases the chariot, the soldier on a6 (north half) does not.
    {chase_fen, 1, "b5a5 d3e1"},
};

TEST(ChaseCaptures, LeaveOutPiecesThatDoNotCount) {
  auto game = create_small_game("xiangqi");
  set_position(*game, chase_fen);
  auto& g = *as_width<bb128_t>(game.get());
  for (const chase_case_t& c : chase_cases) {
    SCOPED_TRACE(c.side);
    owned_list_t owned;
    movelist_push(owned.list, move_t(12345));
    generate_chase_captures(g.movegen, owned.list, g.board, c.side);
    EXPECT_EQ(sorted_move_texts(owned.moves()), c.captures);
  }
}

}  // namespace
