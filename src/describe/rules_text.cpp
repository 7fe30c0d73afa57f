/*
 * Prints the rules of a game as plain text on standard output. print_rules puts the game into its
 * start position, prints the heading, the first mover and the win and draw lists, then describes
 * the piece types in index order. print_piece turns the piece tables and the start counts into
 * sentences and finishes with one or two board diagrams. Those diagrams are worked out on a
 * separate board, so the position being described stays as it is while the text is printed.
 */
#include "describe/rules_text.h"

#include <cstdio>
#include <string>
#include <vector>

#include "describe/betza.h"
#include "describe/board_diagram.h"
#include "describe/rule_sentences.h"
#include "describe/start_position_scope.h"
#include "game/game_template.h"
#include "game/geometry.h"
#include "game/squares.h"
#include "movegen/attacks.h"

namespace {

// Table entries may be null, and neither a %s in printf nor the std::string constructor accepts a
// null pointer.
const char* text_or_empty(const char* text) { return text ? text : ""; }

// The names of the squares of a set, in square order.
template <bitboard_width B>
std::string square_list(B set) {
  std::vector<std::string> names;
  // Both limits matter: the first keeps is_set within the bits of the set, the second keeps the
  // index inside square_names.
  for (int s = 0; s < bitboard_bits<B> && s < max_squares; s++)
    if (is_set(set, s)) names.push_back(text_or_empty(square_names[s]));
  return join_names(names);
}

// The names of the types of a set, in type order.
template <bitboard_width B>
std::vector<std::string> type_names(const piece_table_t<B>& pieces, uint32_t types) {
  std::vector<std::string> names;
  // A type is one bit of a 32-bit set, so its index must stay below 32; the set 0b101 gives the
  // names of types 0 and 2.
  for (int t = 0; t < pieces.count; t++)
    if (types & (uint32_t(1) << t)) names.push_back(text_or_empty(pieces.names[t]));
  return names;
}

// Expects game.board to hold the start position, since the counts taken from it are printed as
// what the sides begin with; print_rules sees to that.
template <bitboard_width B>
void print_piece(const game_template_t<B>& game, int type) {
  const piece_table_t<B>& pieces = game.piece_table;
  const board_t<B>& board = game.board;
  const char* name = text_or_empty(pieces.names[type]);
  const uint32_t bit = uint32_t(1) << type;

  std::printf("The %s\n", name);
  std::printf("%s", movement_sentences(game, type, "+", "*", "\n").c_str());
  std::printf("Betza description: %s\n", piece_to_betza(game, type).c_str());
  std::printf("%s", piece_flag_sentences(game, type, "\n", true).c_str());

  // A royal type is a king whatever class the analysis files it under.
  const uint32_t classed = pieces.is_royal(type) ? 0 : bit;
  // The class tests are independent, so a type in two sets gets two sentences. For a royal type
  // the mask is 0 and none of these five is printed.
  if (pieces.defensive_types & classed) std::printf("The %s is a defensive piece.\n", name);
  if (pieces.pawn_class_types & classed) std::printf("The %s is a pawn-class piece.\n", name);
  if (pieces.minor_types & classed) std::printf("The %s is a minor piece.\n", name);
  if (pieces.major_types & classed) std::printf("The %s is a major piece.\n", name);
  if (pieces.super_types & classed) std::printf("The %s is a super piece.\n", name);
  // pawn_type holds one type index per side, not a bit set, so it is compared directly and the
  // royal mask does not apply.
  if (pieces.pawn_type[0] == type) std::printf("The %s is white's pawn-type piece\n", name);
  if (pieces.pawn_type[1] == type) std::printf("The %s is black's pawn-type piece\n", name);

  const int white = pieces_on_board(board, type, 0), black = pieces_on_board(board, type, 1);
  // Equal counts share one sentence, also when both are 0. With 8 and 8 one line names both sides;
  // with 1 and 0 only White's line appears.
  if (white == black) {
    std::printf("White and black begin the game with %d %s%s\n", white, name,
                plural_suffix(name, white));
  } else {
    if (white > 0)
      std::printf("White begins the game with %d %s%s\n", white, name, plural_suffix(name, white));
    if (black > 0)
      std::printf("Black begins the game with %d %s%s\n", black, name, plural_suffix(name, black));
  }
  if (pieces.is_royal(type)) std::printf("The %s is a royal piece (king).\n", name);

  if (pieces.promotion_targets[type]) {
    std::printf("The %s can promote to a %s.\n", name,
                join_names(type_names(pieces, pieces.promotion_targets[type])).c_str());
    static const char* const side_names[2] = {"white", "black"};
    const int counts[2] = {white, black};
    for (int side = 0; side < 2; side++) {
      // A side with none of the type on the board at the start gets no zone sentence, though the
      // sentence on promotion targets above is still printed.
      if (counts[side] <= 0) continue;
      std::printf("A %s %s promotes when it reaches %s.\n", side_names[side], name,
                  square_list(pieces.promotion_zone[side][type]).c_str());
      if (pieces.optional_zone[side][type])
        std::printf("Promotion is optional on %s.\n",
                    square_list(pieces.optional_zone[side][type]).c_str());
    }
  }
  const int demoted = pieces.hand_type[type];
  // A type whose hand type is itself does not demote. The range check comes before the index is
  // used on names.
  if (demoted != type && demoted >= 0 && demoted < pieces.count)
    std::printf("The %s demotes to %s when captured\n", name, text_or_empty(pieces.names[demoted]));

  const int side = diagram_side(board, type);
  print_piece_diagram(game, type, side);
  const movement_t move = pieces.move[type];
  // side ^ 1 swaps 0 and 1, so a type with such a Move word gets a second diagram for the other
  // colour.
  if ((move & asymmetric_leaper_bit) || stepper_index(move)) print_piece_diagram(game, type, side ^ 1);
  std::printf("\n");
}

}  // namespace

template <bitboard_width B>
void print_piece_diagram(const game_template_t<B>& game, int type, int side) {
  using G = board_geometry_t<B>;
  const int files = G::board_files, ranks = G::board_ranks;
  // The pieces are placed on a local copy, which is why game can be const here.
  board_t<B> board;
  board.copy_board(game.board);
  board.clear_board();
  board.side_to_move = side;
  // Squares count along the ranks, so on an 8x8 board the wanted centre is 4 * 8 + 4 = 36;
  // diagram_square may move it to a square the piece can stand on.
  const int centre = diagram_square(game, type, side, (ranks / 2) * files + files / 2);
  // With no square for the piece the board stays empty, sources is empty too, and a diagram
  // without a piece is printed.
  if (centre >= 0) {
    board.put_piece(type, side, centre);
    if (game.piece_table.special[type]) {
      const int second = special_diagram_square(game, type, side, centre);
      if (second >= 0) board.put_piece(type, side, second);
    }
  }
  // Read after the pieces are placed, so a second piece in the special zone adds its targets to
  // the same diagram.
  const B sources = board.type[type];
  const B moves = move_targets(game.movegen, board, B(0), sources, side);
  // No enemy stands on this board, so the capture squares are asked for with the whole board
  // instead of a set of enemy pieces.
  const B captures = attacks_by_side(game.movegen, board, B(0), sources, G::board_all, side);
  print_board_diagram(board, stdout, moves, captures, true);
}

template <bitboard_width B>
void print_rules(game_template_t<B>& game) {
  // Must come before the first read of game.board. Its destructor puts the game back when the
  // function returns, which is why game is not const.
  start_position_scope_t<B> scope(game);
  const char* name = text_or_empty(game.variant_name);
  // Worked out once and handed to both lists, where it fills the %d of the move-count line.
  const int moves = no_progress_moves(game);

  std::printf("Rules of %s\n", name);
  std::printf("\n");
  std::printf("%s is played on %s %dx%d board\n", name, indefinite_article(game.files), game.files,
              game.ranks);
  std::printf("%s moves first.\n", game.board.side_to_move ? "Black" : "White");
  std::printf("\n");
  std::printf("The game is won:\n");
  print_outcome_lines(win_lines(game), " * ", moves);
  std::printf("\n");
  std::printf("The game is a draw:\n");
  print_outcome_lines(draw_lines(game), " * ", moves);
  std::printf("\n");
  std::printf("Movement of the pieces:\n");
  for (int t = 0; t < game.piece_table.count; t++) print_piece(game, t);
}

// The template bodies are in this .cpp and the header declares them extern, so both board widths
// must be instantiated here or callers would fail to link.
template void print_rules<bb64_t>(game_template_t<bb64_t>&);
template void print_rules<bb128_t>(game_template_t<bb128_t>&);
template void print_piece_diagram<bb64_t>(const game_template_t<bb64_t>&, int, int);
template void print_piece_diagram<bb128_t>(const game_template_t<bb128_t>&, int, int);
