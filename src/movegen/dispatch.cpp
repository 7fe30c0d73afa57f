/*
 * Turns the position's rule word into template arguments, so that the generator tests none of
 * these switches while it lists moves. Control passes down a chain of selectors, each of which
 * reads one rule bit, fixes one bool and hands the masks on unchanged. The last selector calls the
 * generator, and only there is the to-mask narrowed or the from-mask split. Nothing is kept
 * between calls: each one reads the rules and status from the board again and passes on the
 * caller's list.
 */
#include "movegen/dispatch.h"

#include "game/flags.h"
#include "game/geometry.h"
#include "movegen/attacks.h"
#include "movegen/generator.h"

namespace {

// The sixteen leaves: without the special-capture bit the build without
// special_captures; with it the filtered to-mask and, when endangered
// pieces stand on from_mask, two calls.
template <bitboard_width B, bool with_drops, bool capture_to_hand, bool with_pickup,
          bool promote_here>
void select_special_captures(const movegen_t<B>& movegen, movelist_t& list,
                             const board_t<B>& board, B from_mask, B to_mask, int side,
                             uint32_t promotion_mask, uint32_t hand_mask, uint32_t decline_mask) {
  // The filter below reads the flags of every piece type, so a board without a piece table also
  // takes the plain build, whatever its rule word says.
  if (!(board.rule_flags & rf_special_capture_rule) || !board.pieces) {
    generate_pseudo_moves<B, with_drops, capture_to_hand, with_pickup, promote_here, false>(
        movegen, list, board, from_mask, to_mask, side, promotion_mask, hand_mask,
        decline_mask);
    return;
  }
  const piece_table_t<B>& pieces = *board.pieces;
  // Read from the board on each call, since it depends on the position's status: the same
  // no_retaliate piece can be a legitimate target in one position and barred in another. Iron
  // pieces are barred in both.
  const bool no_retaliation = board.status & status_no_retaliate;
  B untouchable = 0, endangered = 0;
  for (int t = 0; t < pieces.count; t++) {
    const piece_flags_t flags = pieces.flags[t];
    if ((flags & pf_iron) || (no_retaliation && (flags & pf_no_retaliate)))
      untouchable |= board.type[t];
    if (flags & pf_endangered) endangered |= board.type[t];
  }
  // This has to come before the endangered split: both to-masks below derive from the narrowed
  // mask, so a piece that is both iron and endangered can't be let back in as an undefended
  // victim.
  to_mask &= ~untouchable;

  // The body is called directly because it takes one more argument than the plain entry and
  // returns a result, both of which the split into two calls relies on.
  constexpr auto body = generator_detail::generate_pseudo_moves_body<
      B, with_drops, capture_to_hand, with_pickup, promote_here, true>;
  // An empty from_mask, as a call for drops alone passes, also ends here, so its drops are still
  // listed by a single call.
  if (!(from_mask & endangered)) {
    body(movegen, list, board, from_mask, to_mask, side, promotion_mask, hand_mask, decline_mask,
         true);
    return;
  }

  // An endangered piece may take an enemy endangered piece only when no
  // piece of its side defends it, judged on the position before the move.
  const int enemy_side = side ^ 1;
  const B enemy = board.side[enemy_side];
  // Starts with no endangered squares at all; the loop puts back only enemy ones found undefended.
  // With enemy endangered pieces on squares 10 and 20 and only 10 defended, the mask regains 20
  // and not 10.
  B endangered_to = to_mask & ~endangered;
  for (B victims = to_mask & endangered & enemy; victims;) {
    const int x = pop_square(victims);
    // Only enemy pieces whose reach table covers x are asked, which keeps the query small.
    const B defence =
        attacks_by_side(movegen, board, square_set<B>(x), enemy & movegen.reach_any[x],
                        board_geometry_t<B>::board_all, enemy_side);
    if (!is_set(defence, x)) endangered_to |= square_set<B>(x);
  }
  // Drops listed by this call lose no target to the narrower mask, as the squares taken out all
  // hold pieces. A true result ends generation before the other movers are tried.
  if (body(movegen, list, board, from_mask & endangered, endangered_to, side, promotion_mask,
           hand_mask, decline_mask, true))
    return;
  // The remaining movers use to_mask, not endangered_to: they may take an endangered piece even
  // when it is defended. The final false keeps the drops from being listed twice.
  body(movegen, list, board, from_mask & ~endangered, to_mask, side, promotion_mask, hand_mask,
       decline_mask, false);
}

template <bitboard_width B, bool with_drops, bool capture_to_hand, bool with_pickup>
void select_promote_here(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                         B from_mask, B to_mask, int side, uint32_t promotion_mask,
                         uint32_t hand_mask, uint32_t decline_mask) {
  if (board.rule_flags & rf_promote_here)
    select_special_captures<B, with_drops, capture_to_hand, with_pickup, true>(
        movegen, list, board, from_mask, to_mask, side, promotion_mask, hand_mask, decline_mask);
  else
    select_special_captures<B, with_drops, capture_to_hand, with_pickup, false>(
        movegen, list, board, from_mask, to_mask, side, promotion_mask, hand_mask, decline_mask);
}

// The two bools fixed before this point form four pairs; pickup and promote_here double them
// twice, giving 4 * 2 * 2 = 16 leaves.
template <bitboard_width B, bool with_drops, bool capture_to_hand>
void select_pickup(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                   B from_mask, B to_mask, int side, uint32_t promotion_mask, uint32_t hand_mask,
                   uint32_t decline_mask) {
  if (board.rule_flags & rf_allow_pickup)
    select_promote_here<B, with_drops, capture_to_hand, true>(
        movegen, list, board, from_mask, to_mask, side, promotion_mask, hand_mask, decline_mask);
  else
    select_promote_here<B, with_drops, capture_to_hand, false>(
        movegen, list, board, from_mask, to_mask, side, promotion_mask, hand_mask, decline_mask);
}

// Reached only when a drop rule is set.
template <bitboard_width B, bool with_drops>
void select_capture_to_hand(const movegen_t<B>& movegen, movelist_t& list,
                            const board_t<B>& board, B from_mask, B to_mask, int side,
                            uint32_t promotion_mask, uint32_t hand_mask, uint32_t decline_mask) {
  if (board.rule_flags & rf_capture_to_hand)
    select_pickup<B, with_drops, true>(movegen, list, board, from_mask, to_mask, side,
                                       promotion_mask, hand_mask, decline_mask);
  else
    select_pickup<B, with_drops, false>(movegen, list, board, from_mask, to_mask, side,
                                        promotion_mask, hand_mask, decline_mask);
}

}  // namespace

template <bitboard_width B>
void select_drops(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                  B from_mask, B to_mask, int side, uint32_t promotion_mask, uint32_t hand_mask,
                  uint32_t decline_mask) {
  // Without a drop rule the capture-to-hand bit isn't even read, so a position that sets it alone
  // still gets the build with both switches off.
  if (board.rule_flags & rf_drops)
    select_capture_to_hand<B, true>(movegen, list, board, from_mask, to_mask, side,
                                    promotion_mask, hand_mask, decline_mask);
  else
    select_pickup<B, false, false>(movegen, list, board, from_mask, to_mask, side,
                                   promotion_mask, hand_mask, decline_mask);
}

template <bitboard_width B>
void select_without_drops(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                          B from_mask, B to_mask, int side, uint32_t promotion_mask,
                          uint32_t hand_mask, uint32_t decline_mask) {
  // Testing the drop rule still matters here: going straight to the build with both switches off
  // would lose the hand captures of drop games.
  if (board.rule_flags & rf_drops)
    select_capture_to_hand<B, false>(movegen, list, board, from_mask, to_mask, side,
                                     promotion_mask, hand_mask, decline_mask);
  else
    select_pickup<B, false, false>(movegen, list, board, from_mask, to_mask, side,
                                   promotion_mask, hand_mask, decline_mask);
}

template <bitboard_width B>
void generate_moves_masked(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                           B from_mask, B to_mask, int side, uint32_t promotion_mask,
                           uint32_t hand_mask, uint32_t decline_mask, bool no_drops) {
  // The choice only matters under a drop rule; otherwise both entries lead to the same builds.
  if (no_drops)
    select_without_drops(movegen, list, board, from_mask, to_mask, side, promotion_mask,
                         hand_mask, decline_mask);
  else
    select_drops(movegen, list, board, from_mask, to_mask, side, promotion_mask, hand_mask,
                 decline_mask);
}

// The templates are defined in this source file and the header declares them extern, so other
// units link against these instances. A new board width needs a line here and one in the header.
#define KORVAT_DISPATCH_INSTANTIATE(B)                                                     \
  template void select_drops<B>(const movegen_t<B>&, movelist_t&, const board_t<B>&, B, B, \
                                int, uint32_t, uint32_t, uint32_t);                        \
  template void select_without_drops<B>(const movegen_t<B>&, movelist_t&,                  \
                                        const board_t<B>&, B, B, int, uint32_t, uint32_t,  \
                                        uint32_t);                                         \
  template void generate_moves_masked<B>(const movegen_t<B>&, movelist_t&,                 \
                                         const board_t<B>&, B, B, int, uint32_t, uint32_t, \
                                         uint32_t, bool);
KORVAT_DISPATCH_INSTANTIATE(bb64_t)
KORVAT_DISPATCH_INSTANTIATE(bb128_t)
