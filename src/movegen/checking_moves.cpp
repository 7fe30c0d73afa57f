#include "movegen/checking_moves.h"

#include <cstdint>

#include "game/piece_table.h"
#include "movegen/attacks.h"
#include "movegen/dispatch.h"
#include "movegen/generator_entry.h"

namespace {

constexpr int next_check_stage[check_stage_done + 1] = {1, 5, 3, 5, 5, 5};

// Stages 2 and 3: for each type the side can drop (stage 2) or has on the
// board (stage 3), the moves onto the squares from which a piece of that
// type attacks the single enemy royal piece. The attack set of such a
// piece standing on the royal square, oriented for the defender, is the
// set of those squares.
template <bitboard_width B>
void generate_direct_checks(const movegen_t<B>& movegen, movelist_t& list,
                            const board_t<B>& board, int side, bool drops) {
  const piece_table_t<B>& pieces = *board.pieces;
  const int defender = side ^ 1;
  const B royal = board.side[defender] & board.royal;
  if (!royal || more_than_one(royal)) return;
  const int king = bit_scan(royal);
  const B occupied = board.occupied();

  for (int t = 0; t < pieces.count; t++) {
    const B on_board = board.type[t] & board.side[side];
    if (drops ? board.holdings[t][side] == 0 : !on_board) continue;
    const B checks = movement_attacks(movegen, pieces.capture[t], king, occupied, defender);
    if (drops)
      generate_moves_masked(movegen, list, board, B(0), checks, side, 0, uint32_t(1) << t,
                            pieces.decline_types, false);
    else
      generate_moves_masked(movegen, list, board, board.type[t], checks, side, 0, 0,
                            pieces.decline_types, false);
  }
}

}  // namespace

template <bitboard_width B>
int generate_check_moves(const movegen_t<B>& movegen, int stage, movelist_t& list,
                         const board_t<B>& board, int side) {
  list.count = 0;
  list.next = 0;
  if (stage < 0 || stage > check_stage_done) return check_stage_done;
  switch (stage) {
    case check_stage_drops:
      generate_direct_checks(movegen, list, board, side, true);
      break;
    case check_stage_board_moves:
      generate_direct_checks(movegen, list, board, side, false);
      break;
    case check_stage_replies:
      generate_player_moves(movegen, list, board, side, board.pieces->decline_types != 0,
                            ~uint32_t(0));
      break;
    default:
      break;
  }
  return next_check_stage[stage];
}

#define KORVAT_CHECKING_MOVES_INSTANTIATE(B)                                   \
  template int generate_check_moves<B>(const movegen_t<B>&, int, movelist_t&, \
                                       const board_t<B>&, int);
KORVAT_CHECKING_MOVES_INSTANTIATE(bb64_t)
KORVAT_CHECKING_MOVES_INSTANTIATE(bb128_t)
