#pragma once
// The movement word of a piece type and the parser of the movement
// notation ("slide (H,V)", "step 2N", "leap (1,2)", "aleap (0,1)",
// "ride (2,1)", ...). Parsing a text creates in the game's movegen_t the
// leaper tables, stepper descriptors and rider vectors its word refers to.

#include <cstdint>

#include "game/bitboard.h"
#include "movegen/movegen.h"

// Bits 0-3 slide H, V, D, A; bits 4-7 hop in the same directions; bits
// 8-11 stepper index; 12-15 rider index; 16-19 main leaper table; 20-23
// second-leg table; 24-27 mask table; bit 28 leaper; bit 29 two-leg leaper;
// bit 30 masked leaper; bit 31 the leaper tables are asymmetric.
using movement_t = uint32_t;

constexpr movement_t slide_h = 0x1;
constexpr movement_t slide_v = 0x2;
constexpr movement_t slide_d = 0x4;
constexpr movement_t slide_a = 0x8;
constexpr movement_t slide_bits = 0xf;
constexpr movement_t hop_h = 0x10;
constexpr movement_t hop_v = 0x20;
constexpr movement_t hop_d = 0x40;
constexpr movement_t hop_a = 0x80;
constexpr movement_t hop_bits = 0xf0;
constexpr movement_t stepper_bits = 0xf00;
constexpr movement_t rider_bits = 0xf000;
constexpr movement_t leaper_index_bits = 0x0fff0000;
constexpr movement_t leaper_bit = 1u << 28;
constexpr movement_t double_leaper_bit = 1u << 29;
constexpr movement_t masked_leaper_bit = 1u << 30;
constexpr movement_t asymmetric_leaper_bit = 1u << 31;
constexpr movement_t leaper_bits = 0xffff0000;

constexpr int stepper_shift = 8;
constexpr int rider_shift = 12;
constexpr int leaper_main_shift = 16;
constexpr int leaper_second_shift = 20;
constexpr int leaper_mask_shift = 24;

constexpr int stepper_index(movement_t word) { return (word >> stepper_shift) & 15; }
constexpr int rider_index(movement_t word) { return (word >> rider_shift) & 15; }
constexpr int leaper_main_table(movement_t word) { return (word >> leaper_main_shift) & 15; }
constexpr int leaper_second_table(movement_t word) { return (word >> leaper_second_shift) & 15; }
constexpr int leaper_mask_table(movement_t word) { return (word >> leaper_mask_shift) & 15; }
constexpr bool has_leaper(movement_t word) { return word & leaper_bit; }
constexpr bool is_double_leaper(movement_t word) { return word & double_leaper_bit; }
constexpr bool is_masked_leaper(movement_t word) { return word & masked_leaper_bit; }
constexpr bool is_asymmetric_leaper(movement_t word) { return word & asymmetric_leaper_bit; }

// Longest leap or ride component the parser keeps; larger numbers are
// clamped (no board has more than 16 files or ranks).
constexpr int max_vector_component = 64;

// Parses one movement text; 0 for a null, empty, unknown or "none " text.
// Errors of the leaper parsers are printed on standard output.
template <bitboard_width B>
movement_t parse_movement(movegen_t<B>& movegen, const char* text);

// One parser per kind, each given the whole text from its keyword on.
template <bitboard_width B>
movement_t parse_slide_hop(movegen_t<B>& movegen, const char* text);
template <bitboard_width B>
movement_t parse_step(movegen_t<B>& movegen, const char* text);
template <bitboard_width B>
movement_t parse_leap(movegen_t<B>& movegen, const char* text);
template <bitboard_width B>
movement_t parse_aleap(movegen_t<B>& movegen, const char* text);
template <bitboard_width B>
movement_t parse_ride(movegen_t<B>& movegen, const char* text);

// The up to eight squares (file +- dx, rank +- dy) and (file +- dy,
// rank +- dx) inside the board rectangle.
template <bitboard_width B>
B leap_mask(int square, int dx, int dy);

#define KORVAT_MOVEMENT_EXTERN(B)                                              \
  extern template movement_t parse_movement<B>(movegen_t<B>&, const char*);    \
  extern template movement_t parse_slide_hop<B>(movegen_t<B>&, const char*);   \
  extern template movement_t parse_step<B>(movegen_t<B>&, const char*);        \
  extern template movement_t parse_leap<B>(movegen_t<B>&, const char*);        \
  extern template movement_t parse_aleap<B>(movegen_t<B>&, const char*);       \
  extern template movement_t parse_ride<B>(movegen_t<B>&, const char*);        \
  extern template B leap_mask<B>(int, int, int);
KORVAT_MOVEMENT_EXTERN(bb64_t)
KORVAT_MOVEMENT_EXTERN(bb128_t)
#undef KORVAT_MOVEMENT_EXTERN
