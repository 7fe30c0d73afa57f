// The static evaluation: colour symmetry in every variant whose armies
// mirror each other, the evaluation cache, skill level "Random", the
// check-count term, the move-count fade and the terms the edge cases name.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "colour_flip.h"
#include "game/game_template.h"
#include "game/hash_keys.h"
#include "game_width.h"
#include "search/evaluation.h"
#include "search/hash_table.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

// Variants whose two armies are not mirror images of each other by ranks
// (black's pieces differ, or the pieces move asymmetrically left to right).
bool mirrored_armies(const char* name) {
  return std::strcmp(name, "spartan") != 0 && std::strcmp(name, "torishogi") != 0;
}

std::unique_ptr<game_t> new_game(const char* variant, const char* fen = nullptr) {
  static const bool keys_drawn = (init_hash_keys(), true);
  (void)keys_drawn;
  std::unique_ptr<game_t> game(create_variant_game(variant));
  EXPECT_NE(game, nullptr) << variant;
  game->start_new_game();
  if (fen) game->setup_from_fen(fen, false);
  return game;
}

int evaluate(game_t& game, int side) {
  return with_width(game, [side](auto& g) { return g.evaluate(side, -16000, 16000); });
}

// A quiet version of the "eval" command.
int evaluate_verbose(game_t& game, int side, std::string* printed = nullptr) {
  ::testing::internal::CaptureStdout();
  const int score = with_width(game, [side](auto& g) { return g.evaluate_verbose(side, -16000, 16000); });
  const std::string text = ::testing::internal::GetCapturedStdout();
  if (printed) *printed = text;
  return score;
}

// Plays a reproducible line of legal moves; stops early when none is left.
void play_line(game_t& game, uint32_t seed, int plies) {
  movelist_t list;
  movelist_init(list);
  for (int i = 0; i < plies; i++) {
    const int count = game.generate_legal_moves(&list);
    if (count == 0) break;
    seed = seed * 1664525u + 1013904223u;
    game.make_move(list.moves[(seed >> 8) % uint32_t(count)]);
  }
  movelist_release(list);
}

TEST(evaluation, colour_flip_gives_the_same_score_in_every_mirrored_variant) {
  small_hash_t hash;
  for (const variant_entry_t& v : variant_table) {
    if (!mirrored_armies(v.name)) continue;
    auto game = new_game(v.name);
    auto mirror = new_game(v.name);
    int scored = 0;
    for (uint32_t seed = 1; seed <= 3; seed++) {
      game->start_new_game();
      for (int step = 0; step < 6; step++) {
        play_line(*game, seed * 7919u + uint32_t(step), 6);
        // Both games set up from FEN, so that the unmoved pieces and the
        // check counts come from the same source.
        const std::string fen = game->make_fen_string(nullptr);
        const std::string flipped = flip_fen(fen, game->ranks);
        game->setup_from_fen(fen.c_str(), false);
        mirror->setup_from_fen(flipped.c_str(), false);
        const int side = game->get_side_to_move();
        ASSERT_EQ(mirror->get_side_to_move(), 1 - side) << flipped;
        const int e = evaluate(*game, side);
        scored += e != 0;
        EXPECT_EQ(e, evaluate(*mirror, 1 - side)) << v.name << "\n" << fen << "\n" << flipped;
        EXPECT_EQ(evaluate(*game, 1 - side), evaluate(*mirror, side)) << v.name << "\n" << fen;
      }
    }
    EXPECT_GT(scored, 0) << v.name;
  }
}

TEST(evaluation, cache_hit_and_verbose_form_equal_a_fresh_evaluation) {
  small_hash_t hash;
  const char* variants[] = {"chess",      "shogi",    "crazyhouse", "xiangqi",
                            "capablanca", "seirawan", "sittuyin"};
  for (const char* variant : variants) {
    for (uint32_t seed = 1; seed <= 4; seed++) {
      auto game = new_game(variant);
      play_line(*game, seed * 104729u, 8 + 5 * int(seed));
      for (int side = 0; side < 2; side++) {
        std::string printed;
        const int fresh = evaluate_verbose(*game, side, &printed);
        EXPECT_NE(printed.find("Material:"), std::string::npos);
        EXPECT_EQ(evaluate(*game, side), fresh) << variant << " " << game->make_fen_string(nullptr);
        EXPECT_EQ(evaluate(*game, side), fresh);
      }
      // A game with no cache evaluates alike.
      const int side = game->get_side_to_move();
      const int cached = evaluate(*game, side);
      eval_cache_t* cache = game->eval_cache;
      game->eval_cache = nullptr;
      EXPECT_EQ(evaluate(*game, side), cached);
      game->eval_cache = cache;
    }
  }
}

TEST(evaluation, random_skill_gives_a_number_up_to_2047_for_either_side) {
  small_hash_t hash;
  auto game = new_game("chess", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  game->skill_level = 2;
  for (int i = 0; i < 50; i++) {
    const int side = i & 1;
    const int e = evaluate(*game, side);
    EXPECT_GE(e, 0);
    EXPECT_LE(e, 2047);
  }
  // Nothing was stored, and a cached position keeps its cached score.
  game->skill_level = 1;
  const int normal = evaluate(*game, 0);
  game->skill_level = 2;
  EXPECT_EQ(evaluate(*game, 0), normal);
}

TEST(evaluation, hand_tempo_counts_the_types_the_evaluated_side_holds) {
  small_hash_t hash;
  const char* board = "r1bqkb1r/pppppppp/8/8/8/8/PPPPPPPP/R1BQKB1R";
  auto sum = [&](const char* holdings) {
    auto game = new_game("crazyhouse", (std::string(board) + holdings + " w KQkq - 0 1").c_str());
    return evaluate(*game, 0) + evaluate(*game, 1);  // The two tempos.
  };
  EXPECT_EQ(sum("[]"), 0);
  const int white_knight = sum("[N]");
  EXPECT_GT(white_knight, 0);
  EXPECT_EQ(sum("[NN]"), white_knight);  // Types, not pieces.
  EXPECT_EQ(sum("[n]"), white_knight);   // Black holds it: black's tempo.
}

TEST(evaluation, drawn_material_scores_zero) {
  small_hash_t hash;
  const char* drawn[] = {
      "4k3/8/8/8/8/8/8/4K3 w - - 0 1",    // King against king.
      "4k3/8/8/8/8/8/8/3NK3 w - - 0 1",   // A lone knight cannot win.
      "4k3/8/8/8/8/8/8/2B1K1B1 w - - 0 1", // Two bishops on one colour.
      "4k3/8/8/8/8/8/8/1N2K1N1 w - - 0 1", // Two knights do not force mate.
  };
  for (const char* fen : drawn) {
    auto game = new_game("chess", fen);
    EXPECT_EQ(evaluate(*game, 0), 0) << fen;
    EXPECT_EQ(evaluate(*game, 1), 0) << fen;
  }
  // Bishops on both colours win.
  auto game = new_game("chess", "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1");
  EXPECT_GT(evaluate(*game, 0), 300);
}

// Where a bare king loses, a lone minor piece against another is no dead
// draw: the side that keeps its last piece safe and mobile stands better.
TEST(evaluation, minor_piece_endings_keep_their_score_under_the_bare_king_rule) {
  small_hash_t hash;
  // Ferz (Q) against knight, with the ferz in the corner or in the centre.
  auto cornered = new_game("shatranj", "8/8/8/3k4/8/8/2n5/Q3K3 w 0 1");
  auto central = new_game("shatranj", "8/8/8/3k4/8/4Q3/2n5/4K3 w 0 1");
  EXPECT_LT(evaluate(*cornered, 0), 0);
  EXPECT_GT(evaluate(*cornered, 1), 0);
  EXPECT_GT(evaluate(*central, 0), evaluate(*cornered, 0));
  // Chess has no such rule: bishop against knight stays a draw.
  auto chess = new_game("chess", "8/8/8/3k4/8/8/2n5/B3K3 w - - 0 1");
  EXPECT_EQ(evaluate(*chess, 0), 0);
}

TEST(evaluation, bare_king_mop_up_is_alike_for_either_colour) {
  small_hash_t hash;
  // King, bishop and knight against a bare king, for white and for black:
  // the bare king wants to be away from the corner of the bishop's colour.
  auto near_corner = new_game("chess", "7k/8/5K2/8/8/8/8/2B1N3 w - - 0 1");
  auto in_centre = new_game("chess", "8/8/8/4k3/8/2K5/8/2B1N3 w - - 0 1");
  const int corner = evaluate(*near_corner, 0), centre = evaluate(*in_centre, 0);
  EXPECT_GT(corner, centre);
  auto flipped = new_game("chess", flip_fen("7k/8/5K2/8/8/8/8/2B1N3 w - - 0 1", 8).c_str());
  EXPECT_EQ(evaluate(*flipped, 1), corner);
}

TEST(evaluation, move_count_fade) {
  small_hash_t hash;
  auto game = new_game("chess", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  const int full = evaluate(*game, 0);
  ASSERT_GT(full, 300);
  const int limit = game->move_count_limit, mark = game->move_count_taper;
  const struct {
    int clock;
    int expected;
  } cases[] = {
      {mark, full},                                          // At the mark: unchanged.
      {(mark + limit) / 2, full * (limit - (mark + limit) / 2) / (limit - mark)},
      {limit, 0},                                            // At the limit: nothing left.
      {limit + 20, 0},                                       // Past it: no sign change.
  };
  for (const auto& c : cases) {
    with_width(*game, [&](auto& g) { g.board.fifty = uint8_t(c.clock); });
    EXPECT_EQ(evaluate(*game, 0), c.expected) << c.clock;
  }
}

TEST(evaluation, check_count_favours_the_side_that_gave_more_checks) {
  small_hash_t hash;
  for (const int outcome : {-16000, 16000}) {
    auto game = new_game("chess", "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1");
    game->check_limit = 3;
    game->rule_result[result_check][0] = game->rule_result[result_check][1] = int16_t(outcome);
    const int level = evaluate(*game, 0);
    // Black has been checked twice: white gave more checks.
    with_width(*game, [](auto& g) { g.board.checks[1] = 2; g.board.key ^= 1; });
    EXPECT_GT(evaluate(*game, 0), level) << outcome;
    EXPECT_LT(evaluate(*game, 1), -level) << outcome;
  }
}

TEST(evaluation, hopper_next_to_the_enemy_royal_on_its_file) {
  small_hash_t hash;
  // Xiangqi cannons: one right below the black general, one two ranks below.
  auto next = new_game("xiangqi", "4k4/4C4/9/9/9/9/9/9/9/3K5 w - - 0 1");
  auto apart = new_game("xiangqi", "4k4/9/4C4/9/9/9/9/9/9/3K5 w - - 0 1");
  std::string next_text, apart_text;
  evaluate_verbose(*next, 0, &next_text);
  evaluate_verbose(*apart, 0, &apart_text);
  auto king_safety = [](const std::string& text) {
    const size_t at = text.find("King safety:");
    return std::stoi(text.substr(at + 12));
  };
  EXPECT_EQ(king_safety(next_text) - king_safety(apart_text), 50);
}

}  // namespace

namespace {

// Ranks of a 10 x 10 board: the black king in a corner, then white queens
// filling the given number of ranks from the bottom, and the white king.
std::string queens_fen(int queen_ranks) {
  std::string fen = "k9";
  for (int rank = 9; rank >= 1; rank--) {
    fen += "/";
    if (rank == 1)
      fen += "K9";
    else if (rank - 1 <= queen_ranks)
      fen += "QQQQQQQQQQ";
    else
      fen += "10";
  }
  return fen + " b - - 0 1";
}

TEST(evaluation, sums_do_not_wrap_on_a_large_board) {
  small_hash_t hash;
  // Up to 80 queens: material and the king attack far beyond 16 bits.
  auto game = new_game("grand");
  int previous = 0;
  for (int queen_ranks = 1; queen_ranks <= 8; queen_ranks++) {
    const std::string fen = queens_fen(queen_ranks);
    game->setup_from_fen(fen.c_str(), false);
    const int white = evaluate(*game, 0);
    EXPECT_GE(white, previous) << fen;
    EXPECT_LE(white, evaluation_limit) << fen;
    EXPECT_EQ(evaluate(*game, 1), -white) << fen;
    previous = white;
  }
  EXPECT_EQ(previous, evaluation_limit);
}

}  // namespace
