// Omega chess: a 10 x 10 board with one extra square beyond each corner,
// diagonally next to it. The game is built on a 12 x 10 grid whose main
// board is files b to k; the extra squares are the grid's corners a1, l1,
// a10 and l10, and every other square of files a and l is cut out. The
// geometry and the leaper tables are then bent so that each corner square
// behaves as if it stood one rank outside the grid, and the game is shown
// on a 12 x 12 display whose corners are the extra squares.

#include <algorithm>
#include <cstdio>

#include "game/squares.h"
#include "variants/setup.h"
#include "variants/variants.h"

using B = bb128_t;

namespace {

constexpr int files = 12, ranks = 10;
constexpr int grid_squares = files * ranks;
constexpr int display_files = 12, display_ranks = 12;

constexpr int lower_corners[2] = {0, files - 1};
constexpr int upper_corners[2] = {grid_squares - files, grid_squares - 1};

B corner_squares() {
  B set = 0;
  for (int sq : lower_corners) set |= square_set<B>(sq);
  for (int sq : upper_corners) set |= square_set<B>(sq);
  return set;
}

// The squares of the 12 x 10 rectangle.
B grid_rectangle() { return (B(1) << grid_squares) - 1; }

// Puts each corner on the diagonals it would have one rank outside the
// grid and gives it the other colour. Files and ranks lose the corners.
void bend_geometry(B corners) {
  using G = board_geometry_t<B>;
  for (int i = 0; i < 16; i++) {
    G::file_mask[i] &= ~corners;
    G::rank_mask[i] &= ~corners;
  }
  for (int i = 0; i < 32; i++) {
    G::diagonal_mask[i] &= ~corners;
    G::anti_diagonal_mask[i] &= ~corners;
  }
  G::diagonal_number[lower_corners[0]]--;
  G::diagonal_number[upper_corners[1]]++;
  G::anti_diagonal_number[lower_corners[1]]--;
  G::anti_diagonal_number[upper_corners[0]]++;

  const B light = G::board_light, dark = G::board_dark;
  G::board_light = (light & ~corners) | (dark & corners);
  G::board_dark = (dark & ~corners) | (light & corners);

  for (int i = 0; i < 32; i++) G::diagonal_mask[i] = G::anti_diagonal_mask[i] = 0;
  for (int sq = 0; sq < grid_squares; sq++) {
    G::diagonal_mask[G::diagonal_number[sq]] |= square_set<B>(sq);
    G::anti_diagonal_mask[G::anti_diagonal_number[sq]] |= square_set<B>(sq);
  }

  // A corner lies only on its bent diagonal: the squares between it and a
  // square of that diagonal are those whose rank lies between that square's
  // rank and the corner's rank outside the grid.
  const int corner_list[4] = {lower_corners[0], lower_corners[1], upper_corners[0],
                              upper_corners[1]};
  for (int c : corner_list)
    for (int sq = 0; sq < grid_squares; sq++) G::between[c][sq] = G::between[sq][c] = 0;
  for (int i = 0; i < 4; i++) {
    const int c = corner_list[i];
    const bool on_diagonal = i == 0 || i == 3;
    const int outside_rank = i < 2 ? -1 : ranks;
    const B line = (on_diagonal ? G::diagonal_mask[G::diagonal_number[c]]
                                : G::anti_diagonal_mask[G::anti_diagonal_number[c]]) &
                   ~corners;
    for (B targets = line; targets;) {
      const int sq = pop_square(targets);
      const int low = std::min(sq / files, outside_rank), high = std::max(sq / files, outside_rank);
      B inside = 0;
      for (B rest = line; rest;) {
        const int t = pop_square(rest);
        if (t / files > low && t / files < high) inside |= square_set<B>(t);
      }
      G::between[c][sq] = G::between[sq][c] = inside;
    }
  }
}

// Moves a symmetric leaper's corner to its place outside the grid: the
// corner leaps to the squares its set reaches from one rank further out
// (shift is -files below the grid, +files above it), and those squares
// leap back to it. No corner square is ever such a target: a corner's own
// grid square is not where the corner stands, so without that exclusion a
// king or champion on a corner would get a move to its own square.
void move_corner(B (&table)[bitboard_bits<B>], int corner, int shift, B corners) {
  B reach = shift < 0 ? table[corner] >> -shift : table[corner] << shift;
  reach &= grid_rectangle() & ~corners;
  table[corner] = reach;
  for (B rest = reach; rest;) table[pop_square(rest)] |= square_set<B>(corner);
}

// Steppers and asymmetric leapers never reach a corner; symmetric leapers
// reach and leave it as if it stood one rank outside the grid.
void bend_movement_tables(movegen_t<B>& movegen, B corners) {
  constexpr int S = bitboard_bits<B>;
  for (B& mask : movegen.wrap_mask) mask &= ~corners;
  for (int t = 0; t < movegen.leaper_count; t++)
    for (int sq = 0; sq < S; sq++) movegen.leaper[t][sq] &= ~corners;
  for (int side = 0; side < 2; side++)
    for (int t = 0; t < movegen.aleaper_count; t++)
      for (int sq = 0; sq < S; sq++) movegen.aleaper[side][t][sq] &= ~corners;
  for (int i = 0; i < movegen.stepper_count; i++)
    for (int side = 0; side < 2; side++)
      for (int sq = 0; sq < S; sq++) movegen.stepper_table[i][side][sq] &= ~corners;

  for (int t = 0; t < movegen.leaper_count; t++) {
    for (int corner : lower_corners) move_corner(movegen.leaper[t], corner, -files, corners);
    for (int corner : upper_corners) move_corner(movegen.leaper[t], corner, files, corners);
  }
}

// The 12 x 12 display: the grid one rank up, with the corner squares of
// the lowest and highest grid ranks in the display's bottom and top rows.
void set_display(game_template_t<B>* game) {
  game->virtual_files = display_files;
  game->virtual_ranks = display_ranks;
  for (int& cell : game->fen_to_square) cell = -1;
  for (int r = 0; r < ranks; r++)
    for (int f = 0; f < files; f++) {
      int display_rank = r + 1;
      if (f == 0 || f == files - 1) {
        if (r == 0) display_rank = 0;
        if (r == ranks - 1) display_rank = display_ranks - 1;
      }
      game->fen_to_square[display_rank * display_files + f] = r * files + f;
    }
  game->fen_first_index = (display_ranks - 1) * display_files;
}

// Names every square by its display cell and keeps the names from being
// rewritten in chess style.
void name_display_squares(const game_template_t<B>* game) {
  for (char* name : square_names)
    if (name) name[0] = '\0';
  for (int display_rank = 0; display_rank < display_ranks; display_rank++)
    for (int f = 0; f < display_files; f++) {
      const int sq = game->fen_to_square[display_rank * display_files + f];
      if (sq >= 0 && square_names[sq])
        std::snprintf(square_names[sq], square_name_size, "%c%d", 'a' + f, display_rank + 1);
    }
  square_names_locked = true;
}

}  // namespace

game_t* create_omega(const char*) {
  enum { diagonal, orthogonal, knight, king, champion, wizard, pawn_step, pawn_capture, pawn_triple };
  const char* const texts[] = {"slide (A,D)", "slide (H,V)", "leap (1,2)",
                               "leap (1,0)|(1,1)", "leap (0,1)|(0,2)|(2,2)", "leap (1,1)|(1,3)",
                               "step N",      "step NE, NW", "step 3N"};
  auto* game = new_variant_game<B>(files, ranks);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  static_assert(int(king) == chess_king);
  const piece_def_t pieces[] = {
      plain_piece("Knight", "N,n", "N", text_bit(knight), 250),
      plain_piece("Bishop", "B,b", "B", text_bit(diagonal), 400),
      plain_piece("Wizard", "W,w", "W", text_bit(wizard), 350),
      plain_piece("Champion", "C,c", "C", text_bit(champion), 375),
      plain_piece("Rook", "R,r", "R", text_bit(orthogonal), 600),
      plain_piece("Queen", "Q,q", "Q", text_bit(orthogonal) | text_bit(diagonal), 975),
  };
  add_pieces(game, words, pieces, chess_king_piece(),
             pawn_piece(text_bit(pawn_step), text_bit(pawn_capture), pf_set_ep | pf_take_ep,
                        "QRBCWN", rank_bit(10), rank_bit(1)));
  const int pawn_type = 7;
  add_pawn_double_step(game, words[pawn_triple], rank_bit(2), rank_bit(9));
  add_castling_wings(game, {6, 8, 9}, {6, 4, 2}, 108);

  const B corners = corner_squares();
  bend_geometry(corners);
  bend_movement_tables(game->movegen, corners);
  for (int side = 0; side < 2; side++) game->piece_table.prison_zone[side][pawn_type] &= ~corners;
  set_display(game);

  // Files a and l keep only the corner squares.
  for (int r = 0; r < ranks; r++)
    for (int f : {0, files - 1}) {
      const int sq = r * files + f;
      if (!is_set(corners, sq)) remove_square<B>(sq);
    }

  set_variant_texts(game,
                    "w**********w/*crnbqkbnrc*/*pppppppppp*/*10*/*10*/*10*/*10*/*10*/*10*/"
                    "*PPPPPPPPPP*/*CRNBQKBNRC*/W**********W w KQkq -",
                    "(PNBRQ..C.W...........Kpnbrq..c.w...........k) 12x12+0_fairy", "Omega chess");
  finalise_variant(game);
  name_display_squares(game);
  return game;
}
