#include "movegen/evasions.h"

#include <cstdint>

#include "game/flags.h"
#include "game/geometry.h"
#include "game/move.h"
#include "game/movelist.h"
#include "game/piece_table.h"
#include "movegen/attacks.h"
#include "movegen/check.h"
#include "movegen/dispatch.h"
#include "movegen/movement.h"

// The requests below split the evasions by the pieces that move and the
// squares they reach. Where two requests could produce the same move, the
// later one leaves out the pieces or squares the earlier one has done:
// the screens of hopping checkers and the two-leg leapers are not asked
// again for captures, interpositions or royal promotions, the squares
// between the royal piece and a checker are offered once however many
// checkers share them, and drops are listed once.

namespace {

constexpr uint32_t all_types = ~uint32_t(0);

// The squares a checker's leaps may be stopped on: the first-leg squares
// of a masked leaper, or the path of a rider whose line to the royal piece
// is not a rank, file or diagonal.
template <bitboard_width B>
B leg_squares(const movegen_t<B>& movegen, movement_t word, int checker, int checker_side,
              int king) {
  B squares = 0;
  if (is_masked_leaper(word)) {
    const int table = leaper_main_table(word);
    squares |= is_asymmetric_leaper(word) ? movegen.aleaper[checker_side][table][checker]
                                          : movegen.leaper[table][checker];
  }
  if (const int rider = rider_index(word)) squares |= movegen.rider_path[rider][king][checker];
  return squares;
}

// A promotion in place: the piece is taken up and its promoted form put on
// the same square.
constexpr bool is_promotion_in_place(move_t move) {
  return move_pickups(move) == 1 && move_swaps(move) == 0 && move_drops(move) == 1 &&
         move_pickup_square(move, 0) == move_drop_square(move, 0);
}

// Promotions in place ignore the to-mask, so every request whose from-mask
// holds their piece lists them again. Keeps the first of each, the order
// of the rest unchanged.
void drop_repeated_promotions_in_place(movelist_t& list) {
  int kept = 0;
  for (int i = 0; i < list.count; i++) {
    const move_t move = list.moves[i];
    bool repeated = false;
    if (is_promotion_in_place(move))
      for (int j = 0; j < kept && !repeated; j++) repeated = list.moves[j] == move;
    if (!repeated) list.moves[kept++] = move;
  }
  list.count = kept;
}

}  // namespace

template <bitboard_width B>
bool generate_evasions(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                       int side) {
  using G = board_geometry_t<B>;
  const piece_table_t<B>& pieces = *board.pieces;
  const int enemy = side ^ 1;
  const B own = board.side[side];
  const B royal = own & board.royal;
  if (more_than_one(royal)) return false;
  list.count = 0;

  const B occupied = board.occupied();
  const B empty = G::board_all & ~occupied;
  const int king = royal ? bit_scan(royal) : -1;
  const B checkers = royal ? attackers_of_square(movegen, board, occupied, king) & ~own : B(0);

  auto generate = [&](B from_mask, B to_mask, uint32_t promotion_mask, uint32_t hand_mask) {
    generate_moves_masked(movegen, list, board, from_mask, to_mask, side, promotion_mask,
                          hand_mask, all_types, false);
  };

  // Drops go wherever the to-mask allows, whatever the from-mask says: once
  // a request has listed them on every empty square, later requests ask
  // for board moves only. Under "force drop" a request that asks for drops
  // while the side holds a piece lists nothing else, so it is skipped.
  bool drops_listed = false;
  bool holds_piece = false;
  for (int t = 0; t < pieces.count; t++) holds_piece |= board.holdings[t][side] != 0;
  const bool drops_only = holds_piece && (board.rule_flags & rf_force_drop);
  auto generate_with_drops = [&](B from_mask, B to_mask, bool everywhere) {
    if (!drops_listed)
      generate(from_mask, to_mask, all_types, all_types);
    else if (!drops_only)
      generate(from_mask, to_mask, all_types, 0);
    drops_listed |= everywhere;
  };

  // The squares the checkers control through the royal piece, which does
  // not block their lines: the royal piece cannot step back along them.
  const B controlled =
      attacks_by_side(movegen, board, B(0), checkers, G::board_all & ~royal, enemy);
  if (royal) generate(royal, G::board_all & ~controlled, all_types, 0);

  // Unmasked two-leg leapers (either side) leap over any piece: none of
  // their moves is narrowed below.
  B two_leg = 0;
  for (int t = 0; t < pieces.count; t++) {
    const movement_t word = pieces.capture[t];
    if (is_double_leaper(word) && !is_masked_leaper(word)) two_leg |= board.type[t];
  }

  // A hopping checker needs its screen: the own screen may go anywhere but
  // onto a checker.
  B screens = 0;
  for (int t = 0; t < pieces.count; t++) {
    if (!(pieces.capture[t] & hop_bits)) continue;
    for (B of_type = checkers & board.type[t]; of_type;) {
      const B between = G::between[king][pop_square(of_type)];
      generate_with_drops(between & ~two_leg, G::board_all & ~checkers, true);
      screens |= between & own & ~two_leg;
    }
  }

  if (own & two_leg) generate(two_leg & ~royal, G::board_all, all_types, 0);

  const B others = G::board_all & ~royal & ~two_leg & ~screens;
  generate(G::board_all & ~royal & ~two_leg, checkers, all_types, 0);

  B en_passant_done = 0;
  if (board.ep_victim && is_set(checkers, board.ep_victim)) {
    generate(others, board.ep, all_types, 0);
    en_passant_done = board.ep;
  }

  // Interpositions, drops included. A square between the royal piece and
  // several checkers is offered for the first of them only.
  const B pinned = pinned_pieces(movegen, board, side);
  B covered = checkers;
  for (B c = checkers; c;) {
    const int checker = pop_square(c);
    B blocks = G::between[king][checker] & empty;
    if (!blocks) {
      const movement_t word = pieces.capture[board.piece[checker]];
      blocks = leg_squares(movegen, word, checker, enemy, king) & empty;
    }
    blocks &= ~covered;
    if (!blocks) continue;
    generate_with_drops(others & ~pinned, blocks, false);
    covered |= blocks;
  }

  // A second royal piece ends the check where the rules count a side with
  // several royal pieces as not in check. The moves to squares handled
  // above are already listed, with every promotion.
  const B elsewhere = G::board_all & ~covered & ~en_passant_done;
  for (int t = 0; t < pieces.count; t++) {
    if (!(pieces.promotion_targets[t] & pieces.royal_types)) continue;
    const B movers = board.type[t] & own & others & ~pinned;
    if (movers && elsewhere) generate(movers, elsewhere, pieces.royal_types, 0);
  }
  if (board.rule_flags & rf_promote_here) drop_repeated_promotions_in_place(list);
  return true;
}

template bool generate_evasions<bb64_t>(const movegen_t<bb64_t>&, movelist_t&,
                                        const board_t<bb64_t>&, int);
template bool generate_evasions<bb128_t>(const movegen_t<bb128_t>&, movelist_t&,
                                         const board_t<bb128_t>&, int);
