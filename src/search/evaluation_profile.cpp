/*
 * Condenses the piece table and the movement tables into the per-type summary in
 * game.eval_profile. The record is cleared, the board masks are filled, and one pass over the
 * types then sets classes, counts, weights and the mobility line. For each type and side
 * plan_reach is asked twice, for the Move and the Capture word, and the two kinds it returns are
 * merged into one. The class masks, centre_reach, mobility_score and movegen's steppers must be
 * final before the call, because their values are copied.
 */
#include "search/evaluation_profile.h"

#include "game/game_template.h"
#include "game/geometry.h"
#include "game/squares.h"

namespace {

// The plan of one movement word for one side. A stepper of at most one
// step each way reaches the same squares over any occupancy, so its
// empty-board table holds them; a longer stepper walks the directions its
// descriptor has steps in. A word of one such stepper alone, of one plain
// leaper alone or of slides alone has a plan of one kind; any other word
// walks.
template <bitboard_width B>
reach_plan_t plan_reach(const movegen_t<B>& movegen, movement_t word, int side, reach_kind_t& kind) {
  // When the word has any part besides the stepper, rest keeps the whole word, stepper bits
  // included.
  reach_plan_t plan{0, 0, false, 0, (word & ~stepper_bits) ? word : 0};
  if (const int index = stepper_index(word)) {
    const stepper_descriptor_t& stepper = movegen.stepper[index];
    const uint32_t descriptor = side ? stepper.black : stepper.white;
    // Each hex digit of the descriptor must be 0 or 1 to pass: 0x101 takes the table, while 0x201
    // leaves 0x200 and is walked.
    if (!(descriptor & 0xeeeeeeeeu))
      plan.table = uint8_t(index);
    else
      plan.descriptor = descriptor;
  }
  kind = reach_walk;
  if (plan.table && !plan.rest) kind = reach_table;
  const movement_t leaper_kinds = leaper_bit | double_leaper_bit | masked_leaper_bit;
  if ((word & leaper_kinds) == leaper_bit && !(word & (slide_bits | hop_bits | stepper_bits | rider_bits))) {
    kind = reach_leaper;
    plan.leaper = uint8_t(leaper_main_table(word));
    plan.asymmetric = is_asymmetric_leaper(word);
  }
  // The test for a nonzero word keeps an empty one at reach_walk; it would otherwise pass as
  // slides alone.
  if (word && !(word & ~slide_bits)) kind = reach_slider;
  if (word && !(word & ~hop_bits)) kind = reach_hopper;
  return plan;
}

}  // namespace

template <bitboard_width B>
void derive_evaluation_profile(game_template_t<B>& game) {
  const piece_table_t<B>& pieces = game.piece_table;
  using G = board_geometry_t<B>;
  evaluation_profile_t<B>& profile = game.eval_profile;
  // Clearing first matters because rank_squares is built up with |= below.
  profile = {};
  for (int q = 0; q < bitboard_bits<B>; q++) {
    profile.ahead[0][q] = G::north_of_rank[square_rank(q)];
    profile.ahead[1][q] = G::south_of_rank[square_rank(q)];
  }
  for (int q = 0; q < game.files * game.ranks && q < bitboard_bits<B>; q++)
    profile.rank_squares[square_rank(q)] |= square_set<B>(q);
  profile.half[0] = G::home_half[0];
  // With 9 ranks, 9 / 2 = 4 takes rank number 4 out of black's half; an even count takes nothing
  // out.
  profile.half[1] = G::home_half[1] & ~(G::board_ranks & 1 ? G::rank_mask[G::board_ranks / 2] : B(0));
  for (int t = 0; t < pieces.count; t++) {
    type_profile_t& p = profile.type[t];
    // The class masks have one bit per type number, so t must stay below 32.
    const uint32_t bit = 1u << t;
    const piece_flags_t flags = pieces.flags[t];
    uint32_t classes = 0;
    if (flags & pf_royal) classes |= tc_royal;
    if (pieces.defensive_types & bit) classes |= tc_defensive;
    if (flags & pf_pair_bonus) classes |= tc_pair_bonus;
    if (flags & pf_colour_bound) classes |= tc_colour_bound;
    if (!(flags & pf_cannot_mate_alone)) classes |= tc_mate_capable;
    if (pieces.super_types & bit) classes |= tc_super;
    if (pieces.pawn_class_types & bit) classes |= tc_pawn_class;
    if (pieces.minor_types & bit) classes |= tc_minor;
    if (pieces.move[t] & slide_v) classes |= tc_vertical;
    if ((pieces.major_types & bit) && (pieces.move[t] & slide_v)) classes |= tc_behind;
    if (pieces.capture[t] & hop_bits) classes |= tc_hopper;
    p.classes = uint16_t(classes);
    // Adding the counts of several pieces totals all four fields at once, as long as no field
    // reaches 65536 and carries into the next.
    p.counts = uint64_t(1) << count_all_shift;
    if (classes & tc_mate_capable) p.counts |= uint64_t(1) << count_mate_shift;
    if (classes & tc_super) p.counts |= uint64_t(1) << count_super_shift;
    if (classes & tc_defensive) p.counts |= uint64_t(1) << count_defensive_shift;
    // The first match wins, so a type in both super_types and major_types weighs 1.
    p.centre_weight = int16_t((pieces.super_types & bit)   ? 1
                              : (pieces.major_types & bit) ? 2
                              : (pieces.minor_types & bit) ? 4
                                                           : 0);
    p.zone_weight = int16_t(pieces.centre_reach[t] > 1 ? pieces.centre_reach[t] : 1);

    const score_pair_t* table = pieces.mobility_score[t];
    // Each entry is divided before the subtraction, as in the check below: entries 40 and 72 give
    // 2 and 4, so base 2 and slope 2, and the next entry must lie in 96 to 111 to stay on the
    // line.
    const int base_mg = table[0].mg / 16, base_eg = table[0].eg / 16;
    const int slope_mg = table[1].mg / 16 - base_mg, slope_eg = table[1].eg / 16 - base_eg;
    p.base_mg = int16_t(base_mg), p.base_eg = int16_t(base_eg);
    p.slope_mg = int16_t(slope_mg), p.slope_eg = int16_t(slope_eg);
    // A piece reaches fewer squares than the board has (never its own).
    const int squares = game.files * game.ranks < bitboard_bits<B> ? game.files * game.ranks : bitboard_bits<B>;
    p.linear_mobility = true;
    for (int k = 0; k < squares; k++)
      if (table[k].mg / 16 != slope_mg * k + base_mg || table[k].eg / 16 != slope_eg * k + base_eg)
        p.linear_mobility = false;

    p.same_words = pieces.capture[t] == pieces.move[t];
    type_reach_t& reach = profile.reach[t];
    for (int s = 0; s < 2; s++) {
      reach_kind_t move_kind, capture_kind;
      reach.move[s] = plan_reach(game.movegen, pieces.move[t], s, move_kind);
      reach.capture[s] = plan_reach(game.movegen, pieces.capture[t], s, capture_kind);
      // Two table plans may come from different words, as each keeps its own index. Leapers and
      // sliders need identical words, and a type that both moves and captures by hops falls
      // through to reach_walk.
      if (move_kind == reach_table && capture_kind == reach_table)
        p.kind[s] = reach_table;
      else if (p.same_words && (move_kind == reach_leaper || move_kind == reach_slider))
        p.kind[s] = move_kind;
      else if (move_kind == reach_slider && capture_kind == reach_hopper)
        p.kind[s] = reach_slide_hop;
      else
        p.kind[s] = reach_walk;
    }
  }
}

template void derive_evaluation_profile<bb64_t>(game_template_t<bb64_t>&);
template void derive_evaluation_profile<bb128_t>(game_template_t<bb128_t>&);
