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

// Shelter of the back-rank square of each file by side s's pawns: a pawn
// right in front counts 4 (2 when it stands two ranks ahead); one on a
// neighbouring file, beside the square or in front of it, counts 2 (1 when
// two ranks ahead). An edge file has one neighbour, which counts twice.
template <bitboard_width B>
void file_shelters(int s, int files, int ranks, B pawns, int8_t* shelter) {
  const int back = s == 0 ? 0 : ranks - 1, ahead = s == 0 ? 1 : -1;
  const uint32_t front = rank_files(pawns, back + ahead);
  const uint32_t beside = rank_files(pawns, back) | front;
  const uint32_t far = rank_files(pawns, back + 2 * ahead);
  auto on = [](uint32_t set, int file) { return file >= 0 && ((set >> file) & 1); };
  auto neighbour = [&](int file) { return on(beside, file) ? 2 : on(far, file) ? 1 : 0; };
  for (int f = 0; f < files; f++) {
    const int left = f > 0 ? f - 1 : 1;
    const int right = f < files - 1 ? f + 1 : files - 2;
    const int own = on(front, f) ? 4 : on(far, f) ? 2 : 0;
    const int left_cover = left < files ? neighbour(left) : 0;
    const int right_cover = right >= 0 ? neighbour(right) : 0;
    shelter[f] = int8_t(own + left_cover + right_cover);
  }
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
    file_shelters<B>(s, files, game.ranks, own, structure.shelter[s]);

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
