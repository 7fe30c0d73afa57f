// The built-in variants by name: the factory, the alias chain, the board of
// each set-up, its start position and its move counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_template.h"
#include "game/move_text.h"
#include "game/squares.h"
#include "game_width.h"
#include "movegen/legal.h"
#include "small_hash.h"
#include "variants/variant_table.h"
#include "variants/variants.h"
#include "variants/variants_file.h"

namespace {

// The number of legal move sequences of the given length.
template <bitboard_width B>
uint64_t perft(game_template_t<B>* game, int depth) {
  movelist_t list;
  movelist_init(list);
  const int count = generate_legal_moves(game->movegen, list, game->board);
  uint64_t nodes = depth > 1 ? 0 : count;
  for (int i = 0; depth > 1 && i < count; i++) {
    game->make_move(list.moves[i]);
    nodes += perft(game, depth - 1);
    game->unmake_move();
  }
  movelist_release(list);
  return nodes;
}

bool is_wide(game_t* game) { return as_width<bb128_t>(game) != nullptr; }

uint64_t perft(game_t* game, int depth) {
  return with_width(*game, [depth](auto& object) { return perft(&object, depth); });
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

// Positions from play, with their move counts at a depth. Every count agrees
// with Fairy-Stockfish 11.1 except the one marked: there Embassy chess also
// castles e1-c1, because its castling entries join Capablanca's (king from
// f1 to c1) with its own (king from e1 to b1) and the castling field then
// rebuilds the long wing with both destinations for the king on e1.
struct position_case_t {
  const char* variant;
  const char* fen;
  int depth;
  uint64_t nodes;
};

const position_case_t position_cases[] = {
    {"chess", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
    {"crazyhouse", "4k1r1/rp2b1p1/4bnnp/PP2p1NP/P3pP2/2pPQ3/1bPQB1PP/RN2K1R1[p] w Q - 4 26", 3,
     123549},
    {"chessgi", "3r1kr1/Q2bbp2/P4pqp/1Pp1pn2/n3pP1p/4p1P1/P3BNKP/PRB3NR[p] w - - 0 26", 3, 83619},
    {"seirawan", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR[HEhe] w KBCDFGQkbcdfgq - 0 2",
     3, 163615},
    {"seirawan", "hrbqk2r/pppppp2/Q1n3pe/4b2p/1P1P2n1/4PNP1/P1P2PBP/RNBHK2R[E] w KQk - 5 11", 3,
     77886},
    {"pocketknight", "rnbqk3/2pppppr/8/pp2P3/2P3P1/2N2K1n/PP1PnP1P/R1BQ1BNR[-] w q b6 0 11", 3,
     26710},
    {"knightmate", "rmb3mr/3pqpp1/1ppbk3/p3P2p/2P1PB2/1P2Q3/P4PPM/RM2KB1R w Q - 3 16", 3, 37788},
    {"losalamos", "rnqk2/pPpp2/3r2/PP1pP1/Q2P2/1R1KRr w 0 16", 3, 4943},
    {"micro", "k1bnr/1pqpP/p1P2/P3P/K1BNR w 1 7", 3, 2448},
    {"shatranj", "r1bkqbn1/pp1pBpp1/4p2r/7p/1p5P/2PN4/PP1PPPP1/RK2QB1R w 0 16", 3, 7693},
    {"makruk", "1n1mk3/3snr2/5M1p/rpp3pP/3NPp2/3m4/7M/RRS1KS2 w 3 31", 3, 34277},
    {"ai-wok", "r2k4/2s1s2r/pp1ppp1p/1p3P1A/P2Pn2p/2P1P2N/R1S2S1R/1NK5 w 0 26", 3, 28505},
    {"asean", "rn3bnr/1b2qk2/1p3pp1/p6p/PpPppP2/N2PP1PP/1B6/1R1QKBNR w 2 16", 3, 16005},
    {"sittuyin", "r1f1n2r/1k1s3s/4pppp/p1pp3P/1p2nPP1/PPPP1FS1/N3SK1N/6RR[-] w 0 13", 3, 4578},
    {"sittuyin", "rf2sk2/2s5/n2rppp1/1PPpP2p/p4PPP/PPS1nF2/1N6/1R1SK2R[-] w 2 21", 3, 31091},
    {"shatar", "rn2kbn1/p2jp1p1/B1p2pr1/1p1p1Jp1/3P4/N1P1PbPP/PP1B1P2/2R1KR2 w 5 21", 3, 17860},
    {"minishogi", "R3b/b2gk/3R1/K1S2/1G+s1P[p] w 0 16", 3, 12697},
    {"capablanca",
     "r2b1kbc1r/2Q1pppppp/p3q1nn2/1pap6/2PPP1P1P1/PA2N2P2/1PB2P1C1P/RN3KB2R w KQk - 5 16", 3,
     131395},
    {"gothic", "rnbqck2nr/1pppp5/7ppa/p4p3p/QP2Bb4/P1P4K1N/3PPP1PPP/RNB1C1AR2 w kq - 1 16", 3,
     62121},
    {"embassy", "r1bq3b1r/ppp1kppp1p/n3p1c2n/3p4p1/1P2P1P3/N2PaP1APN/P1PBQ2PBP/R3KC3R w KQ - 3 16",
     3, 111810},  // Fairy-Stockfish: 111219
    {"courier",
     "1n1bm2wb1nr/3ppp1pp1p1/r1p3fk1p2/p5p4p/p3P1P4P/1R1P4FNPR/1PP1eP1PPP1e/1NEBMK1WBE2 w 1 21",
     3, 32011},
    {"grand",
     "1b2c5/3qk2bar/2pp1nn3/rp4p3/p3p2pp1/2P2pP1p1/1P2P4N/P2P1PBPKP/1NB7/R3CA1Q1R w - 4 31", 2,
     4050},
    {"shogi", "1ng3knl/lrs6/p1pp+bpspp/1p2g4/4G4/8P/1PPP1PNP1/L2S1GSR1/PNB1K3L[pppp] w 6 31", 2,
     1693},
    {"xiangqi", "2eakaeh1/9/2h1r1c2/2p5p/5Pp2/P2r4P/2P5R/R2cE4/7C1/3AKAE2 w 10 26", 3, 61804},
};

TEST(variant_positions, move_counts) {
  small_hash_t hash;
  for (const position_case_t& c : position_cases) {
    game_t* game = create_variant_game(c.variant);
    ASSERT_NE(game, nullptr) << c.variant;
    game->start_new_game();
    game->setup_from_fen(c.fen, false);
    EXPECT_EQ(perft(game, c.depth), c.nodes) << c.variant << ": " << c.fen;
    delete game;
  }
}

// The legal moves of the side to move whose coordinate text begins with
// the prefix, sorted and joined by blanks.
template <bitboard_width B>
std::string moves_with_prefix(game_template_t<B>* game, const std::string& prefix) {
  movelist_t list;
  movelist_init(list);
  generate_legal_moves(game->movegen, list, game->board);
  std::vector<std::string> texts;
  for (int i = 0; i < list.count; i++) {
    const std::string text = move_to_string(list.moves[i]);
    if (text.compare(0, prefix.size(), prefix) == 0) texts.push_back(text);
  }
  movelist_release(list);
  std::sort(texts.begin(), texts.end());
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + text;
  return joined;
}

std::string moves_with_prefix(game_t* game, const std::string& prefix) {
  return with_width(*game, [&prefix](auto& object) { return moves_with_prefix(&object, prefix); });
}

// What a variant's pieces, zones and limits allow: the moves from a square
// (or the drops of a piece letter, "P@") in a position.
struct rule_case_t {
  const char* variant;
  const char* fen;
  const char* prefix;
  const char* moves;
};

const rule_case_t rule_cases[] = {
    // Super Chess: no promotion to a kind the side has up to its limit.
    {"super", "4k3/P7/8/8/8/8/8/Q3K3 w - - 0 1", "a7", "a7a8a a7a8b a7a8e a7a8n a7a8r a7a8s a7a8v"},
    {"super", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7",
     "a7a8a a7a8b a7a8e a7a8n a7a8q a7a8r a7a8s a7a8v"},
    // Grand chess: promotion is optional on ranks 8 and 9, within the limits.
    {"grand", "k9/10/P9/10/10/10/10/10/10/QQ2K5 w - - 0 1", "a8",
     "a8a9 a8a9a a8a9b a8a9c a8a9n a8a9r"},
    {"grand", "9k/P9/10/10/10/10/10/10/10/RR2KAC3 w - - 0 1", "a9", "a9a10b a9a10n a9a10q"},
    // Opulent chess limits Wizards and Lions as well.
    {"opulent", "9k/P9/10/10/10/10/10/10/10/WWLL1KQ3 w - - 0 1", "a9",
     "a9a10a a9a10b a9a10c a9a10n a9a10r"},
    // Courier chess pawns become Ferzes.
    {"courier", "11k/P11/12/12/12/12/12/5K6 w - -", "a7", "a7a8f"},
    // Great Shatranj pawns step once, also from their start rank.
    {"greatshatranj", "k9/10/10/10/10/10/4P5/5K4 w - - 0 1", "e2", "e2e3"},
    // Berolina pawns move diagonally (two squares from the start rank) and
    // capture straight ahead.
    {"berolina", "4k3/8/8/8/8/4p3/4P3/4K3 w - - 0 1", "e2", "e2c4 e2d3 e2e3 e2f3 e2g4"},
    {"berolina", "4k3/8/8/8/8/8/P7/4K3 w - - 0 1", "a2", "a2b3 a2c4"},
    // Spartan Hoplites step diagonally forward, leap two squares from their
    // start rank, and promote to a King only while black has one.
    {"spartan", "lgkcckwl/h7/8/8/8/8/8/4K3 b - -", "a7", "a7b6 a7c5"},
    {"spartan", "3kk3/8/8/8/8/8/7h/4K3 b - -", "h2", "h2g1c h2g1g h2g1l h2g1w"},
    {"spartan", "8/8/8/8/8/8/7h/k3K3 b - -", "h2", "h2g1c h2g1g h2g1k h2g1l h2g1w"},
    // Makruk pawns always promote on the sixth rank.
    {"makruk", "k7/8/8/P7/8/8/8/4K3 w - -", "a5", "a5a6m"},
    // Crazyhouse pawns drop on ranks 2 to 7 only, for both sides.
    {"crazyhouse", "k7/8/8/8/8/8/8/7K[Pp] w - - 0 1", "P@",
     "P@a2 P@a3 P@a4 P@a5 P@a6 P@a7 P@b2 P@b3 P@b4 P@b5 P@b6 P@b7 P@c2 P@c3 P@c4 P@c5 P@c6 "
     "P@c7 P@d2 P@d3 P@d4 P@d5 P@d6 P@d7 P@e2 P@e3 P@e4 P@e5 P@e6 P@e7 P@f2 P@f3 P@f4 P@f5 "
     "P@f6 P@f7 P@g2 P@g3 P@g4 P@g5 P@g6 P@g7 P@h2 P@h3 P@h4 P@h5 P@h6 P@h7"},
    {"crazyhouse", "k7/8/8/8/8/8/8/7K[Pp] b - - 0 1", "P@",
     "P@a2 P@a3 P@a4 P@a5 P@a6 P@a7 P@b2 P@b3 P@b4 P@b5 P@b6 P@b7 P@c2 P@c3 P@c4 P@c5 P@c6 "
     "P@c7 P@d2 P@d3 P@d4 P@d5 P@d6 P@d7 P@e2 P@e3 P@e4 P@e5 P@e6 P@e7 P@f2 P@f3 P@f4 P@f5 "
     "P@f6 P@f7 P@g2 P@g3 P@g4 P@g5 P@g6 P@g7 P@h2 P@h3 P@h4 P@h5 P@h6 P@h7"},
    // Chessgi pawns drop on every rank they can move from.
    {"chessgi", "k7/8/8/8/8/8/8/7K[Pp] w - - 0 1", "P@",
     "P@a1 P@a2 P@a3 P@a4 P@a5 P@a6 P@a7 P@b1 P@b2 P@b3 P@b4 P@b5 P@b6 P@b7 P@c1 P@c2 P@c3 "
     "P@c4 P@c5 P@c6 P@c7 P@d1 P@d2 P@d3 P@d4 P@d5 P@d6 P@d7 P@e1 P@e2 P@e3 P@e4 P@e5 P@e6 "
     "P@e7 P@f1 P@f2 P@f3 P@f4 P@f5 P@f6 P@f7 P@g1 P@g2 P@g3 P@g4 P@g5 P@g6 P@g7 P@h2 P@h3 "
     "P@h4 P@h5 P@h6 P@h7"},
    // Xiangqi pawns stay on their file before the river; kings and guards
    // stay in the palace; elephants stay home.
    {"xiangqi", "4k4/9/9/9/9/9/4P4/9/9/3K5 w - - 0 1", "e4", "e4e5"},
    {"xiangqi", "4k4/9/9/9/4P4/9/9/9/9/3K5 w - - 0 1", "e6", "e6d6 e6e7 e6f6"},
    {"xiangqi", "4k4/9/9/9/9/9/9/3A5/9/5K3 w - - 0 1", "d3", "d3e2"},
    {"xiangqi", "4k4/9/9/9/9/2E6/9/9/9/3K5 w - - 0 1", "c5", "c5a3 c5e3"},
    // Tori Shogi Falcons promote on reaching the far two ranks.
    {"torishogi", "3k3/7/3F3/7/7/7/3K3[-] w 0 1", "d5", "d5c4 d5c5 d5c6+ d5d6+ d5e4 d5e5 d5e6+"},
};

TEST(variant_rules, moves_in_positions) {
  small_hash_t hash;
  for (const rule_case_t& c : rule_cases) {
    game_t* game = create_variant_game(c.variant);
    ASSERT_NE(game, nullptr) << c.variant;
    game->start_new_game();
    game->setup_from_fen(c.fen, false);
    EXPECT_EQ(moves_with_prefix(game, c.prefix), c.moves) << c.variant << ": " << c.fen;
    delete game;
  }
}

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

// A user variant of a name decides, also when it cannot be loaded: here
// "chess" names a block whose board is too large.
TEST(variant_factory, user_variants_come_first) {
  small_hash_t hash;
  const std::string path = ::testing::TempDir() + "variants_test_user.txt";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("Variant: Mini\nBoard: 8x8\nFEN: \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"\n"
             "Piece: King\nMove: leap (1,0)|(1,1)\nSymbol: \"K\" \"K,k\"\nFlags: royal\n\n"
             "Variant: Chess\nBoard: 20x20\n",
             file);
  std::fclose(file);
  const int rows = user_variants.count;
  load_variant_file(path.c_str());
  ASSERT_EQ(user_variants.count, rows + 2);

  testing::internal::CaptureStderr();
  EXPECT_EQ(create_variant_game("chess"), nullptr);
  EXPECT_EQ(create_variant_game("normal"), nullptr);
  testing::internal::GetCapturedStderr();
  EXPECT_STREQ(lookup_variant("normal"), "chess");

  game_t* game = create_variant_game("mini");
  ASSERT_NE(game, nullptr) << last_variant_error();
  EXPECT_EQ(game->files, 8);
  delete game;
  game = create_variant_game("shogi");
  ASSERT_NE(game, nullptr);
  EXPECT_STREQ(game->variant_name, "shogi");
  delete game;

  while (user_variants.count > rows) remove_user_variant(user_variants.count - 1);
  std::remove(path.c_str());
  game = create_variant_game("chess");
  ASSERT_NE(game, nullptr);
  delete game;
}

// The destinations of the legal moves of the side to move from one square,
// as sorted square names.
template <bitboard_width B>
std::string moves_from(game_template_t<B>* game, const char* square) {
  const int from = parse_square(square);
  movelist_t list;
  movelist_init(list);
  generate_legal_moves(game->movegen, list, game->board);
  std::vector<std::string> names;
  for (int i = 0; i < list.count; i++)
    if (move_from(list.moves[i]) == from) names.push_back(square_names[move_to(list.moves[i])]);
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
    // Two corners close the long diagonal between them; no rank or file
    // leads into a corner.
    {"k**********1/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/B**********K w - -", "a1",
     "b2 c3 d4 e5 f6 g7 h8 i9 j10 k11 l12"},
    {"k**********1/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*R9*/1**********K w - -", "b2",
     "b10 b11 b3 b4 b5 b6 b7 b8 b9 c2 d2 e2 f2 g2 h2 i2 j2 k2"},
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

// A rook or queen on a corner square has no rank or file through it,
// although the corner occupies a square of the grid's first rank.
TEST(omega, no_rook_line_through_a_corner) {
  small_hash_t hash;
  auto* game = static_cast<game_template_t<bb128_t>*>(create_omega("omega"));
  game->start_new_game();
  game->setup_from_fen(
      "k**********1/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/R**********K w - -", false);
  EXPECT_EQ(moves_from(game, "a1"), "");
  game->setup_from_fen(
      "k**********1/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/*10*/Q**********K w - -", false);
  EXPECT_EQ(moves_from(game, "a1"), "b2 c3 d4 e5 f6 g7 h8 i9 j10 k11 l12");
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
