// Shogi and sho shogi on 9 x 9. Shogi is a drop game; sho shogi has no
// drops but a Drunk elephant that promotes to a second royal piece.

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb128_t;

namespace {

enum {
  diagonal, orthogonal, knight, king, pawn, lance, ferz, wazir, silver, gold, drunk_elephant
};
const char* const shogi_texts[] = {"slide (A,D)",
                                   "slide (H,V)",
                                   "aleap (1,2)|(-1,2)",
                                   "leap (1,0)|(1,1)",
                                   "step N",
                                   "step 8N",
                                   "leap (1,1)",
                                   "leap (1,0)",
                                   "aleap (0,1)|(1,1)|(1,-1)|(-1,-1)|(-1,1)",
                                   "aleap (1,0)|(-1,0)|(0,1)|(0,-1)|(1,1)|(-1,1)",
                                   "aleap (1,0)|(-1,0)|(0,1)|(1,1)|(-1,1)|(1,-1)|(-1,-1)"};

// Every promoting type promotes on the far three ranks.
constexpr uint32_t zone_white = rank_bits(7, 9);
constexpr uint32_t zone_black = rank_bits(1, 3);

}  // namespace

// A perpetual check is illegal; the fourth occurrence of a position draws.
game_t* create_shogi(const char*) {
  auto* game = new_variant_game<B>(9, 9);
  // Every text but the Drunk elephant's.
  movement_t words[std::size(shogi_texts)];
  parse_texts(game, shogi_texts, words, drunk_elephant);
  const uint32_t zw = zone_white, zb = zone_black;
  const piece_def_t pieces[] = {
      {"Pawn", "P,p", "P", text_bit(pawn), 0, pf_drop_no_mate | pf_drop_one_file, "+", zw, zb, 24},
      {"Lance", "L,l", "L", text_bit(lance), 0, 0, "+", zw, zb, 67},
      {"Knight", "N,n", "N", text_bit(knight), 0, 0, "+", zw, zb, 75},
      {"Silver general", "S,s", "S", text_bit(silver), 0, 0, "+", zw, zb, 112},
      {"Bishop", "B,b", "B", text_bit(diagonal), 0, 0, "+", zw, zb, 172},
      {"Rook", "R,r", "R", text_bit(orthogonal), 0, 0, "+", zw, zb, 195},
      plain_piece("Gold general", "G,g", "G", text_bit(gold), 135),
      {"King", "K,k", "K", text_bit(king), 0, pf_royal, "", 0, 0, 0},
      plain_piece("Promoted pawn", "+P,+p", "+P", text_bit(gold), 159),
      plain_piece("Promoted lance", "+L,+l", "+L", text_bit(gold), 144),
      plain_piece("Promoted knight", "+N,+n", "+N", text_bit(gold), 150),
      plain_piece("Promoted silver", "+S,+s", "+S", text_bit(gold), 147),
      plain_piece("Dragon horse", "+B,+b", "+B", text_bit(wazir) | text_bit(diagonal), 247),
      plain_piece("Dragon king", "+R,+r", "+R", text_bit(ferz) | text_bit(orthogonal), 285),
  };
  add_pieces(game, words, pieces);
  set_variant_texts(game, "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL [-] w 0 1",
                    nullptr, "shogi");
  game->set_rule_flags(rf_allow_drop);
  game->set_rule_flags(rf_keep_capture);
  set_result(game, result_perpetual, -16500);
  game->repetition_limit = 3;
  finalise_variant(game);
  return game;
}

// Captured pieces leave the game; a bare king loses.
game_t* create_shoshogi(const char*) {
  auto* game = new_variant_game<B>(9, 9);
  movement_t words[std::size(shogi_texts)];
  parse_texts(game, shogi_texts, words);
  const uint32_t zw = zone_white, zb = zone_black;
  const piece_def_t pieces[] = {
      {"Pawn", "P,p", "P", text_bit(pawn), 0, pf_drop_no_mate | pf_drop_one_file, "+", zw, zb, 75},
      {"Lance", "L,l", "L", text_bit(lance), 0, 0, "+", zw, zb, 250},
      {"Knight", "N,n", "N", text_bit(knight), 0, 0, "+", zw, zb, 300},
      {"Silver general", "S,s", "S", text_bit(silver), 0, 0, "+", zw, zb, 400},
      {"Bishop", "B,b", "B", text_bit(diagonal), 0, 0, "+", zw, zb, 650},
      {"Rook", "R,r", "R", text_bit(orthogonal), 0, 0, "+", zw, zb, 750},
      {"Drunk elephant", "E,e", "E", text_bit(drunk_elephant), 0, 0, "+", zw, zb, 550},
      plain_piece("Gold general", "G,g", "G", text_bit(gold), 450),
      {"King", "K,k", "K", text_bit(king), 0, pf_royal, "", 0, 0, 0},
      plain_piece("Promoted pawn", "+P,+p", "+P", text_bit(gold), 450),
      plain_piece("Promoted lance", "+L,+l", "+L", text_bit(gold), 450),
      plain_piece("Promoted knight", "+N,+n", "+N", text_bit(gold), 450),
      plain_piece("Promoted silver", "+S,+s", "+S", text_bit(gold), 450),
      {"Crown prince", "+E,+e", "+E", text_bit(king), 0, pf_royal, "", 0, 0, 700},
      plain_piece("Dragon horse", "+B,+b", "+B", text_bit(wazir) | text_bit(diagonal), 775),
      plain_piece("Dragon king", "+R,+r", "+R", text_bit(ferz) | text_bit(orthogonal), 900),
  };
  add_pieces(game, words, pieces);
  set_variant_texts(game, "lnsgkgsnl/1r2e2b1/ppppppppp/9/9/9/PPPPPPPPP/1B2E2R1/LNSGKGSNL [-] w 0 1",
                    "(PNBRLSE..G.+.++.++Kpnbrlse..g.+.++.++k) 9x9+0_shogi", "shoshogi");
  game->set_rule_flags(rf_bare_rule);
  set_result(game, result_loneking, -16000);
  game->repetition_limit = 3;
  finalise_variant(game);
  return game;
}
