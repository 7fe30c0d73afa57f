#pragma once
// The evaluation's summary of each piece type, derived once when the piece
// analysis has completed the piece table: the classes and weights that the
// evaluation asks of every type, whether the type's mobility score is a
// straight line in the number of squares reached, and how each side finds
// the type's move and capture sets. The evaluation reads it in place of the
// flags, class masks and movement words, which never change afterwards.

#include <cstdint>

#include "game/bitboard.h"
#include "game/piece_table.h"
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
  reach_table,      // One read of a one-step stepper table.
  reach_leaper,     // One read of a plain leaper table, without the square itself.
  reach_slider,     // Slides only: the line lookups.
  reach_hopper,     // Hops only: the hop lookups (a word's kind, never a type's).
  reach_slide_hop,  // Moves by slides only and captures by hops only.
  reach_walk,       // Anything else: stepper table, walked steps and the other parts.
};

struct reach_plan_t {
  uint8_t table;        // The stepper whose one-step table holds the stepper part; 0 for none.
  uint8_t leaper;       // reach_leaper: the leaper table,
  bool asymmetric;      // of the asymmetric ones.
  uint32_t descriptor;  // reach_walk: stepper steps to walk over the occupancy.
  movement_t rest;      // reach_walk: the word when it has parts beyond the stepper, else 0.
};

// The counts a piece of a type adds to, four 16-bit fields of one word: all
// pieces, those that can mate alone, super pieces and defensive pieces.
constexpr int count_all_shift = 0, count_mate_shift = 16, count_super_shift = 32, count_defensive_shift = 48;

// What the passes read of each type, 32 bytes, so that one shift indexes it.
struct type_profile_t {
  uint64_t counts;  // One in each field the type counts in.
  uint16_t classes;
  // The centre-control weight: 1 for super, 2 for major, 4 for minor
  // types, else 0; and the king-attack weight, centre_reach but at least 1.
  int16_t centre_weight;
  int16_t zone_weight;
  // True when the Capture word is the Move word.
  bool same_words;
  // True when mobility_score[k] / 16 equals slope * k + base for every
  // count k a piece can reach (middle and end game apart).
  bool linear_mobility;
  int16_t slope_mg, base_mg, slope_eg, base_eg;
  // Per side, the kind that finds both the move and the capture set.
  reach_kind_t kind[2];
};

static_assert(sizeof(type_profile_t) == 32, "a profile is one shift away from the next");

struct type_reach_t {
  reach_plan_t move[2], capture[2];  // Per side.
};

template <bitboard_width B>
struct evaluation_profile_t {
  type_profile_t type[max_piece_types];
  type_reach_t reach[max_piece_types];
  // Per side and square, the squares of the ranks ahead of the square's.
  B ahead[2][bitboard_bits<B>];
  // The squares of each rank number.
  B rank_squares[16];
  // The evaluation's own half of each side: white's is the lower half of
  // the ranks and black's its mirror image, so that the two halves mirror
  // each other also when a middle rank belongs to neither.
  B half[2];
};

// Fills game.eval_profile from the piece table and the movement tables.
template <bitboard_width B>
void derive_evaluation_profile(game_template_t<B>& game);

extern template void derive_evaluation_profile<bb64_t>(game_template_t<bb64_t>&);
extern template void derive_evaluation_profile<bb128_t>(game_template_t<bb128_t>&);
