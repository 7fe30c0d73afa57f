#include "search/pawn_structure.h"

#include <cstring>

#include "game/game_template.h"
#include "game/geometry.h"

namespace {

// The files of a rank that hold a pawn of the set, one bit per file; none
// for a rank off the board.
template <bitboard_width B>
uint32_t rank_files(B pawns, int rank) {
  using G = board_geometry_t<B>;
  if (rank < 0 || rank >= G::board_ranks) return 0;
  return uint32_t(pawns >> (rank * G::board_files)) & G::files_pattern;
}

// One bit per file to one four-bit count per file: bit f of x becomes
// bit 4f of the result.
inline uint64_t spread_to_nibbles(uint32_t x) {
  uint64_t v = x & 0xffff;
  v = (v | (v << 24)) & 0x000000ff000000ffull;
  v = (v | (v << 12)) & 0x000f000f000f000full;
  v = (v | (v << 6)) & 0x0303030303030303ull;
  v = (v | (v << 3)) & 0x1111111111111111ull;
  return v;
}

// Shelter of the back-rank square of each file by side s's pawns: a pawn
// right in front counts 4 (2 when it stands two ranks ahead); one on a
// neighbouring file, beside the square or in front of it, counts 2 (1 when
// two ranks ahead). An edge file has one neighbour, which counts twice.
// Every file is worked out at once, four bits a file; no count passes 8.
template <bitboard_width B>
uint64_t file_shelters(int s, int files, int ranks, B pawns) {
  const int back = s == 0 ? 0 : ranks - 1, ahead = s == 0 ? 1 : -1;
  const uint64_t front = spread_to_nibbles(rank_files(pawns, back + ahead));
  const uint64_t beside = spread_to_nibbles(rank_files(pawns, back)) | front;
  const uint64_t far = spread_to_nibbles(rank_files(pawns, back + 2 * ahead));
  const uint64_t own = 4 * front + 2 * (far & ~front);
  const uint64_t neighbour = 2 * beside + (far & ~beside);
  // Each file's left and right neighbour; file 0 takes file 1 for its left
  // one and the last file takes the one before it for its right one.
  uint64_t cover = own + (neighbour << 4) + (neighbour >> 4) + ((neighbour >> 4) & 15);
  if (files >= 2) cover += ((neighbour >> (4 * (files - 2))) & 15) << (4 * (files - 1));
  return files >= 16 ? cover : cover & ((uint64_t(1) << (4 * files)) - 1);
}

}  // namespace

template <bitboard_width B>
void analyse_pawn_structure(const game_template_t<B>& game, pawn_structure_t<B>& structure) {
  using G = board_geometry_t<B>;
  const board_t<B>& board = game.board;
  const piece_table_t<B>& pieces = game.piece_table;
  std::memset(&structure, 0, sizeof structure);
  structure.open = G::board_all;

  B pawns[2] = {0, 0};
  for (int s = 0; s < 2; s++)
    if (pieces.pawn_type[s] >= 0) pawns[s] = board.side[s] & board.type[pieces.pawn_type[s]];

  const int files = game.files;
  for (int s = 0; s < 2; s++) {
    const int type = pieces.pawn_type[s];
    if (type < 0) continue;
    const B own = pawns[s], enemy = pawns[s ^ 1];
    structure.shelter[s] = file_shelters<B>(s, files, game.ranks, own);

    const bool can_promote = pieces.promotion_targets[type] != 0;
    for (B set = own; set;) {
      const int x = pop_square(set);
      if (can_promote && !(pieces.passer_mask[s][x] & enemy)) structure.passed |= square_set<B>(x);
      structure.open &= ~G::file_mask[square_file(x)];
      const B support = pieces.pawn_attack_span[s][x];
      if (support && !(support & own)) structure.weak |= square_set<B>(x);
    }
  }
}

template void analyse_pawn_structure<bb64_t>(const game_template_t<bb64_t>&,
                                             pawn_structure_t<bb64_t>&);
template void analyse_pawn_structure<bb128_t>(const game_template_t<bb128_t>&,
                                              pawn_structure_t<bb128_t>&);
