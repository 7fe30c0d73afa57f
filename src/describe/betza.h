#pragma once
// Piece descriptions in Betza notation, with the extensions xboard reads.
// The writers parse nothing: they look at the tables that the movement
// parser built, from a reference square, and describe what they see
// there. movement_to_betza renders one movement word; piece_to_betza
// combines a type's four words, its castling and its drop rules;
// print_pieces lists every type, as xboard "piece" lines or for people.

#include <string>

#include "game/bitboard.h"
#include "movegen/movement.h"

template <bitboard_width B>
struct game_template_t;

// Each writer appends its part of one movement word to the text and
// returns the number of characters it added.
template <bitboard_width B>
int write_slider_betza(const game_template_t<B>& game, movement_t word, std::string& text);
template <bitboard_width B>
int write_leaper_betza(const game_template_t<B>& game, movement_t word, std::string& text);
template <bitboard_width B>
int write_rider_betza(const game_template_t<B>& game, movement_t word, std::string& text);
template <bitboard_width B>
int write_stepper_betza(const game_template_t<B>& game, movement_t word, std::string& text);

// One movement word: "" for 0, "?" when no writer recognises any part.
template <bitboard_width B>
std::string movement_to_betza(const game_template_t<B>& game, movement_t word);

// The whole description of a piece type.
template <bitboard_width B>
std::string piece_to_betza(const game_template_t<B>& game, int type);

// Every type's description on standard output (not logged): "piece" lines
// for xboard, or a list with names for people.
template <bitboard_width B>
void print_pieces(const game_template_t<B>& game, bool xboard);

#define KORVAT_BETZA_EXTERN(B)                                                                  \
  extern template int write_slider_betza<B>(const game_template_t<B>&, movement_t, std::string&); \
  extern template int write_leaper_betza<B>(const game_template_t<B>&, movement_t, std::string&); \
  extern template int write_rider_betza<B>(const game_template_t<B>&, movement_t, std::string&);  \
  extern template int write_stepper_betza<B>(const game_template_t<B>&, movement_t,             \
                                             std::string&);                                     \
  extern template std::string movement_to_betza<B>(const game_template_t<B>&, movement_t);      \
  extern template std::string piece_to_betza<B>(const game_template_t<B>&, int);                \
  extern template void print_pieces<B>(const game_template_t<B>&, bool);
KORVAT_BETZA_EXTERN(bb64_t)
KORVAT_BETZA_EXTERN(bb128_t)
#undef KORVAT_BETZA_EXTERN
