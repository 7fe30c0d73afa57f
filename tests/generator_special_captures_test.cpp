// Special captures: allowed victims, assimilation, iron, no-retaliation and
// endangered pieces, on a 5 x 5 board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator_fixture.h"

namespace {

enum special_type_t { s_king, s_wazir, s_ferz, s_pawn };

using G64 = board_geometry_t<bb64_t>;
const bb64_t all = ~bb64_t(0);

std::unique_ptr<test_game_t<bb64_t>> make_special(rule_flags_t rules = rf_special_capture_rule) {
  auto g = std::make_unique<test_game_t<bb64_t>>(5, 5);
  g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
  g->add("Wazir", "W,w", "W", "leap (1,0)");
  g->add("Ferz", "F,f", "F", "leap (1,1)");
  g->add("Pawn", "P,p", " ", "step N", "step NE, NW", pf_take_ep | pf_no_return);
  g->finish(rules);
  return g;
}

std::string moves_from(test_game_t<bb64_t>& g, const char* square, bb64_t to = all) {
  return describe(g, masked_moves(g, squares_of<bb64_t>({square}), to));
}

TEST(GeneratorSpecialCaptures, AllowedVictims) {
  auto g = make_special();
  g->pieces().allowed_victims[s_wazir] = 1u << s_ferz;
  g->pieces().allowed_victims[s_pawn] = 1u << s_wazir;
  g->fen("4k/5/2f2/1PWp1/K4 w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c2"), "c2-c1, xc3 c2-c3");
  EXPECT_EQ(moves_from(*g, "b2"), "b2-b3");
  // Without the special-capture bit leapers ignore the mask; steppers
  // test it in every build.
  g->board().rule_flags &= ~rf_special_capture_rule;
  EXPECT_EQ(moves_from(*g, "c2"), "c2-c1, xd2 c2-d2, xc3 c2-c3");
  EXPECT_EQ(moves_from(*g, "b2"), "b2-b3");
}

TEST(GeneratorSpecialCaptures, Assimilation) {
  auto g = make_special();
  g->pieces().flags[s_ferz] |= pf_assimilate;
  g->fen("4k/5/2f2/1PW2/1K3 w - - 0 1");
  // A leaper becomes the victim's type; a royal leaper takes plainly; a
  // stepper assimilates.
  EXPECT_EQ(moves_from(*g, "c2", g->board().side[1]), "xc2 xc3 F@c3");
  EXPECT_EQ(moves_from(*g, "b2", g->board().side[1]), "xb2 xc3 F@c3");
  for (move_t m : masked_moves(*g, all, g->board().side[1])) EXPECT_TRUE(move_is_irreversible(m));
  g->fen("4k/5/2f2/2K2/5 w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c2", g->board().side[1]), "xc3 c2-c3");
  // En passant never assimilates.
  g->fen("4k/2f2/5/1P3/K4 w - - 0 1");
  g->board().ep = squares_of<bb64_t>({"c3"});
  g->board().ep_victim = uint8_t(sq("c4"));
  EXPECT_EQ(moves_from(*g, "b2", squares_of<bb64_t>({"c3"})), "xc4 b2-c3");
}

TEST(GeneratorSpecialCaptures, IronAndNoRetaliation) {
  auto g = make_special();
  g->pieces().flags[s_ferz] |= pf_iron;
  g->pieces().flags[s_wazir] |= pf_no_retaliate;
  g->fen("4k/5/2f2/2Ww1/K4 w - - 0 1");
  EXPECT_EQ(moves_from(*g, "c2", g->board().side[1]), "xd2 c2-d2");
  g->board().status |= status_no_retaliate;
  EXPECT_EQ(moves_from(*g, "c2", g->board().side[1]), "");
  // Without the special-capture bit neither flag counts.
  g->board().rule_flags &= ~rf_special_capture_rule;
  EXPECT_EQ(moves_from(*g, "c2", g->board().side[1]), "xd2 c2-d2, xc3 c2-c3");
}

TEST(GeneratorSpecialCaptures, EndangeredPiecesTakeOnlyUndefendedOnes) {
  auto g = make_special(rf_special_capture_rule | rf_allow_drop);
  g->pieces().flags[s_ferz] |= pf_endangered;
  // The black ferz on c3 is defended by the wazir on c4.
  g->fen("4k/2w2/2fW1/1F3/K4[P] w - - 0 1");
  const bb64_t e1 = squares_of<bb64_t>({"e1"});
  EXPECT_EQ(describe(*g, masked_moves(*g, all, g->board().side[1])), "xc3 d3-c3");
  EXPECT_EQ(describe(*g, masked_moves(*g, all, g->board().side[1] | e1)),
            "P@e1 [-P], xc3 d3-c3");
  g->fen("4k/5/2fW1/1F3/K4[P] w - - 0 1");
  // Undefended: the endangered ferz may take it too, and its moves come
  // first; the drop is listed once.
  EXPECT_EQ(describe(*g, masked_moves(*g, all, g->board().side[1] | e1)),
            "P@e1 [-P], xc3 b2-c3, xc3 d3-c3");
}

// A mandatory capture promotion onto an assimilating victim.
TEST(GeneratorSpecialCaptures, PromotionOntoAnAssimilatingVictim) {
  for (rule_flags_t hand : {rule_flags_t(0), rf_allow_drop | rf_keep_capture}) {
    for (uint32_t choices : {1u << s_wazir, 1u << s_wazir | 1u << s_ferz}) {
      SCOPED_TRACE(testing::Message() << "hand " << hand << " choices " << choices);
      auto g = make_special(rf_special_capture_rule | hand);
      g->pieces().flags[s_ferz] |= pf_assimilate;
      g->promotion(s_wazir, 0, G64::rank_mask[4], G64::rank_mask[0], choices);
      g->promotion(s_pawn, 0, G64::rank_mask[4], G64::rank_mask[0], choices);
      g->finish();
      g->fen("2f1k/1PW2/5/5/K4 w - - 0 1");
      const bb64_t to = squares_of<bb64_t>({"c5"});
      const std::string hold = hand ? " [+F]" : "";
      // The leaper: once, by the first rule, whatever its choices, except
      // in the drop-game builds where a rule listing the type does not.
      const bool leaper_offers = !hand || !(choices >> s_ferz & 1);
      EXPECT_EQ(moves_from(*g, "c4", to), leaper_offers ? "xc4 xc5 F@c5" + hold : "");
      // The stepper: unless the rule lists the type.
      EXPECT_EQ(moves_from(*g, "b4", to), choices >> s_ferz & 1 ? "" : "xb4 xc5 F@c5" + hold);
      // Also when the promotion mask leaves the type out.
      EXPECT_EQ(describe(*g, masked_moves(*g, squares_of<bb64_t>({"c4"}), to, 0)),
                leaper_offers ? "xc4 xc5 F@c5" + hold : "");
    }
  }
}

}  // namespace
