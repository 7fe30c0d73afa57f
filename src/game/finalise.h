#pragma once
// Variant finalisation: the single step after a variant's piece types,
// movement texts, zones, castling moves, rules, start FEN and outcome
// values are in place, and before the first game starts. It completes the
// movement tables, resolves the piece letters the definitions wrote as text
// (promotion choices, demotions, allowed victims), finds the castling
// pieces, fills in missing piece values, orders the types by value, masks
// the zones with the board, derives the rule bits and counts that follow
// from the pieces, and runs the piece analysis.
//
// Piece types are named by symbol: a text names every type whose white or
// black FEN symbol equals it exactly. Names that match no type are ignored.

#include "game/bitboard.h"
#include "game/flags.h"
#include "game/piece_table.h"

template <bitboard_width B>
struct game_template_t;

// Piece flags that restrict captures. Any of them on a type makes the move
// generator use its special-capture builds; iron and no_retaliate are
// applied nowhere else, so they need the builds as much as the others.
constexpr piece_flags_t pf_special_capture_flags =
    pf_assimilate | pf_endangered | pf_iron | pf_no_retaliate;

// The whole step, in order. Every variant set-up calls it exactly once.
template <bitboard_width B>
void finalise_variant(game_template_t<B>* game);

// Promotion choices, promotion zones, hand types and allowed victims from
// their texts.
template <bitboard_width B>
void resolve_piece_name_lists(game_template_t<B>* game);

// Marks the types that stand on a castling king square in the start
// position and records each castling's partner type.
template <bitboard_width B>
void setup_castling(game_template_t<B>* game);

// Gives royal types without a value 8000 and other types without one a
// value from their mobility, then adjusts promoting and promoted types.
template <bitboard_width B>
void derive_piece_values(game_template_t<B>* game);

// The value of a type's Move word from its moves around the centre of an
// empty board.
template <bitboard_width B>
int mobility_value(game_template_t<B>* game, int type);

// Evaluation values and sort keys from the piece values, and value_order
// sorted by ascending key (types of equal keys in index order).
template <bitboard_width B>
void sort_pieces_by_value(piece_table_t<B>& pieces);

#define KORVAT_FINALISE_EXTERN(B)                                  \
  extern template void finalise_variant<B>(game_template_t<B>*);   \
  extern template void resolve_piece_name_lists<B>(game_template_t<B>*); \
  extern template void setup_castling<B>(game_template_t<B>*);     \
  extern template void derive_piece_values<B>(game_template_t<B>*); \
  extern template int mobility_value<B>(game_template_t<B>*, int); \
  extern template void sort_pieces_by_value<B>(piece_table_t<B>&);
KORVAT_FINALISE_EXTERN(bb64_t)
KORVAT_FINALISE_EXTERN(bb128_t)
#undef KORVAT_FINALISE_EXTERN
