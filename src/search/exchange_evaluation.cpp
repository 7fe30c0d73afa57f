#include "search/exchange_evaluation.h"

#include "game/game_template.h"

namespace {

// At most one capture per piece on the board, plus the move itself.
constexpr int max_exchange_length = 130;

// The square of the piece a capture takes: with a swap the mover's own
// square is not a pickup, so the victim is pickup 0; else pickup 0 is the
// mover's from-square and the victim is pickup 1.
constexpr int victim_square(move_t move) {
  return move_swaps(move) ? move_pickup_square(move, 0) : move_pickup_square(move, 1);
}

template <bitboard_width B>
see_cache_entry_t* cache_bucket(game_template_t<B>& game) {
  return &game.see_cache[game.board.key & 0xffff];
}

// Puts a result first in its bucket; the entries before the one it
// replaces (an older entry of the same move and key, else the last) move
// one slot down.
template <bitboard_width B>
void cache_store(game_template_t<B>& game, move_t move, uint32_t key, int score) {
  see_cache_entry_t* bucket = cache_bucket(game);
  int last = 7;
  for (int i = 0; i < 7; i++)
    if (bucket[i].move == move && bucket[i].key == key) last = i;
  for (int i = last; i > 0; i--) bucket[i] = bucket[i - 1];
  bucket[0] = {move, key, int32_t(score)};
  game.search_caches_empty = false;
}

}  // namespace

template <bitboard_width B>
int static_exchange_evaluation(game_template_t<B>& game, move_t move) {
  using geometry = board_geometry_t<B>;
  const board_t<B>& board = game.board;
  const piece_table_t<B>& pieces = game.piece_table;

  // A piece taken into the hand lands on no square: there is nothing to
  // exchange. (Its word has one pickup and no swap or drop field.)
  if (move_swaps(move) == 0 && move_drops(move) == 0) return 0;

  const int to = move_to(move);
  int mover = move_piece_type(move);
  B occupancy = geometry::board_all;
  int first_gain = 0;
  if (move_is_capture(move)) {
    const int victim = victim_square(move);
    first_gain = pieces.sort_value[board.piece[victim]];
    // Taking something worth more than the mover wins at least the
    // difference whatever follows.
    if (pieces.piece_value[mover] < first_gain) return first_gain - pieces.piece_value[mover] / 2;
    occupancy &= ~square_set<B>(victim);
  }

  // With no enemy piece that could reach the square the first gain stands
  // (the exchange below would stop at once).
  if (!(game.movegen.reach_any[to] & board.side[board.side_to_move ^ 1] & occupancy))
    return first_gain;

  const uint32_t key = uint32_t(board.key >> 32);
  const see_cache_entry_t* bucket = cache_bucket(game);
  for (int i = 0; i < 8; i++)
    if (bucket[i].move == move && bucket[i].key == key) return bucket[i].score;

  // Line pieces and steppers that may stand behind another attacker. Riders
  // and masked or two-leg leapers are blocked off the lines to the square.
  B line_pieces = 0;
  bool blocked_off_lines = false;
  for (int t = 0; t < pieces.count; t++) {
    const movement_t word = pieces.capture[t];
    if (word & 4095) line_pieces |= board.type[t];
    if (word & (rider_bits | masked_leaper_bit | double_leaper_bit)) blocked_off_lines = true;
  }
  const B candidates =
      line_pieces & (game.movegen.reach_slider[to] | game.movegen.reach_stepper[to]);

  if (!move_is_drop(move)) occupancy &= ~square_set<B>(move_from(move));

  B attackers = attackers_of_square(game.movegen, board, occupancy, to);
  B hidden = candidates & ~attackers;

  // The squares between the square and the candidates, found once when
  // first needed.
  B lines = 0;
  bool lines_known = false;
  auto candidate_lines = [&]() -> B {
    if (!lines_known) {
      lines_known = true;
      if (blocked_off_lines) {
        lines = ~B(0);
      } else {
        for (B c = candidates; c;) lines |= geometry::between[to][pop_square(c)];
      }
    }
    return lines;
  };

  int gain[max_exchange_length + 1];
  gain[0] = first_gain;
  int side = board.side_to_move;
  int n = 0;
  for (;; n++) {
    side ^= 1;
    gain[n + 1] = pieces.piece_value[mover] - gain[n];
    const B own = attackers & board.side[side];
    if (!own || n + 1 == max_exchange_length) break;

    // The least valuable attacker of the side, on its lowest square.
    int square = -1;
    for (int k = 0; k < pieces.count; k++) {
      const int t = pieces.value_order[k];
      if (const B of_type = own & board.type[t]) {
        square = lowest_square(of_type);
        mover = t;
        break;
      }
    }
    const B taken = square_set<B>(square);
    attackers &= ~taken;
    occupancy &= ~taken;
    // A line piece or stepper gone from in front may uncover another. The
    // attackers change only when it stood on a line from the square to a
    // candidate (or, with pieces blocked off those lines, may have).
    if ((taken & candidates) && (hidden & occupancy) && (taken & candidate_lines())) {
      attackers = attackers_of_square(game.movegen, board, occupancy, to);
      hidden &= ~attackers;
    }
  }

  for (int j = n; j > 0; j--)
    if (-gain[j] < gain[j - 1]) gain[j - 1] = -gain[j];

  cache_store(game, move, key, gain[0]);
  return gain[0];
}

template int static_exchange_evaluation<bb64_t>(game_template_t<bb64_t>&, move_t);
template int static_exchange_evaluation<bb128_t>(game_template_t<bb128_t>&, move_t);
