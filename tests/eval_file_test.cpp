// The evaluation-parameter file: writing and reading back, what each kind
// of line sets, and input that must change nothing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/game_template.h"
#include "game/hash_keys.h"
#include "game_width.h"
#include "search/eval_file.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

// Each test pushes parameter text through a game's own reader or writer by way of a temporary
// file, then looks at the piece table to see what moved. Games come from new_game, and the small
// accessors go through with_width because the table sits in a class that depends on the board
// width. Tests that expect no effect compare values or raw bytes with a snapshot taken before
// reading. The fixture must have drawn the hash keys before the first game is created.
std::unique_ptr<game_t> new_game(const char* variant) {
  std::unique_ptr<game_t> game(create_variant_game(variant));
  EXPECT_NE(game, nullptr) << variant;
  game->start_new_game();
  return game;
}

// The text a game writes.
std::string written(game_t& game) {
  FILE* file = std::tmpfile();
  game.write_eval_file(file);
  // The write position after writing is the length of the text, so it has to be taken before the
  // rewind.
  std::string text(size_t(std::ftell(file)), '\0');
  std::rewind(file);
  EXPECT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
  std::fclose(file);
  return text;
}

// Text goes in by length, not up to a terminator, so zero bytes in the binary cases reach the
// reader too. The rewind puts the reader at the first line.
void read_text(game_t& game, const std::string& text) {
  FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  game.read_eval_file(file);
  std::fclose(file);
}

// Everything a parameter file can set, as raw bytes.
std::vector<char> parameters(game_t& game) {
  return with_width(game, [](auto& g) {
    const auto& p = g.piece_table;
    // Adding one to the address of a member steps over the whole member, so the copy covers every
    // type and both halves of each pair.
    std::vector<char> bytes(reinterpret_cast<const char*>(&p.eval_value),
                            reinterpret_cast<const char*>(&p.eval_value + 1));
    bytes.insert(bytes.end(), reinterpret_cast<const char*>(&p.piece_square),
                 reinterpret_cast<const char*>(&p.piece_square + 1));
    return bytes;
  });
}

score_pair_t value_of(game_t& game, int type) {
  return with_width(game, [type](auto& g) { return g.piece_table.eval_value[type]; });
}
score_pair_t entry_of(game_t& game, int type, int square) {
  return with_width(game, [=](auto& g) { return g.piece_table.piece_square[type][square]; });
}

// The type a file names so.
int type_named(game_t& game, const char* name) {
  // Returns the lowest type whose name matches in full, or -1, which callers must rule out before
  // using it as an index.
  return with_width(game, [name](auto& g) {
    for (int t = 0; t < g.piece_table.count; t++) {
      const char* n = g.get_piece_notation(t);
      // A blank notation cannot name a piece in a file, so such a type goes by its symbol; the
      // pawn is found as "P" this way.
      if (n[0] == ' ' || !n[0]) n = g.get_piece_symbol(t, 0);
      if (std::strcmp(n, name) == 0) return t;
    }
    return -1;
  });
}

std::string chess_section(const char* body) {
  std::string text = "Variant: Chess\n";
  text.append(body);
  return text;
}

class eval_file_test : public ::testing::Test {
 protected:
  void SetUp() override {
    // A function-local static runs its initializer once per process, so later tests keep the same
    // keys.
    static const bool keys_drawn = (init_hash_keys(), true);
    (void)keys_drawn;
  }
  // Built before SetUp and destroyed after the test body, so it outlives the games that are locals
  // of a test.
  small_hash_t hash;
};

TEST_F(eval_file_test, write_read_write_gives_the_same_text) {
  for (const char* variant : {"chess", "shogi", "crazyhouse", "omega"}) {
    auto game = new_game(variant);
    // Distinct values in every entry, extremes included.
    with_width(*game, [](auto& g) {
      auto& p = g.piece_table;
      for (int t = 0; t < p.count; t++) {
        // Type 3 gets 103 and -203, so a swap of halves or of types shows up in the text.
        p.eval_value[t] = {int16_t(100 + t), int16_t(-200 - t)};
        for (int q = 0; q < g.files * g.ranks; q++)
          p.piece_square[t][q] = {int16_t(t * 131 + q - 500), int16_t(q == 0 ? -32768 : 32767 - q)};
      }
    });
    // The second game starts from its defaults, so whatever agrees with the first must have come
    // through the text. The byte comparison also catches a value that the writer leaves out, which
    // equal texts alone would not show.
    const std::string first = written(*game);
    auto fresh = new_game(variant);
    read_text(*fresh, first);
    EXPECT_EQ(written(*fresh), first) << variant;
    EXPECT_EQ(parameters(*fresh), parameters(*game)) << variant;
  }
}

TEST_F(eval_file_test, a_game_without_a_variant_name_reads_back_what_it_wrote) {
  for (const bool empty : {false, true}) {
    auto game = new_game("chess");
    // The name is released with free, so its replacement must come from strdup or be null, not be
    // a literal.
    std::free(game->variant_name);
    game->variant_name = empty ? strdup("") : nullptr;
    // A value unlike the default makes the final comparison fail if the nameless section is
    // skipped on reading.
    with_width(*game, [](auto& g) { g.piece_table.eval_value[0] = {123, 456}; });
    const std::string text = written(*game);
    EXPECT_EQ(text.compare(0, 11, "Variant: \n\n"), 0);
    auto fresh = new_game("chess");
    std::free(fresh->variant_name);
    fresh->variant_name = nullptr;
    read_text(*fresh, text);
    EXPECT_EQ(written(*fresh), text);
  }
}

// New parameters in the middle of a game reach the evaluation at once:
// nothing cached under the old ones answers for them.
TEST_F(eval_file_test, new_parameters_are_not_answered_from_the_cache) {
  auto game = new_game("chess");
  game->setup_from_fen("4k3/8/8/8/8/8/3R4/4K3 w - - 0 1", false);
  const auto score = [&] { return with_width(*game, [](auto& g) { return g.evaluate(0, -16000, 16000); }); };
  // This call also stores the position's score in the cache, which sets up the stale entry that
  // the second call must not return.
  const int before = score();
  read_text(*game, chess_section("Value R 900 900\n"));
  const int after = score();
  // With the cache pointer null the score is computed afresh, giving a reference for the cached
  // path. The pointer is put back so that the game ends up holding its cache again.
  eval_cache_t* cache = game->eval_cache;
  game->eval_cache = nullptr;
  EXPECT_EQ(after, score());
  game->eval_cache = cache;
  // Without this check, a section that was ignored would pass, as both later scores would still
  // equal the old one.
  EXPECT_GT(after, before);
}

TEST_F(eval_file_test, lines_set_what_they_name) {
  auto chess = new_game("chess");
  const int knight = type_named(*chess, "N"), pawn = type_named(*chess, "P");
  ASSERT_GE(knight, 0);
  ASSERT_GE(pawn, 0);
  // A value line sets the pair and leaves the tables.
  auto game = new_game("chess");
  const score_pair_t table_entry = entry_of(*game, knight, 10);
  read_text(*game, chess_section("Value N 300 320\n"));
  EXPECT_EQ(value_of(*game, knight).mg, 300);
  EXPECT_EQ(value_of(*game, knight).eg, 320);
  EXPECT_EQ(entry_of(*game, knight, 10).mg, table_entry.mg);

  // An end-game table of 65 numbers on 8 lines, no closing brace: the
  // 65th is dropped; the middle-game half stays.
  std::string table = chess_section("PST N EG {\n");
  // Numbers run from 1 on the first line to 64 at the end of the eighth, so square q must receive
  // q + 1.
  for (int rank = 0; rank < 8; rank++) {
    for (int f = 0; f < 8; f++) table.append(" ").append(std::to_string(rank * 8 + f + 1));
    table += rank == 7 ? " 999\n" : "\n";
  }
  game = new_game("chess");
  const score_pair_t middle = entry_of(*game, knight, 5);
  read_text(*game, table);
  for (int q = 0; q < 64; q++) EXPECT_EQ(entry_of(*game, knight, q).eg, q + 1);
  EXPECT_EQ(entry_of(*game, knight, 5).mg, middle.mg);

  // One number a line, numbers on the header line after its brace, a
  // pawn named by its symbol.
  game = new_game("chess");
  // The fill position carries over from line to line: 7 and 8 land on squares 0 and 1, and 9
  // continues on square 2.
  read_text(*game, chess_section("PST P MG { 7 8\n9\n}\n"));
  EXPECT_EQ(entry_of(*game, pawn, 0).mg, 7);
  EXPECT_EQ(entry_of(*game, pawn, 1).mg, 8);
  EXPECT_EQ(entry_of(*game, pawn, 2).mg, 9);

  // Numbers out of range are clamped.
  game = new_game("chess");
  // Plain truncation to 16 bits would turn 99999 into -31073 and flip its sign; clamping keeps it
  // at 32767.
  read_text(*game, chess_section("Value N 99999 -99999\nPST N MG {\n 70000 -70000\n"));
  EXPECT_EQ(value_of(*game, knight).mg, 32767);
  EXPECT_EQ(value_of(*game, knight).eg, -32768);
  EXPECT_EQ(entry_of(*game, knight, 0).mg, 32767);
  EXPECT_EQ(entry_of(*game, knight, 1).mg, -32768);
}

TEST_F(eval_file_test, names_are_whole_tokens) {
  auto house = new_game("crazyhouse");
  const int n = type_named(*house, "N"), promoted = type_named(*house, "N~");
  ASSERT_GE(promoted, 0);
  const score_pair_t plain = value_of(*house, n);
  // If names matched by prefix, the lines for "N~" or "NR" would overwrite the plain knight's
  // value. "NR" names no piece here and must be ignored.
  read_text(*house, "Variant: Crazyhouse\nValue N~ 11 12\nValue NR 13 14\n");
  EXPECT_EQ(value_of(*house, promoted).mg, 11);
  EXPECT_EQ(value_of(*house, n).mg, plain.mg);

  // "+R" is a name, not a number: the table starts with the next line.
  auto shogi = new_game("shogi");
  const int dragon = type_named(*shogi, "+R");
  ASSERT_GE(dragon, 0);
  read_text(*shogi, "Variant: shogi\nValue +R 1500 1600\nPST +R EG\n 5 6\n");
  EXPECT_EQ(value_of(*shogi, dragon).mg, 1500);
  EXPECT_EQ(entry_of(*shogi, dragon, 0).eg, 5);
  EXPECT_EQ(entry_of(*shogi, dragon, 1).eg, 6);
}

TEST_F(eval_file_test, sections_apply_to_the_variants_they_name) {
  const struct {
    const char* section;
    bool applies;
  } cases[] = {
      {"Variant: Chess", true},
      {"Variant:   Crazyhouse, Chess", true},  // Two variants.
      {"Variant: Super Chess", false},         // Another name that holds "Chess".
      {"Variant: Chessgi", false},
      {"Variant: chess", false},
      {"Variant:", false},
      {"  Variant: Chess", false},             // Not at the start of the line.
  };
  for (const auto& c : cases) {
    auto game = new_game("chess");
    const int knight = type_named(*game, "N");
    // The knight's middle-game value becomes 1 just when the section applies, so that one number
    // tells the two outcomes apart.
    read_text(*game, std::string(c.section) + "\nValue N 1 2\n");
    EXPECT_EQ(value_of(*game, knight).mg == 1, c.applies) << c.section;
  }
  // A game with a null or empty name matches a blank list only. List entries are compared whole
  // between commas, and a parenthesised part belongs to the name, so "Capablanca chess" does not
  // match "Capablanca chess (Gothic)".
  EXPECT_TRUE(eval_file_names_variant(" ", nullptr));
  EXPECT_TRUE(eval_file_names_variant("", ""));
  EXPECT_FALSE(eval_file_names_variant("Chess", nullptr));
  EXPECT_TRUE(eval_file_names_variant("Capablanca chess (Gothic), Grand chess", "Grand chess"));
  EXPECT_FALSE(eval_file_names_variant("Capablanca chess (Gothic)", "Capablanca chess"));
}

// Input that must leave every parameter as it was.
TEST_F(eval_file_test, bad_input_changes_nothing) {
  std::string binary;
  // The factor 7919 is odd, so each run of 256 steps yields every byte value once, zero and
  // newline included.
  for (int i = 0; i < 5000; i++) binary.push_back(char((i * 7919 + 13) % 256));
  std::string numbers = "Variant: Chess\nPST Z MG {\n";
  for (int i = 0; i < 10000; i++) numbers.append(std::to_string(i)).append(" ");
  // This puts "Variant:" 5,000 characters into its line, where it opens no section, so the value
  // line after it has nothing to apply to.
  const std::string long_prefix(5000, 'x');
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"binary", binary},
      {"binary in another variant", "Variant: Shogi\n" + binary},
      {"unknown piece", "Variant: Chess\nValue Z 1 2\nPST Z MG { 1 2 3 }\nPST Z EG\n1 2\n"},
      {"10,000 numbers for no piece", numbers},
      {"value without its second number", "Variant: Chess\nValue N 300\nValue Q\n"},
      {"no variant line", "Value N 1 2\nPST N MG { 1 2 3 }\n"},
      {"over-long line", long_prefix + "Variant: Chess\nValue N 1 2\n"},
      {"numbers before any table", "Variant: Chess\n1 2 3 4\n{ 5 6 }\n"},
  };
  // A fresh game for each case keeps a change made by one input from hiding in the snapshot of the
  // next.
  for (const auto& [name, text] : cases) {
    auto game = new_game("chess");
    const std::vector<char> before = parameters(*game);
    read_text(*game, text);
    EXPECT_EQ(parameters(*game), before) << name;
  }
}

TEST_F(eval_file_test, huge_tables_and_long_lines_are_read_whole) {
  auto game = new_game("chess");
  const int knight = type_named(*game, "N"), bishop = type_named(*game, "B");
  // Numbers past the 64th must not run on into another type's table; the bishop's first entry
  // stands as a sample.
  const score_pair_t bishop_entry = entry_of(*game, bishop, 0);
  // 10,000 numbers: 64 land, the rest are dropped.
  std::string text = "Variant: Chess\nPST N MG {\n";
  // Number i belongs on square i, and the whole run is a single line of 48,890 characters.
  for (int i = 0; i < 10000; i++) text.append(std::to_string(i)).append(" ");
  read_text(*game, text + "\n}\n");
  for (int q = 0; q < 64; q++) EXPECT_EQ(entry_of(*game, knight, q).mg, q);
  EXPECT_EQ(entry_of(*game, bishop, 0).mg, bishop_entry.mg);

  // One line of 64 numbers spread over far more than 4,095 characters: no
  // number is cut in two.
  text = "Variant: Chess\nPST N EG {";
  // Each number takes 101 characters with its padding, so the 64 of them make 6,464 on one line.
  for (int q = 0; q < 64; q++) text += std::string(97, ' ') + std::to_string(1000 + q);
  read_text(*game, text + "\n");
  for (int q = 0; q < 64; q++) EXPECT_EQ(entry_of(*game, knight, q).eg, 1000 + q);
}

TEST_F(eval_file_test, print_pst_shows_both_halves_and_the_square_tables) {
  auto game = new_game("chess");
  ::testing::internal::CaptureStdout();
  game->print_pst();
  const std::string text = ::testing::internal::GetCapturedStdout();
  // The search includes the line break and the rank label, so a heading passes only if rank 8
  // comes directly below it.
  EXPECT_NE(text.find("Knight:\n 8 "), std::string::npos);
  EXPECT_NE(text.find("Centre:\n 8  "), std::string::npos);
  EXPECT_NE(text.find("Advance:\n 8     7    7"), std::string::npos);
  // Rank 1 has to be the last row, with the file letters right under it.
  EXPECT_NE(text.find("\n 1     0    0    0    0    0    0    0    0\n"
                      "       a    b    c    d    e    f    g    h\n"),
            std::string::npos);
}

}  // namespace
