#include "search/pawn_structure.h"

#include <cstring>

#include "game/game_template.h"
#include "game/geometry.h"

namespace {

// Shelter of one back-rank square b on file f by the pawns P of side s:
// a pawn right in front counts 4 (2 when it stands two ranks ahead), one on
// a neighbouring file beside or in front of b counts 2 (1 when two ranks
// ahead). An edge file has one neighbour, which counts twice.
template <bitboard_width B>
int file_shelter(int s, int b, int f, int files, B pawns) {
  using G = board_geometry_t<B>;
  const B near = G::neighbours[b] & pawns;
  const B far = (G::king_zone[s][b] & ~G::neighbours[b]) & pawns;
  const int left = f > 0 ? f - 1 : 1;
  const int right = f < files - 1 ? f + 1 : files - 2;
  auto cover = [&](int file, int full, int half) {
    if (file < 0 || file >= files) return 0;
    if (near & G::file_mask[file]) return full;
    if (far & G::file_mask[file]) return half;
    return 0;
  };
  return cover(f, 4, 2) + cover(left, 2, 1) + cover(right, 2, 1);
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
    const int back_rank = s == 0 ? 0 : game.ranks - 1;
    for (int f = 0; f < files; f++)
      structure.shelter[s][f] = int16_t(file_shelter<B>(s, back_rank * files + f, f, files, own));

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
