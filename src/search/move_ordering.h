#pragma once
// Move ordering: the score of every move of a search node, the tables the
// scores come from (killers, mate killers, countermoves, and the history of
// board moves and of drops) and their updates when a move cuts the search
// off; also the late-move reduction of a move, the capture score of the
// quiescence search and the root ordering of the skill level that plays
// without a search.

#include "game/game_template.h"

// Scores every move of the node's list (ply_lists[ply]) in place, as the
// selection keys of next_ordered_move. The exchange balance that the score
// of a quiet move or a drop may need is costly and often not needed at all
// (the node is cut off before the move comes up): such a move keeps a
// pending score, its score without the balance, which the balance (never
// above 0) can only lower.
template <bitboard_width B>
void score_moves(game_template_t<B>& game, int ply, move_t hash_move, move_t previous,
                 move_t threat);

// Hands out the moves of a list scored by score_moves best first, the
// first of equal scores first, in the order movelist_next_best gives once
// every pending score is complete: a pending score that comes out on top
// is completed and the choice made again. The move handed out has its
// complete score (not a key) in its place in the list; 0 when no move is
// left.
template <bitboard_width B>
move_t next_ordered_move(game_template_t<B>& game, movelist_t& list);

// Selection keys: twice a complete score, twice a pending one plus one, so
// that plain comparison puts a pending score before a complete one of the
// same value, to be completed first.
constexpr int complete_key(int score) { return 2 * score; }
constexpr int pending_key(int bound) { return 2 * bound + 1; }
constexpr bool is_pending_key(int key) { return (key & 1) != 0; }
// The score of a key; for a pending key, the score without the balance.
constexpr int key_score(int key) { return key >> 1; }

// Scores the legal root moves of list in place (skill level 3).
template <bitboard_width B>
void score_root_moves(game_template_t<B>& game, movelist_t& list);

// Victim sort key x 8 - mover sort key / 8 for a capture, 0 otherwise.
template <bitboard_width B>
int score_capture(const game_template_t<B>& game, move_t move);

// The history entry of the move for the side to move.
template <bitboard_width B>
int get_history_score(const game_template_t<B>& game, move_t move);

template <bitboard_width B>
void store_killer(game_template_t<B>& game, move_t move, int ply);
template <bitboard_width B>
void store_mate_killer(game_template_t<B>& game, move_t move, int ply, int score);
template <bitboard_width B>
void store_countermove(game_template_t<B>& game, move_t previous, move_t move);
template <bitboard_width B>
void update_history(game_template_t<B>& game, move_t move, int bonus);
template <bitboard_width B>
void update_drop_history(game_template_t<B>& game, move_t move, int bonus);
// Halves both history tables and their maxima (start of each iteration).
template <bitboard_width B>
void age_history(game_template_t<B>& game);

// The late-move reduction of a move in plies.
int reduction_depth(move_t move, int ordering_score, int depth);

// A pawn-class piece moving on the opponent's half of the board.
template <bitboard_width B>
bool is_advancing_pawn_move(const game_template_t<B>& game, move_t move, int side);

#define KORVAT_MOVE_ORDERING_EXTERN(B)                                                   \
  extern template void score_moves<B>(game_template_t<B>&, int, move_t, move_t, move_t); \
  extern template move_t next_ordered_move<B>(game_template_t<B>&, movelist_t&);        \
  extern template void score_root_moves<B>(game_template_t<B>&, movelist_t&);            \
  extern template int score_capture<B>(const game_template_t<B>&, move_t);               \
  extern template int get_history_score<B>(const game_template_t<B>&, move_t);           \
  extern template void store_killer<B>(game_template_t<B>&, move_t, int);                \
  extern template void store_mate_killer<B>(game_template_t<B>&, move_t, int, int);      \
  extern template void store_countermove<B>(game_template_t<B>&, move_t, move_t);        \
  extern template void update_history<B>(game_template_t<B>&, move_t, int);              \
  extern template void update_drop_history<B>(game_template_t<B>&, move_t, int);         \
  extern template void age_history<B>(game_template_t<B>&);                              \
  extern template bool is_advancing_pawn_move<B>(const game_template_t<B>&, move_t, int);
KORVAT_MOVE_ORDERING_EXTERN(bb64_t)
KORVAT_MOVE_ORDERING_EXTERN(bb128_t)
#undef KORVAT_MOVE_ORDERING_EXTERN
