#pragma once
// A cache of pawn summaries, kept with a game's evaluation cache. The pawn
// summary depends only on where each side's pawns stand (and on the
// variant, which a game never changes), so an entry holds both sides' pawn
// sets in full and a hit gives exactly the summary analysis would give.

#include <cstddef>
#include <cstdint>

#include "game/bitboard.h"
#include "search/pawn_structure.h"

struct eval_cache_t;

template <bitboard_width B>
struct pawn_cache_entry_t {
  B pawns[2];  // Both zero while the entry is empty.
  pawn_structure_t<B> structure;
};

// Entries of the cache, for either width; the memory is sized for the
// larger entries.
constexpr uint64_t pawn_cache_entries = 8192;
constexpr size_t pawn_cache_bytes = pawn_cache_entries * sizeof(pawn_cache_entry_t<bb128_t>);

// The pawn summary of the position on the game's board: the cached one
// when the cache holds these pawns, else analysed into the cache (or into
// scratch when there is no cache, or no pawn on the board). The result
// stays valid until the next call.
template <bitboard_width B>
const pawn_structure_t<B>& pawn_summary(const game_template_t<B>& game, pawn_structure_t<B>& scratch);

extern template const pawn_structure_t<bb64_t>& pawn_summary<bb64_t>(const game_template_t<bb64_t>&,
                                                                      pawn_structure_t<bb64_t>&);
extern template const pawn_structure_t<bb128_t>& pawn_summary<bb128_t>(const game_template_t<bb128_t>&,
                                                                        pawn_structure_t<bb128_t>&);
