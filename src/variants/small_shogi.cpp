// Shogi variants on boards of at most 64 squares: minishogi (5 x 5) and
// Tori Shogi (7 x 7). Both are drop games: a captured piece changes sides
// into the capturer's hand, unpromoted.

#include "variants/setup.h"
#include "variants/variants.h"

using B = bb64_t;

namespace {

const char* const silver_text = "aleap (0,1)|(1,1)|(1,-1)|(-1,-1)|(-1,1)";
const char* const gold_text = "aleap (1,0)|(-1,0)|(0,1)|(0,-1)|(1,1)|(-1,1)";

}  // namespace

// The fourth occurrence of a position loses for white and wins for black.
game_t* create_minishogi(const char*) {
  // Each enumerator is the position of its text in the list below, so the two must keep the same
  // order: silver is 6, and text_bit(silver) is 1 << 6 = 64, which picks words[6]. A text added to
  // one only would give pieces the wrong moves.
  enum { diagonal, orthogonal, king, pawn, ferz, wazir, silver, gold };
  const char* const texts[] = {"slide (A,D)", "slide (H,V)", "leap (1,0)|(1,1)", "step N",
                               "leap (1,1)",  "leap (1,0)",  silver_text,        gold_text};
  auto* game = new_variant_game<B>(5, 5);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  // Promotion happens on the far rank alone: bit 4 (value 16) for white, bit 0 (value 1) for
  // black.
  const uint32_t zw = rank_bit(5), zb = rank_bit(1);
  // Every row has a capture set of 0, so add_piece reuses the move word for captures. The four
  // promoted types come last and have no choices or zones, so they cannot promote again.
  const piece_def_t pieces[] = {
      {"Pawn", "P,p", "P", text_bit(pawn), 0, pf_drop_no_mate | pf_drop_one_file, "+", zw, zb,
       100},
      {"Silver general", "S,s", "S", text_bit(silver), 0, 0, "+", zw, zb, 400},
      {"Bishop", "B,b", "B", text_bit(diagonal), 0, 0, "+", zw, zb, 450},
      {"Rook", "R,r", "R", text_bit(orthogonal), 0, 0, "+", zw, zb, 500},
      plain_piece("Gold general", "G,g", "G", text_bit(gold), 450),
      king_piece(text_bit(king)),
      plain_piece("Promoted pawn", "+P,+p", "+P", text_bit(gold), 550),
      plain_piece("Promoted silver", "+S,+s", "+S", text_bit(gold), 500),
      plain_piece("Dragon horse", "+B,+b", "+B", text_bit(wazir) | text_bit(diagonal), 650),
      plain_piece("Dragon king", "+R,+r", "+R", text_bit(ferz) | text_bit(orthogonal), 700),
  };
  add_pieces(game, words, pieces);
  set_variant_texts(game, "rbsgk/4p/5/P4/KGSBR [-] w 0 1",
                    "(P.BR.S...G.+.++.+Kp.br.s...g.+.++.+k) 5x5+5_shogi", "minishogi");
  game->set_rule_flags(rf_allow_drop | rf_keep_capture);
  // The two sides get opposite values here, which set_result cannot give because it writes one
  // value to both.
  game->rule_result[result_repeat][0] = -16000;
  game->rule_result[result_repeat][1] = 16000;
  game->repetition_limit = 3;
  finalise_variant(game);
  return game;
}

// Birds: a Falcon or Swallow in its zone always promotes, two Swallows may
// share a file, and a move that repeats a position for the third time is
// not allowed.
game_t* create_torishogi(const char*) {
  // These number the movement texts, not the piece types: swallow is 3 here, but the Swallow is
  // row 6 of the piece table. The king text serves both the Phoenix and the Eagle, whose set is 64
  // | 1 = 65.
  enum { king, left_quail, right_quail, swallow, falcon, crane, eagle_step, pheasant, goose };
  const char* const texts[] = {"leap (1,0)|(1,1)",
                               "step 6N,6SE,SW",
                               "step 6N,6SW,SE",
                               "step N",
                               "aleap (-1,-1)|(-1,0)|(-1,1)|(0,1)|(1,1)|(1,0)|(1,-1)",
                               "aleap (-1,-1)|(0,-1)|(-1,1)|(1,1)|(0,1)|(1,-1)",
                               "step 6NE,6NW,6S,2SE,2SW",
                               "aleap (-1,-1)|(1,-1)|(0,2)",
                               "aleap (2,2)|(-2,2)|(0,-2)"};
  auto* game = new_variant_game<B>(7, 7);
  movement_t words[std::size(texts)];
  parse_texts(game, texts, words);
  // The far two ranks: bits 5 and 6 (32 + 64 = 96) for white, bits 0 and 1 (1 + 2 = 3) for black.
  const uint32_t zw = rank_bits(6, 7), zb = rank_bits(1, 2);
  const piece_def_t pieces[] = {
      {"Phoenix", "K,k", "K", text_bit(king), 0, pf_royal, "", 0, 0, 0},
      {"Falcon", "F,f", "F", text_bit(falcon), 0, 0, "+", zw, zb, 300},
      plain_piece("Crane", "C,c", "C", text_bit(crane), 240),
      plain_piece("Left quail", "L,l", "L", text_bit(left_quail), 210),
      plain_piece("Right quail", "R,r", "R", text_bit(right_quail), 210),
      plain_piece("Pheasant", "P,p", "P", text_bit(pheasant), 120),
      {"Swallow", "S,s", "S", text_bit(swallow), 0, pf_drop_no_mate | pf_drop_one_file, "+", zw,
       zb, 60},
      plain_piece("Goose", "+S,+s", "+S", text_bit(goose), 150),
      plain_piece("Eagle", "+F,+f", "+F", text_bit(eagle_step) | text_bit(king), 450),
  };
  add_pieces(game, words, pieces);
  // The Swallow's row in the table above, counted from 0; inserting or moving a row before it
  // means changing this number too.
  const int swallow_type = 6;
  game->piece_table.file_limit[swallow_type] = 2;
  set_variant_texts(game, "rpckcpl/3f3/sssssss/2s1S2/SSSSSSS/3F3/LPCKCPR [-] w 0 1",
                    "(S.....FLR.C+.....+.PKs.....flr.c+.....+.pk) 7x7+6_shogi", "Tori Shogi");
  game->set_rule_flags(rf_allow_drop | rf_keep_capture);
  // Both sides get the same negative value, unlike minishogi, where the result depends on the
  // colour.
  set_result(game, result_repeat, -16500);
  finalise_variant(game);
  // Comes after finalise_variant, as in build_makruk, and empties the zones for all types, not
  // just Falcon and Swallow.
  clear_optional_zones(game);
  return game;
}
