#pragma once
// The thinking output: each finished iteration, and on request each failed
// aspiration search, as a console line, an xboard thinking line and a UCI
// "info" line, each through its own callback of the game (a null callback
// prints nothing); and the root principal variation stored back into the
// transposition table.

#include "game/game_template.h"

// Prints the principal variation of the ply in SAN on console_output. The
// walk cuts the line at its first move that is not legal (for every later
// reader of the line), also when the callback is null.
template <bitboard_width B>
void print_pv_thinking(game_template_t<B>& game, int ply);

// The same walk for the root line on xboard_output.
template <bitboard_width B>
void print_pv_xboard(game_template_t<B>& game);

// How the UCI dialects write the moves of their lines, set by the front end
// before each search so that a line reads like its "bestmove": castling as
// the king taking its partner (Chess960) or as the king's own move, and
// drops with "*" in place of "@" (USI).
inline bool uci_king_takes_partner = true;
inline bool uci_drops_with_star = false;

// Appends the root line in coordinate notation to a UCI line.
template <bitboard_width B>
void print_pv_uci(game_template_t<B>& game);

// Stores the root line as exact scores, the depth shrinking by one per ply
// and never beyond a mate the score announces.
template <bitboard_width B>
void store_pv_in_hash(game_template_t<B>& game, int score, int depth);

// The UCI "hashfull" figure: permille of the table written since the
// search began; 0 without a table.
int hash_full_permille(const game_t& game);

// The three lines of a finished iteration (console, xboard, UCI); line is
// the number of the principal variation under multi-PV.
template <bitboard_width B>
void print_iteration(game_template_t<B>& game, int depth, int score, int line, int64_t start_time);

// The xboard line alone (a first iteration stopped before it finished).
template <bitboard_width B>
void print_xboard_iteration(game_template_t<B>& game, int depth, int score, int64_t start_time);

// The lines of a failed aspiration search: mark "?" for a fail low, "!"
// for a fail high, after the SAN of the root's best move.
template <bitboard_width B>
void print_failed_search(game_template_t<B>& game, int depth, int score, move_t best, char mark,
                         const movelist_t& root_moves, int64_t start_time);

#define KORVAT_THINKING_OUTPUT_EXTERN(B)                                                   \
  extern template void print_pv_thinking<B>(game_template_t<B>&, int);                     \
  extern template void print_pv_xboard<B>(game_template_t<B>&);                            \
  extern template void print_pv_uci<B>(game_template_t<B>&);                               \
  extern template void store_pv_in_hash<B>(game_template_t<B>&, int, int);                 \
  extern template void print_iteration<B>(game_template_t<B>&, int, int, int, int64_t);    \
  extern template void print_xboard_iteration<B>(game_template_t<B>&, int, int, int64_t);  \
  extern template void print_failed_search<B>(game_template_t<B>&, int, int, move_t, char, \
                                              const movelist_t&, int64_t);
KORVAT_THINKING_OUTPUT_EXTERN(bb64_t)
KORVAT_THINKING_OUTPUT_EXTERN(bb128_t)
#undef KORVAT_THINKING_OUTPUT_EXTERN
