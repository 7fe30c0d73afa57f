#pragma once
// The pawn summary of a position: open files, passed and weak pawns, and
// how well each side's pawns shelter each square of its back rank. The
// evaluation reads all of it and root-move ordering reads the passed pawns.
// A pawn is a piece of its side's pawn_type; a side whose pawn_type is -1
// has none. analyse_pawn_structure looks at the board afresh; the
// evaluation keeps its results in a cache (pawn_cache.h).

#include <cstdint>

#include "game/bitboard.h"
#include "game/squares.h"

template <bitboard_width B>
struct game_template_t;

template <bitboard_width B>
struct pawn_structure_t {
  B open;    // Squares of every file that holds no pawn of either side.
  B passed;  // Passed pawns of both sides.
  B weak;    // Pawns that no own pawn can come to defend.
  // Per side, packed four bits a file (file f in bits 4f to 4f + 3): pawn
  // cover (0 to 8) of the file's back-rank square.
  uint64_t shelter[2];

  int shelter_of(int side, int file) const { return int(shelter[side] >> (4 * file)) & 15; }
};

static_assert(max_files * 4 <= 64, "the shelter of every file fits in one word");

// Fills the summary for the position on the game's board.
template <bitboard_width B>
void analyse_pawn_structure(const game_template_t<B>& game, pawn_structure_t<B>& structure);

extern template void analyse_pawn_structure<bb64_t>(const game_template_t<bb64_t>&,
                                                    pawn_structure_t<bb64_t>&);
extern template void analyse_pawn_structure<bb128_t>(const game_template_t<bb128_t>&,
                                                     pawn_structure_t<bb128_t>&);
