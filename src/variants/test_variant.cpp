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
  // The first texts are the chess texts, in their order.
  static_assert(int(knight) == chess_knight && int(pawn_double) == chess_pawn_double);
  const piece_def_t pieces[] = {
      plain_piece("Knight", "N,n", "N", text_bit(knight), 0),
      plain_piece("Horse", "H,h", "H", text_bit(horse), 0),
      plain_piece("Bishop", "B,b", "B", text_bit(diagonal), 0),
      plain_piece("Rook", "R,r", "R", text_bit(orthogonal), 0),
      plain_piece("Queen", "Q,q", "Q", text_bit(orthogonal) | text_bit(diagonal), 0),
  };
  const piece_def_t non_chess[] = {
      plain_piece("Ferz", "F,f", "F", text_bit(ferz), 0),
      plain_piece("Wazir", "W,w", "W", text_bit(wazir), 0),
      plain_piece("Zebra", "Z,z", "Z", text_bit(zebra), 0),
      plain_piece("Lion", "L,l", "L", text_bit(lion), 0),
      plain_piece("Silver general", "S,s", "S", text_bit(silver), 0),
      plain_piece("Gold general", "G,g", "G", text_bit(gold), 0),
      plain_piece("Dabbabah", "D,d", "D", text_bit(dabbabah), 0),
      plain_piece("Dragon king", "J,j", "J", text_bit(ferz) | text_bit(orthogonal), 0),
      plain_piece("Dragon horse", "I,i", "I", text_bit(wazir) | text_bit(diagonal), 0),
  };
  add_pieces(game, words, pieces, capablanca_pieces(0, 0), chess_king_piece(), non_chess,
             chess_pawn_piece("QACRBN", rank_bit(8), rank_bit(1), pf_set_ep | pf_take_ep, 0));
  add_pawn_double_step(game, words[pawn_double]);
  add_chess_castling(game);
  set_variant_texts(game, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", nullptr, "test");
  finalise_variant(game);
  return game;
}
