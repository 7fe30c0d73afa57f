#pragma once
// The evaluation's summary of each piece type, derived once when the piece
// analysis has completed the piece table: the classes and weights that the
// evaluation asks of every type, whether the type's mobility score is a
// straight line in the number of squares reached, and how each side finds
// the type's move and capture sets. The evaluation reads it in place of the
// flags, class masks and movement words, which never change afterwards.

#include <cstdint>

#include "game/bitboard.h"
#include "movegen/movement.h"

template <bitboard_width B>
struct game_template_t;

// The classes of a type, one bit each.
enum type_class_t : uint32_t {
  tc_royal = 1u << 0,
  tc_defensive = 1u << 1,      // In defensive_types.
  tc_pair_bonus = 1u << 2,     // pf_pair_bonus.
  tc_colour_bound = 1u << 3,   // pf_colour_bound.
  tc_mate_capable = 1u << 4,   // Without pf_cannot_mate_alone.
  tc_super = 1u << 5,          // In super_types.
  tc_pawn_class = 1u << 6,     // In pawn_class_types.
  tc_minor = 1u << 7,          // In minor_types.
  tc_vertical = 1u << 8,       // The Move word slides along files.
  tc_behind = 1u << 9,         // A major type whose Move word slides along files.
  tc_hopper = 1u << 10,        // The Capture word hops.
};

// How one side finds the set of one movement word over an occupancy.
enum reach_kind_t : uint8_t {
  reach_table,   // One read of a one-step stepper table.
  reach_leaper,  // One read of a plain leaper table, without the square itself.
  reach_slider,  // Slides only: the line lookups.
  reach_walk,    // Anything else: stepper table, walked steps and the other parts.
};

struct reach_plan_t {
  reach_kind_t kind;
  uint8_t table;        // The stepper whose one-step table holds the stepper part; 0 for none.
  uint8_t leaper;       // reach_leaper: the leaper table,
  bool asymmetric;      // of the asymmetric ones.
  uint32_t descriptor;  // reach_walk: stepper steps to walk over the occupancy.
  movement_t rest;      // reach_walk: the word when it has parts beyond the stepper, else 0.
};

struct type_profile_t {
  uint32_t classes;
  // The centre-control weight: 1 for super, 2 for major, 4 for minor
  // types, else 0; and the king-attack weight, centre_reach but at least 1.
  int centre_weight;
  int zone_weight;
  // True when mobility_score[k] / 16 equals slope * k + base for every k
  // (middle and end game apart).
  bool linear_mobility;
  int slope_mg, base_mg, slope_eg, base_eg;
  // True when the Capture word is the Move word.
  bool same_words;
  reach_plan_t move[2], capture[2];  // Per side.
};

// Fills game.eval_profile from the piece table and the movement tables.
template <bitboard_width B>
void derive_evaluation_profile(game_template_t<B>& game);

extern template void derive_evaluation_profile<bb64_t>(game_template_t<bb64_t>&);
extern template void derive_evaluation_profile<bb128_t>(game_template_t<bb128_t>&);
