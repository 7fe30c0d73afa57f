#include "search/evaluation.h"

#include "game/game_template.h"

namespace {

// Material on the board and in hand, white minus black, middle game.
template <bitboard_width B>
int material(const game_template_t<B>& game) {
  const board_t<B>& board = game.board;
  const piece_table_t<B>& pieces = game.piece_table;
  int sum = 0;
  for (int t = 0; t < pieces.count; t++) {
    const int value = pieces.eval_value[t].mg;
    sum += value * (popcount(board.side[0] & board.type[t]) - popcount(board.side[1] & board.type[t]));
    sum += value * (board.holdings[t][0] - board.holdings[t][1]);
  }
  return sum;
}

}  // namespace

template <bitboard_width B>
int game_template_t<B>::evaluate(int side, int alpha, int beta) {
  (void)alpha;
  (void)beta;
  const int e = material(*this);
  return side == 0 ? e : -e;
}

template <bitboard_width B>
int game_template_t<B>::evaluate_verbose(int side, int alpha, int beta) {
  return evaluate(side, alpha, beta);
}

template int game_template_t<bb64_t>::evaluate(int, int, int);
template int game_template_t<bb128_t>::evaluate(int, int, int);
template int game_template_t<bb64_t>::evaluate_verbose(int, int, int);
template int game_template_t<bb128_t>::evaluate_verbose(int, int, int);
