#pragma once
// The rules of the loaded variant as a page of wiki markup ("wikirules"):
// the opening position, the board and its rules, the objectives, a table
// with a row per piece type (sentences, Betza description, a diagram of
// its moves), a promotion table and category tags. Diagrams are FEN-like
// texts between fen tags with marker characters in place of pieces.
// Printed on standard output, not logged; the game is left as it was.

#include <string>

#include "game/bitboard.h"

template <bitboard_width B>
struct game_template_t;

template <bitboard_width B>
void print_wiki_rules(game_template_t<B>& game);

// The FEN-like text of a type's move diagram: "." where it moves, "#"
// where it only captures, "*" for cells without a board square, its FEN
// symbol where it stands.
template <bitboard_width B>
std::string wiki_move_diagram(const game_template_t<B>& game, int type, int side);

// The FEN-like text of a type's promotion zones: "$" and "#" where white
// and black may promote, "," and "." where they must, "*" for cells
// without a board square.
template <bitboard_width B>
std::string wiki_zone_diagram(const game_template_t<B>& game, int type);

#define KORVAT_WIKI_RULES_EXTERN(B)                                                   \
  extern template void print_wiki_rules<B>(game_template_t<B>&);                    \
  extern template std::string wiki_move_diagram<B>(const game_template_t<B>&, int, int); \
  extern template std::string wiki_zone_diagram<B>(const game_template_t<B>&, int);
KORVAT_WIKI_RULES_EXTERN(bb64_t)
KORVAT_WIKI_RULES_EXTERN(bb128_t)
#undef KORVAT_WIKI_RULES_EXTERN
