// The descriptions of every variant: built in, "test" and those of the
// example variants file. Each prints without error and leaves the game
// exactly as it was. The rules texts of chess, xiangqi and shogi are kept
// as reviewed files under tests/data.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "captured_stdout.h"
#include "game/game_template.h"
#include "game_width.h"
#include "small_hash.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

namespace {

// Used both to collect the titles and to load each variant, so the two steps read the same file.
const std::string example_file = std::string(KORVAT_SOURCE_DIR) + "/data/variants.txt";

// Every variant by the way it is created.
struct variant_source_t {
  std::string label;
  // Returns a raw pointer that the caller must own; the test below puts it in a unique_ptr.
  std::function<game_t*()> create;
};

std::vector<variant_source_t> every_variant() {
  std::vector<variant_source_t> sources;
  for (const variant_entry_t& entry : variant_table)
    sources.push_back({entry.name, [&entry] { return entry.create(entry.name); }});
  // "test" is added by hand and accounts for the 1 in the expected number of sources.
  sources.push_back({"test", [] { return create_variant_game("test"); }});
  std::ifstream in(example_file);
  for (std::string line; std::getline(in, line);) {
    // Only a line that begins with the prefix names a variant. The prefix is 9 characters long, so
    // "Variant: Foo" gives the title "Foo". The lambda copies that title because the string is
    // gone after this pass.
    if (line.rfind("Variant: ", 0) != 0) continue;
    const std::string title = line.substr(9);
    sources.push_back(
        {title, [title] { return load_user_variant(example_file.c_str(), title.c_str()); }});
  }
  return sources;
}

// Everything of a game that a description must not change.
struct game_state_t {
  std::string fen;
  int64_t moves_played;
  int ply_offset;
  std::vector<move_t> history;
  uint64_t key, board_key;
  std::vector<uint8_t> repetition, board_repetition;

  explicit game_state_t(game_t& game) {
    fen = game.make_fen_string(nullptr);
    moves_played = game.moves_played;
    ply_offset = game.ply_offset;
    // Only the first moves_played entries are copied, the moves actually made.
    history.assign(game.move_history, game.move_history + game.moves_played);
    // The keys sit in the board of the width-specific game type, which with_width hands to the
    // lambda.
    with_width(game, [&](auto& g) {
      key = g.board.key;
      board_key = g.board.board_key;
    });
    repetition.assign(game.repetition_count, game.repetition_count + repetition_table_size);
    board_repetition.assign(game.board_repetition_count,
                            game.board_repetition_count + repetition_table_size);
  }
  // The defaulted comparison covers every field, so one added to the struct is checked without
  // further code, provided the constructor fills it.
  bool operator==(const game_state_t&) const = default;
};

// A few moves into the game, so that the position is not the start.
void play_some_moves(game_t& game) {
  movelist_t list;
  movelist_init(list);
  for (int ply = 0; ply < 4; ply++) {
    const int count = game.generate_legal_moves(&list);
    // A game that ends early leaves the loop by break, so the list is still released below.
    if (count == 0) break;
    // The middle move makes the choice repeatable: with 20 legal moves it is index 10. As count is
    // at least 1 here, the index stays in range.
    game.make_move(list.moves[count / 2]);
  }
  movelist_release(list);
}

// Counts lines that begin with the text, not occurrences: a second match within a line adds
// nothing.
int count_lines(const std::string& text, const std::string& start) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0;
  return n;
}

TEST(DescriptionsTest, EveryVariantIsDescribedAndLeftAsItWas) {
  // Declared before the games, so it is destroyed after the last of them.
  small_hash_t small;
  const auto sources = every_variant();
  // One source is "test" and 8 come from the example file. Adding a variant to that file means
  // raising the 8; a file that cannot be opened also fails here.
  ASSERT_EQ(sources.size(), size_t(variant_count + 1 + 8));
  for (const variant_source_t& source : sources) {
    SCOPED_TRACE(source.label);
    std::unique_ptr<game_t> game(source.create());
    ASSERT_TRUE(game);
    game->start_new_game();
    play_some_moves(*game);
    // Taken after the moves, so a printer that went back to the starting position would be
    // noticed.
    const game_state_t before(*game);
    const int types = with_width(*game, [](auto& g) { return g.piece_table.count; });

    const std::string rules = captured_stdout([&] { game->print_rules(); });
    EXPECT_EQ(rules.rfind("Rules of ", 0), 0u);
    EXPECT_EQ(count_lines(rules, "Betza description: "), types);
    EXPECT_TRUE(game_state_t(*game) == before) << "rules";

    const std::string wiki = captured_stdout([&] { game->print_wiki_rules(); });
    EXPECT_EQ(wiki.rfind("{{AutomaticRules}}\n", 0), 0u);
    // One diagram line is expected for each piece type and one more for each line that opens a
    // table row.
    EXPECT_EQ(count_lines(wiki, "<td><fen>"), types + count_lines(wiki, "<tr><td>"));
    EXPECT_NE(wiki.find("[[Category: "), std::string::npos);
    EXPECT_TRUE(game_state_t(*game) == before) << "wikirules";

    const std::string pieces = captured_stdout([&] { game->print_pieces(true); });
    EXPECT_EQ(count_lines(pieces, "piece "), types);
    EXPECT_EQ(pieces.find(" ?"), std::string::npos) << pieces;
    const std::string list = captured_stdout([&] { game->print_pieces(false); });
    // Any line indented by three spaces counts, so an extra indented line in the short list would
    // fail this.
    EXPECT_EQ(count_lines(list, "   "), types);
    EXPECT_TRUE(game_state_t(*game) == before) << "pieces";

    const std::string info = captured_stdout([&] { game->print_piece_info(); });
    EXPECT_EQ(count_lines(info, "   Value "), types);
    EXPECT_TRUE(game_state_t(*game) == before) << "pieceinfo";
  }
}

// A file that cannot be opened gives an empty string, which the caller has to tell apart from real
// text.
std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The reviewed rules texts of three variants, from a new game.
TEST(DescriptionsTest, RulesTextsMatchTheReviewedFiles) {
  small_hash_t small;
  for (const char* name : {"chess", "xiangqi", "shogi"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<game_t> game(create_variant_game(name));
    ASSERT_TRUE(game);
    game->start_new_game();
    const std::string expected =
        read_file(std::string(KORVAT_SOURCE_DIR) + "/tests/data/rules_" + name + ".txt");
    // Reports an absent or empty file by itself, before the exact comparison of the whole text.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(captured_stdout([&] { game->print_rules(); }), expected);
  }
}

}  // namespace
