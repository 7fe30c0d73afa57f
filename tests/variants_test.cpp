// The built-in variants by name: the factory, the alias chain, the board of
// each set-up, its start position and its move counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_template.h"
#include "game/squares.h"
#include "movegen/check.h"
#include "movegen/generator_entry.h"
#include "variants/variant_table.h"
#include "variants/variants.h"

namespace {

// Every test keeps the transposition table of a new game small.
struct small_hash_t {
  uint64_t saved = default_hash_size;
  small_hash_t() { default_hash_size = 1024; }
  ~small_hash_t() { default_hash_size = saved; }
};

// Moves of the side to move that do not leave its royal pieces attacked.
template <bitboard_width B>
uint64_t perft(game_template_t<B>* game, int depth) {
  movelist_t list;
  movelist_init(list);
  const int side = game->board.side_to_move;
  generate_player_moves(game->movegen, list, game->board, side, false, uint32_t(-1));
  uint64_t nodes = 0;
  for (int i = 0; i < list.count; i++) {
    game->make_move(list.moves[i]);
    if (!player_in_check(game->movegen, game->board, side))
      nodes += depth > 1 ? perft(game, depth - 1) : 1;
    game->unmake_move();
  }
  movelist_release(list);
  return nodes;
}

bool is_wide(game_t* game) { return dynamic_cast<game_template_t<bb128_t>*>(game) != nullptr; }

uint64_t perft(game_t* game, int depth) {
  if (is_wide(game)) return perft(static_cast<game_template_t<bb128_t>*>(game), depth);
  return perft(static_cast<game_template_t<bb64_t>*>(game), depth);
}

// A variant name with the board its game is built on and the move counts
// of its start position at depths 1 to 3. Counts marked "fsf" agree with
// Fairy-Stockfish 11.1 (micro as its gardner from this start position;
// super and test have the chess start position); the others, of variants
// that engine does not know, were counted here.
struct variant_case_t {
  const char* name;
  int files;
  int ranks;
  bool wide;
  uint64_t perft[3];
};

const variant_case_t variant_cases[] = {
    {"chess", 8, 8, false, {20, 400, 8902}},           // fsf
    {"seirawan", 8, 8, false, {28, 784, 24830}},       // fsf
    {"shatar", 8, 8, false, {20, 400, 8426}},          // fsf
    {"makruk", 8, 8, false, {23, 529, 12012}},         // fsf
    {"shatranj", 8, 8, false, {16, 256, 4176}},        // fsf
    {"sittuyin", 8, 8, false, {88, 7744, 580096}},     // fsf
    {"crazyhouse", 8, 8, false, {20, 400, 8902}},      // fsf
    {"chessgi", 8, 8, false, {20, 400, 8902}},         // fsf
    {"asean", 8, 8, false, {23, 529, 12012}},          // fsf
    {"ai-wok", 8, 8, false, {26, 676, 18102}},         // fsf
    {"super", 8, 8, false, {20, 400, 8902}},           // chess position
    {"spartan", 8, 8, false, {20, 640, 14244}},
    {"pocketknight", 8, 8, false, {52, 2565, 88617}},  // fsf
    {"kingofthehill", 8, 8, false, {20, 400, 8902}},   // fsf
    {"knightmate", 8, 8, false, {18, 324, 6765}},      // fsf
    {"berolina", 8, 8, false, {30, 900, 28328}},
    {"losalamos", 6, 6, false, {10, 100, 1212}},       // fsf
    {"micro", 5, 5, false, {7, 53, 506}},              // fsf gardner
    {"capablanca", 10, 8, true, {28, 784, 25228}},     // fsf
    {"gothic", 10, 8, true, {28, 784, 25283}},         // fsf
    {"embassy", 10, 8, true, {28, 784, 25281}},        // fsf
    {"greatshatranj", 10, 8, true, {30, 900, 29010}},
    {"courier", 12, 8, true, {26, 678, 18406}},        // fsf
    {"grand", 10, 10, true, {65, 4225, 259514}},       // fsf
    {"opulent", 10, 10, true, {50, 2500, 133829}},
    {"omega", 12, 10, true, {40, 1600, 67202}},
    {"minishogi", 5, 5, false, {14, 181, 2512}},       // fsf
    {"shoshogi", 9, 9, true, {26, 676, 17368}},
    {"shogi", 9, 9, true, {30, 900, 25470}},           // fsf
    {"torishogi", 7, 7, false, {17, 288, 5430}},
    {"xiangqi", 9, 10, true, {44, 1920, 79666}},       // fsf
    {"test", 8, 8, false, {20, 400, 8902}},            // chess position
};

// The placement field of a FEN (up to the first blank or holdings bracket).
std::string placement(const char* fen) {
  std::string text(fen);
  return text.substr(0, text.find_first_of(" ["));
}

class variant_test : public ::testing::TestWithParam<variant_case_t> {
 protected:
  small_hash_t hash;
};

TEST_P(variant_test, builds_its_board_and_start_position) {
  const variant_case_t& c = GetParam();
  game_t* game = create_variant_game(c.name);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->files, c.files);
  EXPECT_EQ(game->ranks, c.ranks);
  EXPECT_EQ(is_wide(game), c.wide);
  ASSERT_NE(game->start_fen, nullptr);
  ASSERT_NE(game->variant_name, nullptr);

  game->start_new_game();
  char written[4096], rewritten[4096];
  game->make_fen_string(written);
  EXPECT_EQ(placement(written), placement(game->start_fen));
  game->setup_from_fen(written, false);
  game->make_fen_string(rewritten);
  EXPECT_STREQ(rewritten, written);
  delete game;
}

TEST_P(variant_test, start_position_move_counts) {
  const variant_case_t& c = GetParam();
  game_t* game = create_variant_game(c.name);
  ASSERT_NE(game, nullptr);
  game->start_new_game();
  for (int depth = 1; depth <= 3; depth++)
    EXPECT_EQ(perft(game, depth), c.perft[depth - 1]) << c.name << " depth " << depth;
  delete game;
}

INSTANTIATE_TEST_SUITE_P(builtins, variant_test, ::testing::ValuesIn(variant_cases),
                         [](const ::testing::TestParamInfo<variant_case_t>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(variant_table, lists_every_builtin_once_and_each_creates_its_board) {
  small_hash_t hash;
  for (int i = 0; i < variant_count; i++) {
    const variant_entry_t& entry = variant_table[i];
    for (int j = 0; j < i; j++) EXPECT_STRNE(entry.name, variant_table[j].name);
    game_t* game = entry.create(entry.name);
    ASSERT_NE(game, nullptr) << entry.name;
    // Omega announces its 12 x 12 display; the game is built on 12 x 10.
    if (std::strcmp(entry.name, "omega") == 0) {
      EXPECT_EQ(game->virtual_files, entry.files);
      EXPECT_EQ(game->virtual_ranks, entry.ranks);
    } else {
      EXPECT_EQ(game->files, entry.files) << entry.name;
      EXPECT_EQ(game->ranks, entry.ranks) << entry.name;
    }
    EXPECT_EQ(is_wide(game), entry.files * entry.ranks > 64) << entry.name;
    delete game;
  }
}

// An alias and the built-in its game is a copy of.
struct alias_case_t {
  const char* alias;
  const char* builtin;
};

const alias_case_t alias_cases[] = {
    {"normal", "chess"},           {"chess960", "chess"},      {"fischerandom", "chess"},
    {"fischerrandom", "chess"},    {"nocastle", "chess"},      {"wildcastle", "chess"},
    {"great", "greatshatranj"},    {"caparandom", "capablanca"}, {"minisho", "minishogi"},
    {"5x5+5_shogi", "minishogi"},  {"tori", "torishogi"},      {"7x7+6_shogi", "torishogi"},
    {"sho", "shoshogi"},           {"9x9+0_shogi", "shoshogi"},
    {"king-of-the-hill", "kingofthehill"}, {"fairy", "chess"},
};

TEST(variant_factory, aliases_create_the_game_they_name) {
  small_hash_t hash;
  for (const alias_case_t& c : alias_cases) {
    game_t* alias = create_variant_game(c.alias);
    game_t* builtin = create_variant_game(c.builtin);
    ASSERT_NE(alias, nullptr) << c.alias;
    ASSERT_NE(builtin, nullptr) << c.builtin;
    EXPECT_STREQ(alias->start_fen, builtin->start_fen) << c.alias;
    EXPECT_STREQ(alias->variant_name, builtin->variant_name) << c.alias;
    EXPECT_STREQ(lookup_variant(c.alias), c.builtin) << c.alias;
    delete alias;
    delete builtin;
  }
}

TEST(variant_factory, unknown_names_give_null) {
  for (const char* name : {"", "Chess", "CHESS", "chess ", "nonsense", "omega2", "tes"})
    EXPECT_EQ(create_variant_game(name), nullptr) << '"' << name << '"';
  EXPECT_EQ(create_variant_game(nullptr), nullptr);
  EXPECT_EQ(lookup_variant("test"), nullptr);
  EXPECT_EQ(lookup_variant("Chess"), nullptr);
  EXPECT_EQ(lookup_variant(nullptr), nullptr);
}

// normal and fairy name whatever their texts hold; a chain of aliases
// ends after two replacements.
TEST(variant_factory, alias_chain_follows_normal_and_fairy) {
  small_hash_t hash;
  char normal[variant_name_size], fairy[variant_name_size];
  std::strcpy(normal, normal_variant);
  std::strcpy(fairy, fairy_variant);

  std::strcpy(fairy_variant, "capablanca");
  game_t* game = create_variant_game("fairy");
  ASSERT_NE(game, nullptr);
  EXPECT_STREQ(game->variant_name, "Capablanca chess");
  delete game;

  std::strcpy(fairy_variant, "normal");
  game = create_variant_game("fairy");
  ASSERT_NE(game, nullptr);
  EXPECT_STREQ(game->variant_name, "Chess");
  delete game;
  EXPECT_STREQ(lookup_variant("fairy"), "chess");

  std::strcpy(normal_variant, "fairy");
  EXPECT_EQ(create_variant_game("normal"), nullptr);
  EXPECT_EQ(lookup_variant("normal"), nullptr);

  std::strcpy(normal_variant, "test");
  game = create_variant_game("normal");
  ASSERT_NE(game, nullptr);
  EXPECT_STREQ(game->variant_name, "test");
  delete game;

  std::strcpy(normal_variant, normal);
  std::strcpy(fairy_variant, fairy);
}

// A user variant of a name decides, also when it cannot be loaded.
TEST(variant_factory, user_variants_come_first) {
  small_hash_t hash;
  static game_t* (*make)(const char*) = nullptr;
  user_variant_hook = [](const char* name, game_t** game) {
    if (std::strcmp(name, "chess") != 0) return false;
    *game = make ? make(name) : nullptr;
    return true;
  };
  EXPECT_EQ(create_variant_game("chess"), nullptr);
  EXPECT_EQ(create_variant_game("normal"), nullptr);
  make = create_xiangqi;
  game_t* game = create_variant_game("normal");
  ASSERT_NE(game, nullptr);
  EXPECT_STREQ(game->variant_name, "XiangQi");
  delete game;
  game = create_variant_game("shogi");
  ASSERT_NE(game, nullptr);
  EXPECT_STREQ(game->variant_name, "shogi");
  delete game;
  user_variant_hook = nullptr;
}

// The destinations of the legal moves of the side to move from one square,
// as sorted square names.
template <bitboard_width B>
std::string moves_from(game_template_t<B>* game, const char* square) {
  const int from = parse_square(square);
  movelist_t list;
  movelist_init(list);
  const int side = game->board.side_to_move;
  generate_player_moves(game->movegen, list, game->board, side, false, uint32_t(-1));
  std::vector<std::string> names;
  for (int i = 0; i < list.count; i++) {
    if (move_from(list.moves[i]) != from) continue;
    game->make_move(list.moves[i]);
    if (!player_in_check(game->movegen, game->board, side))
      names.push_back(square_names[move_to(list.moves[i])]);
    game->unmake_move();
  }
  movelist_release(list);
  std::sort(names.begin(), names.end());
  std::string targets;
  for (const std::string& name : names) targets += (targets.empty() ? "" : " ") + name;
  return targets;
}

// Pieces of the position, squares named as the 12 x 12 display shows them.
struct omega_case_t {
  const char* fen;
  const char* square;
  const char* targets;
};

const omega_case_t omega_cases[] = {
    // A king or a champion on a corner square has no move to its own square.
    {"k**********1/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/K**********1 w - -", "a1",
     "b2"},
    {"k**********1/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/C**********K w - -", "a1",
     "c3"},
    {"1**********K/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/k**********C w - -", "l1",
     "j3"},
    {"C**********K/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/k**********1 w - -", "a12",
     "c10"},
    {"1**********K/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/k**********1 w - -", "l12",
     "k11"},
    // The wizard leaps from the corner as if it stood outside the board.
    {"k**********1/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/W**********K w - -", "a1",
     "b2 b4 d2"},
    // A knight and a king next to the corner reach it.
    {"k**********1/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*N9*/*10*/1**********K w - -", "b3",
     "a1 c5 d2 d4"},
};

TEST(omega, corner_squares_behave_as_outside_the_board) {
  small_hash_t hash;
  auto* game = static_cast<game_template_t<bb128_t>*>(create_omega("omega"));
  game->start_new_game();
  EXPECT_STREQ(square_names[0], "a1");
  EXPECT_STREQ(square_names[1], "b2");
  EXPECT_STREQ(square_names[13], "b3");
  EXPECT_STREQ(square_names[119], "l12");
  for (const omega_case_t& c : omega_cases) {
    game->setup_from_fen(c.fen, false);
    EXPECT_EQ(moves_from(game, c.square), c.targets) << c.fen;
  }
  // No leaper reaches a corner from the corner itself.
  for (int t = 0; t < game->movegen.leaper_count; t++)
    for (int corner : {0, 11, 108, 119})
      EXPECT_FALSE(is_set(game->movegen.leaper[t][corner], corner)) << t << ' ' << corner;
  delete game;
}

TEST(omega, start_position_and_names) {
  small_hash_t hash;
  auto* game = static_cast<game_template_t<bb128_t>*>(create_omega("omega"));
  game->start_new_game();
  EXPECT_EQ(moves_from(game, "g2"), "");
  EXPECT_EQ(moves_from(game, "f3"), "f4 f5 f6");
  EXPECT_EQ(game->fen_first_index, 132);
  EXPECT_EQ(popcount(board_geometry_t<bb128_t>::board_all), 104);
  // The names stay when the front end asks for chess-style names, until
  // the next game is built.
  chess_square_names();
  EXPECT_STREQ(square_names[1], "b2");
  delete game;
  game_t* chess = create_chess("chess");
  EXPECT_FALSE(square_names_locked);
  EXPECT_STREQ(square_names[1], "b1");
  delete chess;
}

}  // namespace
