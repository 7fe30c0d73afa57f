#pragma once
// The move parser. It parses nothing itself: it renders every candidate
// move in every notation the writers produce (SAN, the three coordinate
// forms and long notation) and compares the text with each rendering, so
// every form the system writes is accepted and the accepted set follows the
// variant's pieces. It serves input handling only; the search never calls
// it.

#include "game/move.h"
#include "game/bitboard.h"
#include "game/movelist.h"
#include "movegen/legal.h"

template <bitboard_width B>
struct game_template_t;

// Longest part of a move text that is looked at; the rest is ignored.
constexpr int move_parse_length = 15;

// The first move of candidates, in list order, that one of its renderings
// names exactly (after leading white space; the first "=" of the text is
// dropped, so e8=Q reads e8Q). When none matches and the text ends in "+",
// that "+" is taken as a check sign: it goes and the match runs again.
// 0 when nothing matches. SAN renderings are disambiguated against the
// candidates themselves.
move_t find_move_by_text(const char* text, const movelist_t& candidates);

// The game's move parser (slot 20): matches the text against list, or
// against the legal moves of the current position when list is null. The
// caller's list is not changed. Any game type with the generate_legal_moves
// slot will do.
template <typename game_type>
move_t move_string_to_move(game_type& game, const char* text, const movelist_t* list) {
  movelist_t local;
  movelist_init(local);
  if (list)
    for (int i = 0; i < list->count; i++) movelist_push(local, list->moves[i]);
  else
    game.generate_legal_moves(&local);
  const move_t move = find_move_by_text(text, local);
  movelist_release(local);
  return move;
}

// The same for a game object, whose legal moves come straight from move
// generation.
template <bitboard_width B>
move_t move_string_to_move(game_template_t<B>& game, const char* text, const movelist_t* list) {
  movelist_t local;
  movelist_init(local);
  if (list)
    for (int i = 0; i < list->count; i++) movelist_push(local, list->moves[i]);
  else
    generate_legal_moves(game.movegen, local, game.board);
  const move_t move = find_move_by_text(text, local);
  movelist_release(local);
  return move;
}
