/*
 * Turns the rules held in a game's tables into English sentences, and picks the squares and the
 * side for piece diagrams. Small word helpers supply articles, plurals and lists; the movement and
 * flag writers build on them and return text with the caller's line ending. The win and draw lists
 * return every possible line with a mark that says whether it holds, and print_outcome_lines
 * prints only those that do. The diagram helpers answer with a square number, or -1 when they find
 * none.
 */
#include "describe/rule_sentences.h"

#include <cstdio>
#include <cstring>

#include "game/game_template.h"
#include "describe/square_order.h"
#include "game/geometry.h"

// A word gets the name of a kind only when it has no bit outside that kind's mask, so slide and
// hop bits together fall through to "compound". With the low 16 bits clear it is named as a
// leaper; this includes 0, so callers must deal with an empty word first.
const char* movement_class(movement_t word) {
  if (word & 0xffff) {
    if (!(word & ~slide_bits)) return "slider";
    if (!(word & ~hop_bits)) return "hopper (it must leap over enemy pieces)";
    if (!(word & ~stepper_bits)) return "stepper";
    if (!(word & ~rider_bits)) return "rider";
    return "compound";
  }
  const char* kind = "leaper";
  // Later tests overwrite earlier ones: a word with both the asymmetric and the masked bit is
  // called a lame leaper.
  if (word & asymmetric_leaper_bit) kind = "asymmetric leaper";
  if (word & double_leaper_bit) kind = "double leaper";
  if (word & masked_leaper_bit) kind = "lame leaper";
  return kind;
}

// Goes by the first letter, not the sound. The test of word[0] is needed because strchr also finds
// the terminating zero, which would give an empty word "an".
const char* indefinite_article(const char* word) {
  return word && word[0] && std::strchr("aeiouAEIOU", word[0]) ? "an" : "a";
}

const char* indefinite_article(int number) {
  // Eight, eleven, eighteen and eighty-something begin with a vowel.
  const bool vowel = number == 8 || number == 11 || number == 18 || (number >= 80 && number < 90);
  return vowel ? "an" : "a";
}

// Returns the ending alone, for the caller to append. A count of 0 takes the plural, and a null or
// empty name gets "s".
const char* plural_suffix(const char* name, int count) {
  if (count == 1) return "";
  const size_t length = name ? std::strlen(name) : 0;
  const char last = length ? name[length - 1] : 0;
  return last == 's' || last == 'z' ? "es" : "s";
}

// Three names give "a, b or c", two give "a or b", one stands alone, and an empty list gives an
// empty string.
std::string join_names(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); i++) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

namespace {

// The first snprintf only measures, the second writes. The size passed is one more than the text's
// because the terminator goes into the place that std::string keeps for it. The format must
// contain exactly one %s and no other conversion.
std::string format_name(const char* format, const char* name) {
  const int size = std::snprintf(nullptr, 0, format, name);
  std::string text(size_t(size > 0 ? size : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, name);
  return text;
}

}  // namespace

// Gives one sentence when moves and captures share a word, otherwise one for each. In the shared
// sentence only move_mark is named, so capture_mark goes unused there.
template <bitboard_width B>
std::string movement_sentences(const game_template_t<B>& game, int type, const char* move_mark,
                               const char* capture_mark, const char* line_end) {
  const piece_table_t<B>& pieces = game.piece_table;
  const std::string name = pieces.names[type] ? pieces.names[type] : "";
  const movement_t move = pieces.move[type], capture = pieces.capture[type];
  // Only for words that are not 0, since movement_class would call an empty word a leaper.
  auto as_class = [](movement_t word) {
    const char* kind = movement_class(word);
    return std::string(indefinite_article(kind)) + " " + kind;
  };
  // The second condition keeps a type with neither moves nor captures out of this branch; it gets
  // the two "cannot" sentences instead.
  if (move == capture && move)
    return "The " + name + " moves and captures as " + as_class(move) + " (marked " + move_mark +
           ")." + line_end;
  std::string text;
  if (!move)
    text += "The " + name + " cannot make non-capture moves." + line_end;
  else
    text += "The " + name + " moves as " + as_class(move) + " (marked " + move_mark + ")." + line_end;
  if (!capture)
    text += "The " + name + " cannot make capture moves." + line_end;
  else
    text += "The " + name + " captures as " + as_class(capture) + " (marked " + capture_mark +
            ")." + line_end;
  return text;
}

// Appends a sentence for each flag that is set, in a fixed order, and returns an empty string when
// none applies. The last parameter lets a caller leave out the colour-bound sentence.
template <bitboard_width B>
std::string piece_flag_sentences(const game_template_t<B>& game, int type, const char* line_end,
                                 bool with_colour_bound) {
  const piece_table_t<B>& pieces = game.piece_table;
  const piece_flags_t flags = pieces.flags[type];
  const std::string name = pieces.names[type] ? pieces.names[type] : "";
  // The rows are written in this order. Each text goes to format_name as its format, so a new row
  // needs exactly one %s.
  const struct {
    piece_flags_t flag;
    const char* text;
  } plain[] = {
      {pf_no_return, "The %s cannot move back to the square it came from."},
      {pf_can_castle, "The %s can castle."},
      {pf_take_ep, "The %s can capture en-passant."},
      {pf_shak, "The %s delivers \"shak\" check."},
      {pf_no_mate, "The %s is not allowed to deliver mate."},
      {pf_drop_no_check, "The %s may not be dropped with check."},
      {pf_drop_no_mate, "The %s may not be dropped to deliver mate."},
  };
  std::string text;
  for (const auto& row : plain)
    if (flags & row.flag) text += format_name(row.text, name.c_str()) + line_end;
  if (flags & pf_drop_one_file) {
    // The limit is the number of friendly pieces that already bars a drop: 2 for a Pawn gives
    // "already 2 friendly Pawns on the same file".
    const int limit = pieces.file_limit[type];
    if (limit == 1)
      text += "The " + name + " may not be dropped if there is already a friendly " + name +
              " on the same file." + line_end;
    else
      text += "The " + name + " may not be dropped if there are already " +
              std::to_string(limit) + " friendly " + name + plural_suffix(name.c_str(), limit) +
              " on the same file." + line_end;
  }
  if (with_colour_bound && (flags & pf_colour_bound))
    text += "The " + name + " is colour bound." + line_end;
  if (flags & pf_iron) text += "The " + name + " may not be captured." + line_end;
  if (flags & pf_drop_dead) text += "The " + name + " may be dropped where it cannot move." + line_end;
  return text;
}

// Results are read from the side that suffers the event: a negative value for checkmate is a loss
// for the mated side and therefore a win for the reader. The lines that do not hold are returned
// too, with a false mark.
template <bitboard_width B>
std::vector<outcome_line_t> win_lines(const game_template_t<B>& game) {
  const auto result = [&](int row) { return game.rule_result[row][0]; };
  // Having no pieces left is listed only when the game's board has no royal pieces.
  const bool no_royal = game.board.royal == 0;
  const bool flag_rule = (game.board.rule_flags & rf_flag_rules) != 0;
  // The repetition line asks for one exact value, where the others need only a negative one.
  return {
      {"If the enemy king is check-mated.", result(result_checkmate) < 0},
      {"If the enemy king is stale-mated.", result(result_stalemate) < 0},
      {"If the enemy only has a king left and cannot take your last piece",
       result(result_loneking) < 0},
      {"If the same position occurs for the third time.", result(result_repeat) == -16000},
      {"If the enemy has no pieces left.", result(result_nopieces) < 0 && no_royal},
      {"If the enemy flags have been captured.", result(result_flag) < 0 && flag_rule},
  };
}

// The counterpart of win_lines: the same events count as draws when their result is exactly 0. The
// no-progress line depends on the move limit instead, and its %d is filled in at printing. The
// line on insufficient material holds only where checkmate wins.
template <bitboard_width B>
std::vector<outcome_line_t> draw_lines(const game_template_t<B>& game) {
  const auto result = [&](int row) { return game.rule_result[row][0]; };
  const bool no_royal = game.board.royal == 0;
  const bool flag_rule = (game.board.rule_flags & rf_flag_rules) != 0;
  return {
      {"If the enemy king is check-mated.", result(result_checkmate) == 0},
      {"If the enemy king is stale-mated.", result(result_stalemate) == 0},
      {"If the enemy only has a king left and cannot take your last piece",
       result(result_loneking) == 0},
      {"If the enemy has no pieces left.", result(result_nopieces) == 0 && no_royal},
      {"If the enemy flags have been captured.", result(result_flag) == 0 && flag_rule},
      {"If the same position occurs for the third time.", result(result_repeat) == 0},
      {"If no progress has been made for %d consecutive moves.", game.move_count_limit != 0},
      {"If there is insufficient material to mate the enemy king.",
       result(result_checkmate) < 0},
  };
}

// The limit is halved to give the number for the no-progress line: 100 becomes 50, and an odd 101
// also gives 50.
int no_progress_moves(const game_t& game) { return game.move_count_limit / 2; }

void print_outcome_lines(const std::vector<outcome_line_t>& lines, const char* marker, int moves) {
  for (const outcome_line_t& line : lines) {
    if (!line.holds) continue;
    std::printf("%s", marker);
    // The text itself is the format. The move count is passed for every line, and printf ignores
    // it where there is no %d, so a text may hold at most that one conversion and must double a
    // literal percent sign.
    std::printf(line.text, moves);
    std::printf("\n");
  }
}

// The type sets hold both sides' pieces, so the side's own set has to be intersected.
template <bitboard_width B>
int pieces_on_board(const board_t<B>& board, int type, int side) {
  return popcount(board.type[type] & board.side[side]);
}

// Black is chosen only when it has pieces of this type and White has none; a type absent from the
// board is shown as White's.
template <bitboard_width B>
int diagram_side(const board_t<B>& board, int type) {
  return pieces_on_board(board, type, 1) > 0 && pieces_on_board(board, type, 0) == 0 ? 1 : 0;
}

template <bitboard_width B>
int diagram_square(const game_template_t<B>& game, int type, int side, int square) {
  using G = board_geometry_t<B>;
  // The prison zone is used as the set of squares where the type may stand, cut down to the
  // squares that really exist on the board.
  const B allowed = G::board_all & game.piece_table.prison_zone[side][type];
  const int files = G::board_files;
  if (square >= 0 && square < bitboard_bits<B> && is_set(allowed, square)) return square;
  // Without an allowed square there is nothing to measure, and the caller gets -1.
  if (!allowed) return -1;
  // Nearest by straight-line distance from the square's place on the
  // board rectangle (or from the centre when it has none); the lowest on
  // equal distances.
  const int from = square >= 0 ? square : (G::board_ranks / 2) * files + files / 2;
  // Squares are numbered rank by rank. On an 8 by 8 board a negative square starts from 4 * 8 + 4
  // = 36, which is rank 4, file 4.
  const int rank0 = from / files, file0 = from % files;
  int best = -1, best_distance = 0;
  for (B rest = allowed; rest;) {
    // Taking the lowest square out each time ends the loop and visits squares in rising order;
    // together with the strict comparison below, this settles ties.
    const int s = pop_lowest(rest);
    const int dr = s / files - rank0, df = s % files - file0;
    // The squared distance orders squares just as the true one would and stays in integers: 2
    // ranks and 1 file away gives 5, 2 files away gives 4 and wins.
    const int distance = dr * dr + df * df;
    if (best < 0 || distance < best_distance) best = s, best_distance = distance;
  }
  return best;
}

// Looks for a square in the type's special zone where the piece may also stand, for a second
// diagram position beside the centre one. Returns -1 when nothing is left of that zone.
template <bitboard_width B>
int special_diagram_square(const game_template_t<B>& game, int type, int side, int centre) {
  using G = board_geometry_t<B>;
  const int files = G::board_files;
  B zone = game.piece_table.special_zone[side][type] & G::board_all &
           game.piece_table.prison_zone[side][type];
  // The centre square is taken out so that the result differs from it; a negative centre means
  // none and must not reach square_set.
  if (centre >= 0) zone &= ~square_set<B>(centre);
  if (!zone) return -1;
  // The file a quarter of the way across is preferred, file 2 on a board of 8, and on it the
  // lowest square.
  if (const B on_file = zone & G::file_mask[files / 4]) return lowest_square(on_file);
  for (int f = 1; f < files; f++)
    if (const B on_file = zone & G::file_mask[f]) return lowest_square(on_file);
  return -1;
}

#define KORVAT_RULE_SENTENCES_INSTANTIATE(B)                                                   \
  template std::string movement_sentences<B>(const game_template_t<B>&, int, const char*,    \
                                             const char*, const char*);                      \
  template std::string piece_flag_sentences<B>(const game_template_t<B>&, int, const char*,  \
                                               bool);                                        \
  template std::vector<outcome_line_t> win_lines<B>(const game_template_t<B>&);              \
  template std::vector<outcome_line_t> draw_lines<B>(const game_template_t<B>&);             \
  template int pieces_on_board<B>(const board_t<B>&, int, int);                              \
  template int diagram_side<B>(const board_t<B>&, int);                                      \
  template int diagram_square<B>(const game_template_t<B>&, int, int, int);                  \
  template int special_diagram_square<B>(const game_template_t<B>&, int, int, int);
// Both widths are generated here because the templates' bodies are visible only in this source
// file.
KORVAT_RULE_SENTENCES_INSTANTIATE(bb64_t)
KORVAT_RULE_SENTENCES_INSTANTIATE(bb128_t)
#undef KORVAT_RULE_SENTENCES_INSTANTIATE
