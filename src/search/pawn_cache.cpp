/*
 * Serves the pawn summary from a table with one slot per hash value of the two pawn sets. A slot
 * holding other pawns is analysed again and overwritten. Because the full sets are compared,
 * positions that share a slot cost extra analysis but never get each other's summary.
 */
#include "search/pawn_cache.h"

#include "game/game_template.h"
#include "search/hash_table.h"

namespace {

inline uint64_t fold(bb64_t b) { return b; }
// The high half is multiplied first, so equal bits in both halves do not simply cancel out.
inline uint64_t fold(bb128_t b) { return uint64_t(b) ^ (uint64_t(b >> 64) * 0x9e3779b97f4a7c15ull); }

// The slot of a pair of pawn sets: a multiplicative hash of both.
template <bitboard_width B>
inline uint64_t pawn_slot(B white, B black) {
  const uint64_t h = fold(white) * 0xc2b2ae3d27d4eb4full + fold(black) * 0x9e3779b97f4a7c15ull;
  // The shift mixes high bits of the products into the low bits that are kept. The mask reaches
  // every slot only because the entry count is a power of two (8192 gives mask 8191).
  return (h ^ (h >> 29)) & (pawn_cache_entries - 1);
}

}  // namespace

template <bitboard_width B>
const pawn_structure_t<B>& pawn_summary(const game_template_t<B>& game, pawn_structure_t<B>& scratch) {
  const eval_cache_t* cache = game.eval_cache;
  const board_t<B>& board = game.board;
  const piece_table_t<B>& pieces = game.piece_table;
  B pawns[2] = {0, 0};
  for (int s = 0; s < 2; s++)
    if (pieces.pawn_type[s] >= 0) pawns[s] = board.side[s] & board.type[pieces.pawn_type[s]];

  // An empty entry holds no pawns, so a position without pawns is never
  // looked up; it is cheap to analyse.
  if (!cache || !cache->pawn_memory || !(pawns[0] | pawns[1])) {
    analyse_pawn_structure(game, scratch);
    return scratch;
  }
  auto* entries = static_cast<pawn_cache_entry_t<B>*>(cache->pawn_memory);
  pawn_cache_entry_t<B>& entry = entries[pawn_slot(pawns[0], pawns[1])];
  if (entry.pawns[0] != pawns[0] || entry.pawns[1] != pawns[1]) {
    analyse_pawn_structure(game, entry.structure);
    entry.pawns[0] = pawns[0];
    entry.pawns[1] = pawns[1];
  }
  return entry.structure;
}

template const pawn_structure_t<bb64_t>& pawn_summary<bb64_t>(const game_template_t<bb64_t>&,
                                                               pawn_structure_t<bb64_t>&);
template const pawn_structure_t<bb128_t>& pawn_summary<bb128_t>(const game_template_t<bb128_t>&,
                                                                 pawn_structure_t<bb128_t>&);
