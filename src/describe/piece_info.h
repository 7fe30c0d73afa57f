#pragma once
// What the game knows about its piece types after the set-up analysis: the
// "pieceinfo" dump of the piece table and the small accessors that other
// parts of the engine use (a type's notation and FEN symbol, the most
// valuable type of a set). The dumps print straight to standard output,
// not through send, so none of it is logged.

#include <cassert>
#include <cstdint>

#include "game/bitboard.h"
#include "game/piece_table.h"

template <bitboard_width B>
struct game_template_t;

// The type's SAN letters (a blank for chess pawns); never null.
template <bitboard_width B>
const char* piece_notation(const piece_table_t<B>& pieces, int type) {
  assert(type >= 0 && type < pieces.count);
  return pieces.notation[type] ? pieces.notation[type] : "";
}

// The type's FEN symbol for the side; never null.
template <bitboard_width B>
const char* piece_symbol(const piece_table_t<B>& pieces, int type, int side) {
  assert(type >= 0 && type < pieces.count && (side == 0 || side == 1));
  return pieces.symbols[type][side] ? pieces.symbols[type][side] : "";
}

// The type of the set that stands highest in the value order (royal types
// above all others), or -1 when the set holds none of the table's types.
template <bitboard_width B>
int most_valuable_type(const piece_table_t<B>& pieces, uint32_t types) {
  for (int i = pieces.count - 1; i >= 0; i--) {
    const int type = pieces.value_order[i];
    if (types & (uint32_t(1) << type)) return type;
  }
  return -1;
}

// The per-type dump: names and symbols, the movement words by kind, the
// derived flags and classes, and the evaluation weights and values.
template <bitboard_width B>
void print_piece_table(const piece_table_t<B>& pieces);

// The piece-table dump, then the sizes of the movement tables.
template <bitboard_width B>
void print_piece_info(const game_template_t<B>& game);

extern template void print_piece_table<bb64_t>(const piece_table_t<bb64_t>&);
extern template void print_piece_table<bb128_t>(const piece_table_t<bb128_t>&);
extern template void print_piece_info<bb64_t>(const game_template_t<bb64_t>&);
extern template void print_piece_info<bb128_t>(const game_template_t<bb128_t>&);
