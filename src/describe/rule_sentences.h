#pragma once
// What the rules text and the wiki rules say alike: the movement class of
// a word, plural endings, lists of names, the sentences on piece flags,
// the win and draw conditions, the start counts of a type, and where the
// move diagrams put a piece.

#include <string>
#include <vector>

#include "game/bitboard.h"
#include "movegen/movement.h"

struct game_t;
template <bitboard_width B>
struct game_template_t;
template <bitboard_width B>
struct board_t;

// "slider", "hopper (...)", "stepper", "rider" for a word of that kind
// alone, "compound" for a mix, or one of the leaper kinds.
const char* movement_class(movement_t word);

// "an" before a word that starts with a vowel, else "a".
const char* indefinite_article(const char* word);
// The same before a number said in English ("an 8x8 board").
const char* indefinite_article(int number);

// "es" after a name ending in "s" or "z", "s" after others; "" for one.
const char* plural_suffix(const char* name, int count);

// The names joined by ", " with " or " before the last.
std::string join_names(const std::vector<std::string>& names);

// How a type moves and captures, in one or two sentences: the classes of
// its Move and Capture words with the marks their diagrams use, each
// sentence ended by line_end.
template <bitboard_width B>
std::string movement_sentences(const game_template_t<B>& game, int type, const char* move_mark,
                               const char* capture_mark, const char* line_end);

// The sentences on a type's piece flags in their fixed order, each ended
// by line_end; the colour-bound sentence only with_colour_bound.
template <bitboard_width B>
std::string piece_flag_sentences(const game_template_t<B>& game, int type, const char* line_end,
                                 bool with_colour_bound);

// One line of the win or draw list: its text without the leading
// marker and line end. The move-count line holds a %d.
struct outcome_line_t {
  const char* text;
  bool holds;
};

// The lines of the win list and of the draw list, in their order, with
// whether each holds for the game in its start position.
template <bitboard_width B>
std::vector<outcome_line_t> win_lines(const game_template_t<B>& game);
template <bitboard_width B>
std::vector<outcome_line_t> draw_lines(const game_template_t<B>& game);

// The number the move-count draw line names.
int no_progress_moves(const game_t& game);

// Prints the lines that hold, each after the marker, the move-count line
// with the number of moves.
void print_outcome_lines(const std::vector<outcome_line_t>& lines, const char* marker, int moves);

// The pieces of the type on the board for a side.
template <bitboard_width B>
int pieces_on_board(const board_t<B>& board, int type, int side);

// The side whose pieces a diagram of the type shows: black when the type
// stands on black's side only, else white.
template <bitboard_width B>
int diagram_side(const board_t<B>& board, int type);

// The square where a diagram puts the piece: the given square when the
// piece may stand there, else the nearest square of the board where it may
// (within its prison zone); -1 when there is none.
template <bitboard_width B>
int diagram_square(const game_template_t<B>& game, int type, int side, int square);

// The square of the side's special zone where a diagram puts a second
// piece: the lowest on file files / 4, else the lowest of the first file
// from file 1 up that has one; never the given centre square. -1 for none.
template <bitboard_width B>
int special_diagram_square(const game_template_t<B>& game, int type, int side, int centre);

#define KORVAT_RULE_SENTENCES_EXTERN(B)                                                      \
  extern template std::string movement_sentences<B>(const game_template_t<B>&, int,        \
                                                    const char*, const char*, const char*); \
  extern template std::string piece_flag_sentences<B>(const game_template_t<B>&, int,      \
                                                      const char*, bool);                  \
  extern template std::vector<outcome_line_t> win_lines<B>(const game_template_t<B>&);     \
  extern template std::vector<outcome_line_t> draw_lines<B>(const game_template_t<B>&);    \
  extern template int pieces_on_board<B>(const board_t<B>&, int, int);                     \
  extern template int diagram_side<B>(const board_t<B>&, int);                             \
  extern template int diagram_square<B>(const game_template_t<B>&, int, int, int);         \
  extern template int special_diagram_square<B>(const game_template_t<B>&, int, int, int);
KORVAT_RULE_SENTENCES_EXTERN(bb64_t)
KORVAT_RULE_SENTENCES_EXTERN(bb128_t)
#undef KORVAT_RULE_SENTENCES_EXTERN
