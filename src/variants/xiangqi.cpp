// Chinese chess on 9 files and 10 ranks. The palaces, the river and the
// pawns' sideways moves across it are prison zones: the squares each type
// may stand on.

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb128_t;

game_t* create_xiangqi(const char*) {
  // These numbers index texts and words, so both lists must keep the same order.
  enum { orthogonal, cannon_hop, horse, elephant, guard, king, pawn };
  // The horse steps to an orthogonal neighbour and on from there, and the mask keeps only the
  // (1,2) squares. The elephant does the same over a diagonal neighbour, from c1 to a3 or e3.
  const char* const texts[] = {"slide (H,V)",
                               "hop (H,V)",
                               "leap ((0,1)+(1,1))&(1,2)",
                               "leap ((1,1)+(1,1))&(2,2)",
                               "leap (1,1)",
                               "leap (1,0)",
                               "aleap (1,0)|(-1,0)|(0,1)"};
  auto* game = new_variant_game<B>(9, 10);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  // The cannon moves like the rook but captures by hopping, so it has two different words.
  const piece_def_t pieces[] = {
      plain_piece("Horse", "H,h", "H", text_bit(horse), 400),
      plain_piece("Rook", "R,r", "R", text_bit(orthogonal), 950),
      {"Cannon", "C,c", "C", text_bit(orthogonal), text_bit(cannon_hop), 0, "", 0, 0, 450},
      plain_piece("Guard", "A,a", "A", text_bit(guard), 75),
      plain_piece("Elephant", "E,e", "E", text_bit(elephant), 75),
      plain_piece("Pawn", "P,p", "P", text_bit(pawn), 100),
      king_piece(text_bit(king)),
  };
  add_pieces(game, words, pieces);
  // Positions in pieces counted from 0; reordering that list means changing these too.
  const int guard_type = 3, elephant_type = 4, pawn_type = 5, king_type = 6;

  // Pawns stay on their files until they cross the river.
  using G = board_geometry_t<B>;
  const B pawn_files = G::file_mask[0] | G::file_mask[2] | G::file_mask[4] | G::file_mask[6] |
                       G::file_mask[8];
  const B palace_files = G::file_mask[3] | G::file_mask[4] | G::file_mask[5];
  // Files d to f on three ranks at each end, 9 squares per palace.
  const B palaces = palace_files & rank_zone<B>(rank_bits(1, 3) | rank_bits(8, 10));
  const B halves[2] = {rank_zone<B>(rank_bits(1, 5)), rank_zone<B>(rank_bits(6, 10))};
  piece_table_t<B>& table = game->piece_table;
  for (int side = 0; side < 2; side++) {
    table.prison_zone[side][king_type] = palaces & halves[side];
    table.prison_zone[side][guard_type] = palaces & halves[side];
    table.prison_zone[side][elephant_type] = halves[side];
    // A white pawn on c5 may not stand on b5 or d5, as b and d are not pawn files; on c6 it is in
    // the far half, where all files are open.
    table.prison_zone[side][pawn_type] = halves[side ^ 1] | (pawn_files & G::board_all);
  }

  game->set_rule_flags(rf_taboo | rf_chase_rule | rf_palace);
  // The letters are those declared above, with H for the horse and E for the elephant.
  set_variant_texts(game, "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w - - 0 1",
                    nullptr, "XiangQi");
  game->move_count_limit = 0;
  set_result(game, result_stalemate, -16000);
  finalise_variant(game);
  return game;
}
