// The test variant: chess armies over a piece table of eighteen types of
// many movement kinds, none with a given value, so that finalisation
// derives every value from the movements alone.

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb64_t;

game_t* create_test(const char*) {
  enum {
    diagonal, orthogonal, knight, king, pawn_step, pawn_capture, pawn_double, ferz, wazir, silver,
    gold, dabbabah, alfil, horse, zebra, lion_area, lion
  };
  // The alfil and the two-square area leaper belong to no type; parsing
  // them still creates their tables.
  const char* const texts[] = {"slide (A,D)",
                               "slide (H,V)",
                               "leap (1,2)",
                               "leap (1,0)|(1,1)",
                               "step N",
                               "step NE, NW",
                               "step 2N",
                               "leap (1,1)",
                               "leap (1,0)",
                               "aleap (0,1)|(1,1)|(1,-1)|(-1,-1)|(-1,1)",
                               "aleap (1,0)|(-1,0)|(0,1)|(0,-1)|(1,1)|(-1,1)",
                               "leap (2,0)",
                               "leap (2,2)",
                               "leap ((0,1)+(1,1))&(2,1)",
                               "leap (3,2)",
                               "leap (0,0)|(1,1)|(1,0)|(2,0)|(2,1)|(2,2)",
                               "leap ((1,1)|(1,0))+((1,1)|(1,0))"};
  auto* game = new_variant_game<B>(8, 8);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  const piece_def_t pieces[] = {
      {"Knight", "N,n", "N", text_bit(knight), 0, 0, "", 0, 0, 0},
      {"Horse", "H,h", "H", text_bit(horse), 0, 0, "", 0, 0, 0},
      {"Bishop", "B,b", "B", text_bit(diagonal), 0, 0, "", 0, 0, 0},
      {"Rook", "R,r", "R", text_bit(orthogonal), 0, 0, "", 0, 0, 0},
      {"Queen", "Q,q", "Q", text_bit(orthogonal) | text_bit(diagonal), 0, 0, "", 0, 0, 0},
      {"Archbishop", "A,a", "A", text_bit(knight) | text_bit(diagonal), 0, 0, "", 0, 0, 0},
      {"Chancellor", "C,c", "C", text_bit(knight) | text_bit(orthogonal), 0, 0, "", 0, 0, 0},
      {"King", "K,k", "K", text_bit(king), 0, pf_royal, "", 0, 0, 0},
      {"Ferz", "F,f", "F", text_bit(ferz), 0, 0, "", 0, 0, 0},
      {"Wazir", "W,w", "W", text_bit(wazir), 0, 0, "", 0, 0, 0},
      {"Zebra", "Z,z", "Z", text_bit(zebra), 0, 0, "", 0, 0, 0},
      {"Lion", "L,l", "L", text_bit(lion), 0, 0, "", 0, 0, 0},
      {"Silver general", "S,s", "S", text_bit(silver), 0, 0, "", 0, 0, 0},
      {"Gold general", "G,g", "G", text_bit(gold), 0, 0, "", 0, 0, 0},
      {"Dabbabah", "D,d", "D", text_bit(dabbabah), 0, 0, "", 0, 0, 0},
      {"Dragon king", "J,j", "J", text_bit(ferz) | text_bit(orthogonal), 0, 0, "", 0, 0, 0},
      {"Dragon horse", "I,i", "I", text_bit(wazir) | text_bit(diagonal), 0, 0, "", 0, 0, 0},
      {"Pawn", "P,p", " ", text_bit(pawn_step), text_bit(pawn_capture), pf_set_ep | pf_take_ep,
       "QACRBN", rank_bit(8), rank_bit(1), 0},
  };
  add_pieces(game, words, pieces);
  const B zones[2] = {rank_zone<B>(rank_bit(2)), rank_zone<B>(rank_bit(7))};
  game->piece_table.set_special_move_by_symbol("P", zones, words[pawn_double]);
  add_chess_castling(game);
  set_variant_texts(game, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", nullptr, "test");
  finalise_variant(game);
  return game;
}
