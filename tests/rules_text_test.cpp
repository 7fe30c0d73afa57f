// The rules text and the wiki rules: shared sentences, where the move
// diagrams put a piece, diagrams on a display grid, and texts of any
// length.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "captured_stdout.h"
#include "describe/rule_sentences.h"
#include "describe/rules_text.h"
#include "describe/wiki_rules.h"
#include "game_width.h"
#include "small_hash.h"
#include "variant_fixture.h"
#include "variants/variant_table.h"

namespace {

// Both rules for words show here: a count of 1 gives no suffix while 0 is plural like 2 and 3, and
// names ending in s or z take "es". The article has two forms, one going by the first letter of a
// text and one by how a number is read aloud, so 8 (eight) gives "an" and 10 (ten) gives "a".
TEST(RulesTextTest, SharedSentences) {
  EXPECT_STREQ(plural_suffix("Pawn", 2), "s");
  EXPECT_STREQ(plural_suffix("Cross", 0), "es");
  EXPECT_STREQ(plural_suffix("Fez", 3), "es");
  EXPECT_STREQ(plural_suffix("Cross", 1), "");
  EXPECT_EQ(join_names({}), "");
  EXPECT_EQ(join_names({"a1"}), "a1");
  EXPECT_EQ(join_names({"a1", "b1"}), "a1 or b1");
  EXPECT_EQ(join_names({"a1", "b1", "c1"}), "a1, b1 or c1");
  EXPECT_STREQ(indefinite_article("asymmetric leaper"), "an");
  EXPECT_STREQ(indefinite_article("slider"), "a");
  EXPECT_STREQ(indefinite_article(8), "an");
  EXPECT_STREQ(indefinite_article(10), "a");

  // The board exists only to parse movement words. Joining two words with | gives one word holding
  // both, and the two rows that join different kinds of move expect "compound".
  test_variant_t<bb64_t> v(8, 8);
  const struct {
    movement_t word;
    const char* kind;
  } classes[] = {
      {v.parse("slide (H,V)"), "slider"},
      {v.parse("hop (H,V)"), "hopper (it must leap over enemy pieces)"},
      {v.parse("step N"), "stepper"},
      {v.parse("ride (1,2)"), "rider"},
      {v.parse("slide (D,A)") | v.parse("leap (1,0)"), "compound"},
      {v.parse("slide (H,V)") | v.parse("step N"), "compound"},
      {v.parse("leap (1,2)"), "leaper"},
      {v.parse("aleap (1,1)"), "asymmetric leaper"},
      {v.parse("leap (1,0)+(1,1)"), "double leaper"},
      {v.parse("leap ((0,1)+(1,1))&(1,2)"), "lame leaper"},
  };
  // Each failure prints the expected kind, which tells the rows of the table apart.
  for (const auto& c : classes) EXPECT_STREQ(movement_class(c.word), c.kind) << c.kind;
}

// The lines of a text that begin with the prefix.
std::string lines_starting(const std::string& text, const std::string& prefix) {
  // getline strips the line ends, so each match gets its "\n" back and an expected string must end
  // in one, even for the last line. rfind from position 0 can match only at the start of a line.
  std::istringstream in(text);
  std::string found;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) found += line + "\n";
  return found;
}

size_t count_of(const std::string& text, char c) {
  size_t n = 0;
  // The comparison adds 0 or 1.
  for (char x : text) n += x == c;
  return n;
}

// A pawn-like piece with a special move in a zone, and kings, on 8 x 8
// with squares cut out.
struct zone_variant_t {
  test_variant_t<bb64_t> v;
  int pawn;
  zone_variant_t(const std::vector<std::string>& removed, bb64_t zone) : v(8, 8, removed) {
    v.add("K,k", king_steps, nullptr, pf_royal);
    pawn = v.add("P,p", "step N", "step NE,NW");
    // The special move names its piece by symbol, so this follows the add of "P". A zone of 0
    // leaves no square on which the double step applies.
    v.pieces().set_special_move("P", zone, v.parse("step 2N"));
    // Only the kings stand on the board. A P in a diagram is therefore drawn for the piece type
    // and was not read from the position.
    v.fen("k7/8/8/8/8/8/8/K7 w - - 0 1");
    v.finalise();
    v.game->setup_from_fen("k7/8/8/8/8/8/8/K7 w - - 0 1", false);
  }
  std::string diagram() {
    return captured_stdout([&] { print_piece_diagram(*v.game, pawn, 0); });
  }
};

TEST(RulesTextTest, SecondPieceOfASpecialMove) {
  // On file files / 4 of the zone: c2.
  const bb64_t rank_2 = 0xff00;
  // The zone is bits 8 to 15, the second rank. With 8 files, 8 / 4 = 2, which counted from 0 is
  // the c-file.
  zone_variant_t in_zone({}, rank_2);
  std::string text = in_zone.diagram();
  EXPECT_EQ(count_of(text, 'P'), 2u) << text;
  EXPECT_EQ(lines_starting(text, " 2"), " 2+ . P . + . + . \n") << text;
  EXPECT_NE(wiki_move_diagram(*in_zone.v.game, in_zone.pawn, 0).find("/2P5/"), std::string::npos);

  // An empty zone, and one that is only the centre square, add none.
  zone_variant_t empty({}, 0);
  EXPECT_EQ(count_of(empty.diagram(), 'P'), 1u);
  zone_variant_t centre({}, square_set<bb64_t>(named_square("e5", 8)));
  // Here the piece drawn in the centre already stands in the zone, so its own double step, e5 to
  // e7, shows on rank 7 and no second P is needed.
  text = centre.diagram();
  EXPECT_EQ(count_of(text, 'P'), 1u) << text;
  EXPECT_NE(lines_starting(text, " 7").find("++"), std::string::npos) << text;
}

TEST(RulesTextTest, CutOutCentreMovesToTheNearestSquare) {
  zone_variant_t holed({"e5"}, 0);
  const std::string text = holed.diagram();
  // e4 is the lowest of the four squares next to e5.
  EXPECT_EQ(lines_starting(text, " 4"), " 4+ . + . P . + . \n") << text;
  // From e4 the pawn captures on d5 and f5, each marked with a star. Its quiet step would land on
  // the missing e5.
  EXPECT_EQ(lines_starting(text, " 5"), " 5. + . +*+ +*. + \n") << text;
  // In the wiki form "*" is a square that does not exist and "#" one reached only by capture.
  // Digits count plain squares, so 3#*#2 covers 3 + 1 + 1 + 1 + 2 = 8 files.
  EXPECT_EQ(wiki_move_diagram(*holed.v.game, holed.pawn, 0), "8/8/8/3#*#2/4P3/8/8/8");
}

std::unique_ptr<game_t> new_game(const char* name) {
  // Declared before the game, so that it is in force while the game is created and started, and
  // gone on return.
  small_hash_t small;
  std::unique_ptr<game_t> game(create_variant_game(name));
  // An unknown name gives a null pointer, which is passed on to the caller.
  if (game) game->start_new_game();
  return game;
}

// Callers pass generic lambdas (auto&), since the type of the game they receive depends on its
// board width.
template <typename F>
auto on_game(game_t& game, F&& f) {
  return with_width(game, std::forward<F>(f));
}

TEST(WikiRulesTest, DiagramsOnTheDisplayGrid) {
  // Omega chess: a 12 x 12 grid around the 10 x 10 board and its corners.
  auto omega = new_game("omega");
  ASSERT_TRUE(omega);
  on_game(*omega, [](auto& g) {
    const int knight = g.piece_table.find_by_symbol("N");
    // Every row adds up to 12 columns: "*4.1.3*" is 1 + 4 + 1 + 1 + 1 + 3 + 1. The single squares
    // at the ends of the first and last rows are the corners, and the stars between them are off
    // the board.
    EXPECT_EQ(wiki_move_diagram(g, knight, 0),
              "1**********1/*10*/*10*/*4.1.3*/*3.3.2*/*5N4*/*3.3.2*/*4.1.3*/*10*/*10*/*10*/"
              "1**********1");
    // White must promote on the last rank, black on the first.
    const int pawn = g.piece_table.find_by_symbol("P");
    // In this diagram "," marks White's promotion squares and "." Black's, corners included.
    EXPECT_EQ(wiki_zone_diagram(g, pawn),
              ",**********,/*,,,,,,,,,,*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*..........*/"
              ".**********.");
  });
  // Two-character symbols stay whole; a cannon's capture-only targets are
  // "#".
  auto shogi = new_game("shogi");
  on_game(*shogi, [](auto& g) {
    const int tokin = g.piece_table.find_by_symbol("+P");
    // "+P" fills one square: 3 + 1 + 1 + 1 + 3 = 9 files.
    EXPECT_EQ(wiki_move_diagram(g, tokin, 0), "9/9/9/3...3/3.+P.3/4.4/9/9/9");
  });
  auto xiangqi = new_game("xiangqi");
  on_game(*xiangqi, [](auto& g) {
    const int cannon = g.piece_table.find_by_symbol("C");
    EXPECT_EQ(wiki_move_diagram(g, cannon, 0), "4.4/4.4/4.4/4.4/....C..../4.4/4.4/4.4/4.4/4.4");
  });
}

TEST(WikiRulesTest, PageSections) {
  auto chess = new_game("chess");
  std::string page = captured_stdout([&] { chess->print_wiki_rules(); });
  EXPECT_NE(page.find("Chess is played on an 8x8 board.<br>\nWhite moves first.<br>\n"
                      "White and black begin the game with 2 Knights (N)<br>\n"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("==Promotion==\nPromotions are allowed when a piece moves into or out of "
                      "the promotion zone.<br>\n<table"),
            std::string::npos);
  EXPECT_NE(page.find("The Pawn can promote to a [[Knight]], [[Bishop]], [[Rook]] or [[Queen]].<br>"),
            std::string::npos);
  // The category line is 18 characters with its newline, so this checks that it ends the page.
  EXPECT_EQ(page.substr(page.size() - 18), "[[Category: 8x8]]\n") << page;

  // Pieces in place promote later too; no promotion section without
  // promotions.
  auto sittuyin = new_game("sittuyin");
  page = captured_stdout([&] { sittuyin->print_wiki_rules(); });
  EXPECT_NE(page.find("moves into the promotion zone.<br>\nPieces inside the promotion zone can also "
                      "be promoted later. This counts as a move.<br>\n"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("Pieces in-hand must immediately be dropped on an empty square."),
            std::string::npos);
  // The general starts in the hand, so the count on the board is 0, which takes the plural, and
  // Ferz ends in z: "Ferzes".
  EXPECT_NE(page.find("White and black begin the game with 0 Ferzes (F) and 1 held in-hand<br>\n"),
            std::string::npos);
  EXPECT_NE(page.find("[[Category: Games with drops]]\n"), std::string::npos);
  auto xiangqi = new_game("xiangqi");
  page = captured_stdout([&] { xiangqi->print_wiki_rules(); });
  EXPECT_EQ(page.find("==Promotion=="), std::string::npos);
  EXPECT_NE(page.find("The King may not leave the Palace.<br>\n"
                      "The Kings may not face eachother along an open file.<br>\n"),
            std::string::npos);
}

// A 16-file board with a very long variant name and piece name: every text
// holds them whole.
TEST(WikiRulesTest, TextsOfAnyLength) {
  // 16 x 8 is 128 squares, more than a 64-bit board can hold.
  test_variant_t<bb128_t> v(16, 8);
  const std::string long_name(3000, 'x');
  const std::string piece_name = "Very" + std::string(500, 'y') + "s";
  v.add("K,k", king_steps, nullptr, pf_royal);
  const int piece = v.add("Q,q", "slide (H,V,D,A)");
  // The old name is released with free and the new one comes from strdup, so the replacement can
  // be released the same way.
  std::free(v.pieces().names[piece]);
  v.pieces().names[piece] = strdup(piece_name.c_str());
  v.fen("k14q/16/16/16/16/16/16/K14Q w - - 0 1");
  v.finalise();
  std::free(v.game->variant_name);
  v.game->variant_name = strdup(long_name.c_str());
  v.game->start_new_game();
  const std::string rules = captured_stdout([&] { v.game->print_rules(); });
  EXPECT_NE(rules.find("Rules of " + long_name + "\n"), std::string::npos);
  // The piece name ends in s, but each side has one, so no suffix comes between the name and the
  // line end.
  EXPECT_NE(rules.find("White and black begin the game with 1 " + piece_name + "\n"),
            std::string::npos);
  const std::string wiki = captured_stdout([&] { v.game->print_wiki_rules(); });
  EXPECT_NE(wiki.find("The opening position for " + long_name + ".</div>"), std::string::npos);
  // The queen is drawn on file 16 / 2 = 8 counted from 0, with 8 reachable squares to its left and
  // 7 to its right.
  EXPECT_NE(wiki.find("/........Q......./"), std::string::npos) << wiki;
  const std::string list = captured_stdout([&] { v.game->print_pieces(false); });
  EXPECT_NE(list.find("   " + piece_name + " (Q): Q\n"), std::string::npos);
}

}  // namespace
