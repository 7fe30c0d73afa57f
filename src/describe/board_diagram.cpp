/*
 * Draws a position as text, in two forms that share little but the holdings lines. The diagram
 * goes through an array of display cells: one pass over the board's squares fills them, and a
 * second prints them from the top rank down, so holes and display grids that differ from the
 * board's own layout are settled before anything is printed. The bitboard dump skips the cells and
 * prints the square sets rank by rank. Both finish with the holdings, except that the dump stops
 * early when the board has no piece table.
 */
#include "describe/board_diagram.h"

#include <string>

#include "game/bitboard_print.h"
#include "game/geometry.h"
#include "game/output.h"
#include "game/squares.h"
#include "platform/platform.h"

namespace {

// What one display cell shows.
struct diagram_cell_t {
  // The side and type mean something only while this is true; the default type of -1 must not be
  // used as an index.
  bool occupied = false;
  int side = 0;
  int type = -1;
  int colour = 2;  // 0 dark, 1 light, 2 a hole or a cell without a square.
  char marker = ' ';
};

// Passing a null pointer to %s is undefined, so a missing name is printed as nothing.
const char* text_or_empty(const char* text) { return text ? text : ""; }

// Escape sequences of the diagram colours.
constexpr const char* bold = "\033[1m";
constexpr const char* reset = "\033[0m";
// Indexed by a cell's colour, so the order must follow 0 dark, 1 light, 2 hole.
constexpr const char* backgrounds[3] = {"\033[45m", "\033[46m", "\033[44m"};
// Indexed by side: white text for side 0, black text for side 1.
constexpr const char* foregrounds[2] = {"\033[37m", "\033[30m"};

}  // namespace

// Both sides get a line even with nothing in hand, "White holdings [ ]"; two pieces with the
// symbol P give "White holdings [ P: 02 ]".
template <bitboard_width B>
void print_holdings(const board_t<B>& board, FILE* stream) {
  if (!(board.rule_flags & rf_holdings) || !board.pieces) return;
  const piece_table_t<B>& pieces = *board.pieces;
  static const char* const side_names[2] = {"White", "Black"};
  for (int side = 0; side < 2; side++) {
    std::fprintf(stream, "%s holdings [ ", side_names[side]);
    for (int t = 0; t < pieces.count; t++)
      if (board.holdings[t][side])
        std::fprintf(stream, "%s: %02d ", text_or_empty(pieces.symbols[t][side]),
                     board.holdings[t][side]);
    std::fprintf(stream, "]\n");
  }
}

template <bitboard_width B>
void print_board_diagram(const board_t<B>& board, FILE* stream, B marks_a, B marks_b,
                         bool colour_allowed) {
  using G = board_geometry_t<B>;
  // A display size of zero means that the board has no grid of its own, and the geometry's size is
  // used.
  const int files = board.display_files > 0 ? board.display_files : G::board_files;
  const int ranks = board.display_ranks > 0 ? board.display_ranks : G::board_ranks;
  const int cell_count = files * ranks;
  // Cells that no square maps to keep their defaults and print as empty holes. The drawing loop
  // indexes this array without a check, so files times ranks must stay within 256.
  diagram_cell_t cells[256];

  const int squares = G::board_files * G::board_ranks;
  for (int s = 0; s < squares && s < bitboard_bits<B>; s++) {
    // Cells are numbered rank by rank, as r * files + f. Without a display grid the square number
    // already is the cell number; with one, a negative entry leaves the square out.
    const int d = board.display_files > 0 ? board.square_to_display[s] : s;
    if (d < 0 || d >= cell_count || d >= 256) continue;
    diagram_cell_t& cell = cells[d];
    // The colour is the parity of display rank and file: with 8 files, cell 0 gives 0 ^ 0 = 0,
    // dark, cell 1 gives 1, light, and cell 9 (rank 1, file 1) gives 0 again.
    cell.colour = is_set(G::board_all, s) ? ((d / files) ^ (d % files)) & 1 : 2;
    // The order matters: marks_a is tested second and so wins on a square that is in both sets.
    if (is_set(marks_b, s)) cell.marker = '*';
    if (is_set(marks_a, s)) cell.marker = '+';
    if (is_set(board.occupied(), s)) {
      cell.occupied = true;
      cell.side = board.side_on(s);
      cell.type = board.piece[s];
    }
  }

  // The colour calls take no stream, so escapes for a diagram that goes to a file would end up in
  // the wrong place.
  const bool colour = colour_allowed && stream == stdout && stdout_is_terminal();
  // Call this for occupied cells only, as the type of an empty one is -1.
  auto symbol = [&](const diagram_cell_t& cell) {
    return board.pieces ? text_or_empty(board.pieces->symbols[cell.type][cell.side]) : "?";
  };
  for (int r = ranks - 1; r >= 0; r--) {
    // The label is padded to two columns even when there is no name for the rank, which keeps the
    // rows aligned.
    std::fprintf(stream, "%2s", r < max_ranks ? text_or_empty(rank_names[r]) : "");
    if (colour) set_console_colour(bold);
    for (int f = 0; f < files; f++) {
      const diagram_cell_t& cell = cells[r * files + f];
      if (colour) {
        set_console_colour(backgrounds[cell.colour]);
        if (cell.occupied) {
          set_console_colour(foregrounds[cell.side]);
          std::fprintf(stream, "%-2s", symbol(cell));
        } else {
          std::fprintf(stream, " %c", cell.marker);
        }
      } else if (cell.occupied) {
        std::fprintf(stream, "%-2s", symbol(cell));
      } else {
        // Every cell is two columns wide: an empty dark square in marks_a prints ".+", an unmarked
        // one a dot and a blank.
        std::fprintf(stream, "%c%c", cell.colour == 0 ? '.' : '+', cell.marker);
      }
    }
    if (colour) set_console_colour(reset);
    // The star stands at the mover's end of the diagram: after the top row for Black, after the
    // bottom row for White.
    if ((board.side_to_move == 1 && r == ranks - 1) || (board.side_to_move == 0 && r == 0))
      std::fprintf(stream, "*");
    std::fprintf(stream, "\n");
  }
  // Two blanks stand in for the rank label column.
  std::fprintf(stream, "  ");
  for (int f = 0; f < files; f++)
    std::fprintf(stream, "%s ", f < max_files ? text_or_empty(file_names[f]) : "");
  std::fprintf(stream, "\n");
  print_holdings(board, stream);
}

template <bitboard_width B>
void print_board_bitboards(const board_t<B>& board) {
  using G = board_geometry_t<B>;
  const int ranks = G::board_ranks;
  std::printf("%s to move\n", board.side_to_move ? "Black" : "White");
  std::printf("White pieces\tBlack pieces\tUnmoved pieces\tRoyal\t\tep\t\tepc\n");
  // Zero in ep_victim is taken as no victim and gives an empty set.
  const B victim = board.ep_victim ? square_set<B>(board.ep_victim) : B(0);
  for (int r = ranks - 1; r >= 0; r--) {
    const B sets[6] = {board.side[0], board.side[1], board.unmoved, board.royal, board.ep, victim};
    for (int i = 0; i < 6; i++) std::printf("%s%s", i ? "\t" : "", rank_string(sets[i], r));
    std::printf("\n");
  }
  if (!board.pieces) return;
  const piece_table_t<B>& pieces = *board.pieces;

  if (board.flag[0] || board.flag[1]) {
    std::printf("\nWhite flags\tBlack flags\n");
    for (int r = ranks - 1; r >= 0; r--) {
      std::printf("%s\t", rank_string(board.flag[0], r));
      std::printf("%s\n", rank_string(board.flag[1], r));
    }
  }

  // The per-type sets, seven types to a block.
  const int width = G::board_files + 2;
  // Fifteen types make blocks of 0 to 6, 7 to 13 and 14 alone.
  for (int first = 0; first < pieces.count; first += 7) {
    const int last = first + 7 < pieces.count ? first + 7 : pieces.count;
    std::printf("\n");
    // A negative width makes %*s align to the left. The width of files + 2 matches the rows below,
    // one character per file and two blanks.
    for (int t = first; t < last; t++) std::printf("%*s", -width, text_or_empty(pieces.names[t]));
    std::printf("\n");
    for (int r = ranks - 1; r >= 0; r--) {
      for (int t = first; t < last; t++) std::printf("%s  ", rank_string(board.type[t], r));
      std::printf("\n");
    }
  }
  print_holdings(board, stdout);
}

// The header declares these instances extern, so they must be generated here or the callers will
// not link.
#define KORVAT_BOARD_DIAGRAM_INSTANTIATE(B)                                       \
  template void print_board_diagram<B>(const board_t<B>&, FILE*, B, B, bool); \
  template void print_board_bitboards<B>(const board_t<B>&);                  \
  template void print_holdings<B>(const board_t<B>&, FILE*);
KORVAT_BOARD_DIAGRAM_INSTANTIATE(bb64_t)
KORVAT_BOARD_DIAGRAM_INSTANTIATE(bb128_t)
#undef KORVAT_BOARD_DIAGRAM_INSTANTIATE
