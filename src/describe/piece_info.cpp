/*
 * Prints the piece table in readable form, for checking what the set-up derived for each type.
 * Each type gives a block: its movement words split by kind, then lines for the flags and classes
 * that apply, then its weights and values. The game-level dump runs the table dump first and adds
 * the sizes of the movement tables. Everything is only read, and goes out through printf.
 */
#include "describe/piece_info.h"

#include <cstdio>

#include "game/game_template.h"

namespace {

// The raw movement word of one kind, split into its parts; riders have no
// line of their own.
void print_movement_parts(movement_t word, const char* label) {
  // The tests are independent, so a compound word prints one line for each kind it contains and a
  // word of 0 prints nothing.
  if (word & slide_bits) std::printf("   Slider  %08x (%s)\n", word & slide_bits, label);
  if (word & hop_bits) std::printf("   Hopper  %08x (%s)\n", word & hop_bits, label);
  // The leaper bit decides whether the line appears, but the value shown is the whole upper half
  // of the word.
  if (word & leaper_bit) std::printf("   Leaper  %08x (%s)\n", word & 0xffff0000u, label);
  if (word & stepper_bits) std::printf("   Stepper %08x (%s)\n", word & stepper_bits, label);
}

const char* text_or_empty(const char* text) { return text ? text : ""; }

}  // namespace

// The loop index serves both as the type number and as the bit position in the 32-bit type sets,
// so the table must not hold more than 32 types.
template <bitboard_width B>
void print_piece_table(const piece_table_t<B>& pieces) {
  for (int i = 0; i < pieces.count; i++) {
    const uint32_t bit = uint32_t(1) << i;
    const piece_flags_t flags = pieces.flags[i];
    // Names may be null and need the guard here; the notation and symbol accessors already return
    // an empty string instead.
    std::printf("% 2d %s %s (%s, %s)\n", i, text_or_empty(pieces.names[i]),
                piece_notation(pieces, i), piece_symbol(pieces, i, 0), piece_symbol(pieces, i, 1));
    print_movement_parts(pieces.move[i], "move");
    print_movement_parts(pieces.capture[i], "capture");
    print_movement_parts(pieces.special[i], "special");
    print_movement_parts(pieces.initial[i], "initial");
    // Shown as minimum--maximum <average>.
    std::printf("   Move statistics: %d--%d <%d>\n", pieces.mobility_min[i], pieces.mobility_max[i],
                pieces.mobility_average[i]);

    if (flags & pf_royal) std::printf("   Royal\n");
    if (flags & pf_pair_bonus) std::printf("   Pair bonus\n");
    if (flags & pf_no_return) std::printf("   No return\n");
    if (flags & pf_cannot_mate_alone) {
      std::printf("   Cannot deliver mate alone\n");
      // Partners are the other weak types with which it can force mate.
      bool any = false;
      for (int j = 0; j < pieces.count; j++) {
        if (!(pieces.flags[j] & pf_cannot_mate_alone) || !pieces.mate_pair[i][j]) continue;
        // The heading waits for the first partner, so a type without one prints neither heading
        // nor line end.
        if (!any) std::printf("   Can deliver mate with help of ");
        any = true;
        std::printf("%s ", piece_notation(pieces, j));
      }
      if (any) std::printf("\n");
    }
    if (flags & pf_capture_flag) std::printf("   May capture the flag\n");
    if (flags & pf_iron) std::printf("   May not be captured\n");

    // These classes come from the table's type sets and not from the flags above. Each is tested
    // alone, so a type in several sets prints several lines.
    if (pieces.royal_types & bit) std::printf("   Royal piece\n");
    if (pieces.pawn_class_types & bit) std::printf("   Pawn-class piece\n");
    if (pieces.minor_types & bit) std::printf("   Minor-class piece\n");
    if (pieces.major_types & bit) std::printf("   Major-class piece\n");
    if (pieces.super_types & bit) std::printf("   Super-class piece\n");
    // Each side has its own pawn type; a type that serves both sides prints both lines.
    if (pieces.pawn_type[0] == i) std::printf("   White pawn\n");
    if (pieces.pawn_type[1] == i) std::printf("   Black pawn\n");

    std::printf("   King attack weight %d\n", pieces.centre_reach[i]);
    // The type's own weight, followed by the total kept for the whole table.
    std::printf("   Game-phase weight  %d / %d\n", pieces.phase_weight[i], pieces.phase_total);
    std::printf("   Value             [%d %d]\n", pieces.eval_value[i].mg, pieces.eval_value[i].eg);
  }
}

template <bitboard_width B>
void print_piece_info(const game_template_t<B>& game) {
  print_piece_table(game.piece_table);
  // Stepper descriptor 0 is never used, so the count starts at one.
  std::printf("Steppers: %d\n", game.movegen.stepper_count - 1);
  // Unlike the stepper count, the leaper counts are printed as stored, with nothing taken off.
  std::printf("Leapers:  %d\n", game.movegen.leaper_count);
  std::printf("ALeapers: %d\n", game.movegen.aleaper_count);
}

// The templates are defined in this source file, so both board widths are instantiated here to
// match the extern declarations in the header.
template void print_piece_table<bb64_t>(const piece_table_t<bb64_t>&);
template void print_piece_table<bb128_t>(const piece_table_t<bb128_t>&);
template void print_piece_info<bb64_t>(const game_template_t<bb64_t>&);
template void print_piece_info<bb128_t>(const game_template_t<bb128_t>&);
