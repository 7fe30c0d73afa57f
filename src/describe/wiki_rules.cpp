/*
 * Prints the rules of a game as a wiki page, with tables, links and FEN-like diagrams.
 * print_wiki_rules sets up the start position, writes the introduction and objectives, then a
 * movement table and, when some type can promote, a promotion table. The two diagram builders work
 * on board squares first and then translate them to cells of the display grid, which may differ in
 * size from the board. They fill a vector with one text per cell, where later writes replace
 * earlier ones, and diagram_text packs it into a string.
 */
#include "describe/wiki_rules.h"

#include <cstdio>
#include <string>
#include <vector>

#include "describe/betza.h"
#include "describe/rule_sentences.h"
#include "describe/start_position_scope.h"
#include "game/game_template.h"
#include "game/geometry.h"
#include "movegen/attacks.h"

namespace {

const char* text_or_empty(const char* text) { return text ? text : ""; }

// The display grid of a game: its own size when it has one, else the
// board's.
struct display_grid_t {
  int files, ranks;
  // Cells are numbered rank * files + file from the bottom rank up, so on a grid of 9 files and 10
  // ranks they run from 0 to 89, and cell 9 starts the second rank.
  int cells() const { return files * ranks; }
};

template <bitboard_width B>
display_grid_t display_grid(const game_template_t<B>& game) {
  // Files and ranks fall back separately: a display size of 0 or less in one direction takes the
  // game's own size for that direction alone.
  return {game.board.display_files > 0 ? game.board.display_files : game.files,
          game.board.display_ranks > 0 ? game.board.display_ranks : game.ranks};
}

// The board square of a display cell, or -1 when it has none on the board.
template <bitboard_width B>
int cell_square(const game_template_t<B>& game, int cell) {
  // Checked before the table lookup, so callers may pass a cell number outside the table and get
  // -1.
  if (cell < 0 || cell >= 256) return -1;
  const int square = game.fen_to_square[cell];
  // The range tests come first because is_set needs a valid bit number. A square inside the
  // bitboard but outside board_all counts as a hole too.
  if (square < 0 || square >= bitboard_bits<B> ||
      !is_set(board_geometry_t<B>::board_all, square))
    return -1;
  return square;
}

// The display cell of a board square, or -1.
template <bitboard_width B>
int square_cell(const game_template_t<B>& game, int square) {
  // Accepts -1, the value for no square, and returns -1 for it, so callers need no test of their
  // own before asking.
  return square >= 0 && square < 128 ? game.board.square_to_display[square] : -1;
}

// A diagram as a FEN-like text, top display rank first: runs of empty
// cells as their length, other cells as their text, "/" between ranks.
std::string diagram_text(const std::vector<std::string>& cells, const display_grid_t& grid) {
  std::string text;
  // Cell 0 lies on the bottom rank while the text starts at the top, hence the loop runs
  // downwards.
  for (int r = grid.ranks - 1; r >= 0; r--) {
    int empty = 0;
    for (int f = 0; f < grid.files; f++) {
      const std::string& cell = cells[size_t(r * grid.files + f)];
      if (cell.empty()) {
        empty++;
        continue;
      }
      // The pending run is written before the cell that ends it: three empty cells, a "*" and four
      // empty cells give "3*4".
      if (empty) text += std::to_string(empty);
      empty = 0;
      text += cell;
    }
    // Writes the run that reaches the end of the rank. The counter starts afresh on the next rank,
    // so a run never crosses a "/".
    if (empty) text += std::to_string(empty);
    if (r > 0) text += '/';
  }
  return text;
}

// "*" on every cell without a board square.
template <bitboard_width B>
void mark_holes(const game_template_t<B>& game, const display_grid_t& grid,
                std::vector<std::string>& cells) {
  // Replaces whatever text the cell held, so the callers run it after their target or zone marks.
  for (int cell = 0; cell < grid.cells(); cell++)
    if (cell_square(game, cell) < 0) cells[size_t(cell)].assign(1, '*');
}

// "The X can promote to a [[Y]] or [[Z]].<br>" and the demotion sentence.
template <bitboard_width B>
void print_promotion_sentences(const game_template_t<B>& game, int type) {
  const piece_table_t<B>& pieces = game.piece_table;
  const char* name = text_or_empty(pieces.names[type]);
  // Used twice for a type that promotes: in its row of the movement table and again in the
  // promotion table. Both sentences are left out when they do not apply.
  if (pieces.promotion_targets[type]) {
    std::vector<std::string> targets;
    for (int t = 0; t < pieces.count; t++)
      if (pieces.promotion_targets[type] & (uint32_t(1) << t))
        targets.push_back("[[" + std::string(text_or_empty(pieces.names[t])) + "]]");
    std::printf("The %s can promote to a %s.<br>\n", name, join_names(targets).c_str());
  }
  const int demoted = pieces.hand_type[type];
  // The hand type being the type itself means no demotion; the range test guards the index into
  // names.
  if (demoted != type && demoted >= 0 && demoted < pieces.count)
    std::printf("The %s demotes to %s when captured<br>\n", name,
                text_or_empty(pieces.names[demoted]));
}

// Reads counts and hands from game.board, so the start position must be set up before the call.
template <bitboard_width B>
void print_start_counts(const game_template_t<B>& game) {
  const piece_table_t<B>& pieces = game.piece_table;
  const board_t<B>& board = game.board;
  for (int t = 0; t < pieces.count; t++) {
    const char* name = text_or_empty(pieces.names[t]);
    // The symbol in brackets is white's, also on a line about black.
    const char* symbol = text_or_empty(pieces.symbols[t][0]);
    const int white = pieces_on_board(board, t, 0), black = pieces_on_board(board, t, 1);
    const int held[2] = {board.holdings[t][0], board.holdings[t][1]};
    // Builds one whole line, for instance "White begins the game with 2 Xs (X) and 1 held
    // in-hand<br>" for a type named X with symbol X, a count of 2 and 1 in hand.
    auto line = [&](const char* who, int count, int in_hand) {
      std::printf("%s %d %s%s (%s)", who, count, name, plural_suffix(name, count), symbol);
      if (in_hand) std::printf(" and %d held in-hand", in_hand);
      std::printf("<br>\n");
    };
    // One shared line needs both the board counts and the hands to match. With 8 pieces each but 1
    // and 0 in hand, the sides get separate lines.
    if (held[0] == held[1] && white == black) {
      line("White and black begin the game with", white, held[0]);
      continue;
    }
    if (white) line("White begins the game with", white, held[0]);
    if (black) line("Black begins the game with", black, held[1]);
    if (!white && !black) std::printf("<br>\n");
  }
}

template <bitboard_width B>
void print_rule_sentences(const game_template_t<B>& game) {
  const piece_table_t<B>& pieces = game.piece_table;
  const rule_flags_t rules = game.board.rule_flags;
  for (int t = 0; t < pieces.count; t++) {
    // The palace, taboo and duple-check sentences name the royal piece, so they sit in this loop
    // and are repeated for each royal type; the sentences after the loop concern the whole game
    // and come once.
    if (!pieces.is_royal(t)) continue;
    const char* name = text_or_empty(pieces.names[t]);
    std::printf("The %s is a royal piece (king).<br>\n", name);
    if (rules & rf_palace) std::printf("The %s may not leave the Palace.<br>\n", name);
    if (rules & rf_taboo) std::printf("The %ss may not face eachother along an open file.<br>\n", name);
    if (rules & rf_duplecheck)
      std::printf("If all %ss are under attack, at least one of them must be taken out of check.<br>\n",
                  name);
  }
  if (rules & rf_forced_capture) std::printf("Captures are compulsory.<br>\n");
  if (rules & rf_keep_capture) std::printf("Captured pieces go to your hand.<br>\n");
  if (rules & rf_return_capture)
    std::printf("Captured pieces are returned to your opponent's hand.<br>\n");
  if (rules & rf_allow_pickup) std::printf("Pieces may be taken in-hand as a move.<br>\n");
  // rf_force_drop changes just the verb, from "may" to "must immediately", and has no effect here
  // unless rf_drops is set.
  if (rules & rf_drops)
    std::printf("Pieces in-hand %s be dropped on an empty square. This counts as a move.<br>\n",
                (rules & rf_force_drop) ? "must immediately" : "may");
  if (rules & rf_gate_drop)
    std::printf("Pieces in-hand may be gated in when moving a back-rank piece.<br>\n");
}

}  // namespace

// Finds the targets on a cleared copy of the board, then draws them cell by cell. The order of
// drawing is target marks, holes, piece symbols, and each step may overwrite the one before.
template <bitboard_width B>
std::string wiki_move_diagram(const game_template_t<B>& game, int type, int side) {
  using G = board_geometry_t<B>;
  const display_grid_t grid = display_grid(game);
  board_t<B> board;
  board.copy_board(game.board);
  board.clear_board();
  board.side_to_move = side;

  // The centre cell of the display grid, moved to the nearest square where
  // the piece may stand when it has none.
  const int centre_cell = (grid.ranks / 2) * grid.files + grid.files / 2;
  int centre = cell_square(game, centre_cell);
  // A centre cell that is a hole has no square to start from, so the search of diagram_square
  // starts at the middle of the board geometry instead.
  if (centre < 0) centre = (G::board_ranks / 2) * G::board_files + G::board_files / 2;
  centre = diagram_square(game, type, side, centre);
  // Stays -1 for a type without a special move or without a free special square; the symbol loop
  // below then passes over it.
  int second = -1;
  if (centre >= 0) {
    board.put_piece(type, side, centre);
    if (game.piece_table.special[type]) {
      second = special_diagram_square(game, type, side, centre);
      if (second >= 0) board.put_piece(type, side, second);
    }
  }
  // Taken after both pieces are placed, so the marks show the targets of the two together.
  const B sources = board.type[type];
  const B moves = move_targets(game.movegen, board, B(0), sources, side);
  // The board holds no enemy piece, so captures are asked for over the whole board, not over
  // occupied squares.
  const B captures = attacks_by_side(game.movegen, board, B(0), sources, G::board_all, side);

  std::vector<std::string> cells(size_t(grid.cells()));
  // Squares without a display cell, or with one outside the grid, are dropped, which keeps the
  // index into cells valid.
  auto mark = [&](B set, char marker) {
    for (int s = 0; s < bitboard_bits<B>; s++) {
      const int cell = is_set(set, s) ? square_cell(game, s) : -1;
      if (cell >= 0 && cell < grid.cells()) cells[size_t(cell)].assign(1, marker);
    }
  };
  // A square that can be both moved to and captured on is shown as a move: with moves {a, b} and
  // captures {b, c}, b gets "." and c gets "#".
  mark(captures & ~moves, '#');
  mark(moves, '.');
  mark_holes(game, grid, cells);
  const std::string symbol = text_or_empty(game.piece_table.symbols[type][side]);
  // Symbols go last so that no target mark or hole hides a piece, and the centre piece goes after
  // the second one, so it wins if both share a cell.
  for (int square : {second, centre}) {
    const int cell = square_cell(game, square);
    if (cell >= 0 && cell < grid.cells()) cells[size_t(cell)] = symbol;
  }
  return diagram_text(cells, grid);
}

// Needs the start position on game.board, because the counts there decide whose zones are drawn.
template <bitboard_width B>
std::string wiki_zone_diagram(const game_template_t<B>& game, int type) {
  const display_grid_t grid = display_grid(game);
  const piece_table_t<B>& pieces = game.piece_table;
  std::vector<std::string> cells(size_t(grid.cells()));
  // Black's zones are drawn when black has the type; white's unless only
  // black has it.
  const bool drawn[2] = {diagram_side(game.board, type) == 0,
                         pieces_on_board(game.board, type, 1) > 0};
  // Both tables are indexed by side: white's forced squares get "," and its optional ones "$",
  // black's get "." and "#".
  static const char must[2] = {',', '.'};
  static const char may[2] = {'$', '#'};
  for (int side = 0; side < 2; side++) {
    if (!drawn[side]) continue;
    for (int s = 0; s < bitboard_bits<B>; s++) {
      const int cell = square_cell(game, s);
      if (cell < 0 || cell >= grid.cells()) continue;
      // The optional zone is tested first, so a square in both zones is marked as optional.
      // Black's pass comes second and replaces white's mark where the zones of the two sides
      // overlap.
      if (is_set(pieces.optional_zone[side][type], s))
        cells[size_t(cell)].assign(1, may[side]);
      else if (is_set(pieces.promotion_zone[side][type], s))
        cells[size_t(cell)].assign(1, must[side]);
    }
  }
  mark_holes(game, grid, cells);
  return diagram_text(cells, grid);
}

template <bitboard_width B>
void print_wiki_rules(game_template_t<B>& game) {
  // Has to precede the reads of game.board below, and it restores the caller's position when the
  // function ends.
  start_position_scope_t<B> scope(game);
  const piece_table_t<B>& pieces = game.piece_table;
  const char* name = text_or_empty(game.variant_name);
  // The size in the text and in the category line is that of the display grid, so it agrees with
  // the diagrams.
  const display_grid_t grid = display_grid(game);
  const int moves = no_progress_moves(game);

  std::printf("{{AutomaticRules}}\n");
  std::printf("<div style=\"float:right;\" class=\"diagram\">\n<fen>%s</fen>\nThe opening position for %s.</div>\n",
              text_or_empty(game.start_fen), name);
  std::printf("=Rules=\n");
  std::printf("\n");
  std::printf("%s is played on %s %dx%d board.<br>\n", name, indefinite_article(grid.files),
              grid.files, grid.ranks);
  std::printf("%s moves first.<br>\n", game.board.side_to_move ? "Black" : "White");
  print_start_counts(game);
  print_rule_sentences(game);

  std::printf("\n");
  std::printf("==Objectives==\n");
  std::printf("The game is won:\n");
  print_outcome_lines(win_lines(game), "* ", moves);
  std::printf("\n");
  std::printf("The game is a draw:\n");
  print_outcome_lines(draw_lines(game), "* ", moves);
  std::printf("\n");

  std::printf("==Movement of the pieces==\n");
  std::printf("<table border=\"1px\">\n");
  // Set while the movement table is written, so the promotion section, heading included, is left
  // out when no type has promotion targets.
  bool promotions = false;
  for (int t = 0; t < pieces.count; t++) {
    const char* piece = text_or_empty(pieces.names[t]);
    std::printf("<tr><th colspan=\"2\"> [[%s]] (%s) </th></tr>\n<tr>\n", piece,
                text_or_empty(pieces.symbols[t][0]));
    std::printf("<td>\n");
    std::printf("%s", movement_sentences(game, t, "&bull;", "&times;", "<br>\n").c_str());
    std::printf("[[Betza description]]: %s<br>\n", piece_to_betza(game, t).c_str());
    // The false leaves out the colour-bound sentence, which the plain text rules do ask for.
    std::printf("%s", piece_flag_sentences(game, t, "<br>\n", false).c_str());
    if (pieces.promotion_targets[t]) promotions = true;
    print_promotion_sentences(game, t);
    // One diagram per type, for the side that diagram_side picks: black when the type stands on
    // black's side only, else white.
    std::printf("</td>\n<td><fen>%s</fen></td>\n</tr>\n",
                wiki_move_diagram(game, t, diagram_side(game.board, t)).c_str());
  }
  std::printf("</table>\n\n");

  if (promotions) {
    // With rf_promote_here the text names just moves into the zone and adds the sentence on
    // promoting later; without it, moves out of the zone are named as well.
    const bool in_place = game.board.rule_flags & rf_promote_here;
    std::printf("==Promotion==\n");
    std::printf("Promotions are allowed when a piece moves into %sthe promotion zone.<br>\n",
                in_place ? "" : "or out of ");
    if (in_place)
      std::printf("Pieces inside the promotion zone can also be promoted later. This counts as a move.<br>\n");
    std::printf("<table border=\"1px\">\n");
    for (int t = 0; t < pieces.count; t++) {
      if (!pieces.promotion_targets[t]) continue;
      const char* piece = text_or_empty(pieces.names[t]);
      std::printf("<tr><th colspan=\"2\"> [[%s]] (%s) </th></tr>\n<tr><td>\n", piece,
                  text_or_empty(pieces.symbols[t][0]));
      // The sentences follow the zones of this one side, while the diagram beside them may show
      // the zones of both.
      const int side = diagram_side(game.board, t);
      const B optional = pieces.optional_zone[side][t];
      // Both sentences can appear: a zone of {a8, b8} with a8 optional leaves b8 as forced. When
      // the optional zone covers the whole promotion zone, only the "may" sentence is printed.
      if (pieces.promotion_zone[side][t] & ~optional)
        std::printf("The %s must promote when it reaches one of the squares marked with &bull;.<br>\n",
                    piece);
      if (optional)
        std::printf("The %s may promote when it reaches one of the squares marked with &times;.<br>\n",
                    piece);
      print_promotion_sentences(game, t);
      std::printf("</td>\n");
      std::printf("<td><fen>%s</fen></td>\n</tr>\n", wiki_zone_diagram(game, t).c_str());
    }
    std::printf("</table>\n\n");
  }

  std::printf("[[Category: %dx%d]]\n", grid.files, grid.ranks);
  // Tests for drops or gating together, so a game with either is put in this category.
  if (game.board.rule_flags & rf_drops_or_gates) std::printf("[[Category: Games with drops]]\n");
}

// The template bodies live in this .cpp, so callers elsewhere link against the versions made here;
// a further bitboard width would need its own line below.
#define KORVAT_WIKI_RULES_INSTANTIATE(B)                                        \
  template void print_wiki_rules<B>(game_template_t<B>&);                     \
  template std::string wiki_move_diagram<B>(const game_template_t<B>&, int, int); \
  template std::string wiki_zone_diagram<B>(const game_template_t<B>&, int);
KORVAT_WIKI_RULES_INSTANTIATE(bb64_t)
KORVAT_WIKI_RULES_INSTANTIATE(bb128_t)
#undef KORVAT_WIKI_RULES_INSTANTIATE
