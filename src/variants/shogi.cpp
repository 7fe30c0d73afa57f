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

// A type that may promote, to the type of its symbol with a "+".
constexpr piece_def_t promoting_piece(const char* name, const char* symbols, const char* notation,
                                      uint32_t move, int value, piece_flags_t flags = 0) {
  return {name, symbols, notation, move, 0, flags, "+", zone_white, zone_black, value};
}

// Pawn, Lance, Knight, Silver general, Bishop and Rook, with their values.
constexpr std::array<piece_def_t, 6> promoting_pieces(const int (&value)[6]) {
  return {{
      promoting_piece("Pawn", "P,p", "P", text_bit(pawn), value[0],
                      pf_drop_no_mate | pf_drop_one_file),
      promoting_piece("Lance", "L,l", "L", text_bit(lance), value[1]),
      promoting_piece("Knight", "N,n", "N", text_bit(knight), value[2]),
      promoting_piece("Silver general", "S,s", "S", text_bit(silver), value[3]),
      promoting_piece("Bishop", "B,b", "B", text_bit(diagonal), value[4]),
      promoting_piece("Rook", "R,r", "R", text_bit(orthogonal), value[5]),
  }};
}

// The Gold general and the King.
constexpr std::array<piece_def_t, 2> gold_and_king(int gold_value) {
  return {{
      plain_piece("Gold general", "G,g", "G", text_bit(gold), gold_value),
      king_piece(text_bit(king)),
  }};
}

// Pawn, Lance, Knight and Silver general promoted: all move as the Gold.
constexpr std::array<piece_def_t, 4> promoted_golds(const int (&value)[4]) {
  return {{
      plain_piece("Promoted pawn", "+P,+p", "+P", text_bit(gold), value[0]),
      plain_piece("Promoted lance", "+L,+l", "+L", text_bit(gold), value[1]),
      plain_piece("Promoted knight", "+N,+n", "+N", text_bit(gold), value[2]),
      plain_piece("Promoted silver", "+S,+s", "+S", text_bit(gold), value[3]),
  }};
}

// The promoted Bishop and Rook.
constexpr std::array<piece_def_t, 2> dragons(int horse_value, int king_value) {
  return {{
      plain_piece("Dragon horse", "+B,+b", "+B", text_bit(wazir) | text_bit(diagonal), horse_value),
      plain_piece("Dragon king", "+R,+r", "+R", text_bit(ferz) | text_bit(orthogonal), king_value),
  }};
}

}  // namespace

// A perpetual check is illegal; the fourth occurrence of a position draws.
game_t* create_shogi(const char*) {
  auto* game = new_variant_game<B>(9, 9);
  // Every text but the Drunk elephant's.
  movement_t words[std::size(shogi_texts)];
  parse_texts(game, shogi_texts, words, drunk_elephant);
  add_pieces(game, words, promoting_pieces({24, 67, 75, 112, 172, 195}), gold_and_king(135),
             promoted_golds({159, 144, 150, 147}), dragons(247, 285));
  set_variant_texts(game, "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL [-] w 0 1",
                    nullptr, "shogi");
  game->set_rule_flags(rf_allow_drop | rf_keep_capture);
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
  add_pieces(game, words, promoting_pieces({75, 250, 300, 400, 650, 750}),
             promoting_piece("Drunk elephant", "E,e", "E", text_bit(drunk_elephant), 550),
             gold_and_king(450), promoted_golds({450, 450, 450, 450}),
             piece_def_t{"Crown prince", "+E,+e", "+E", text_bit(king), 0, pf_royal, "", 0, 0, 700},
             dragons(775, 900));
  set_variant_texts(game, "lnsgkgsnl/1r2e2b1/ppppppppp/9/9/9/PPPPPPPPP/1B2E2R1/LNSGKGSNL [-] w 0 1",
                    "(PNBRLSE..G.+.++.++Kpnbrlse..g.+.++.++k) 9x9+0_shogi", "shoshogi");
  game->set_rule_flags(rf_bare_rule);
  set_result(game, result_loneking, -16000);
  game->repetition_limit = 3;
  finalise_variant(game);
  return game;
}
