// Pawn structure: shelter counters, open files, passed and weak pawns.

#include <gtest/gtest.h>

#include <memory>

#include "game/game_template.h"
#include "search/pawn_structure.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

using chess_game_t = game_template_t<bb64_t>;

std::unique_ptr<chess_game_t> chess_at(const char* variant, const char* fen) {
  auto* game = dynamic_cast<chess_game_t*>(create_variant_game(variant));
  EXPECT_NE(game, nullptr);
  game->start_new_game();
  game->setup_from_fen(fen, false);
  return std::unique_ptr<chess_game_t>(game);
}

int square(const char* name) { return (name[1] - '1') * 8 + (name[0] - 'a'); }

TEST(pawn_structure, shelter_counts_pawns_in_front_and_beside) {
  small_hash_t hash;
  auto game = chess_at("chess", "4k3/8/8/8/8/P7/1PP5/4K3 w - - 0 1");
  pawn_structure_t<bb64_t> p;
  analyse_pawn_structure(*game, p);
  EXPECT_EQ(p.shelter_of(0, 1), 7);  // b2 4, a3 1, c2 2.
  EXPECT_EQ(p.shelter_of(0, 0), 6);  // a3 in front 2, b2 counted twice.
  EXPECT_EQ(p.shelter_of(0, 2), 4 + 2);  // c2 in front, b2 beside.
  EXPECT_EQ(p.shelter_of(0, 7), 0);
  for (int f = 0; f < 8; f++) EXPECT_EQ(p.shelter_of(1, f), 0);
}

TEST(pawn_structure, open_passed_and_weak) {
  small_hash_t hash;
  // White: a2 (supported by nothing, passed), d4 and e3 (e3 supports d4);
  // black: e6 stops d4 and is passed past nothing.
  auto game = chess_at("chess", "4k3/8/4p3/8/3P4/4P3/P7/4K3 w - - 0 1");
  pawn_structure_t<bb64_t> p;
  analyse_pawn_structure(*game, p);
  const uint64_t a2 = 1ull << square("a2"), d4 = 1ull << square("d4"), e3 = 1ull << square("e3"),
                 e6 = 1ull << square("e6");
  EXPECT_EQ(p.passed & a2, a2);
  EXPECT_EQ(p.passed & d4, 0u);
  EXPECT_EQ(p.weak & a2, a2);
  EXPECT_EQ(p.weak & d4, 0u);
  EXPECT_EQ(p.weak & e6, e6);
  EXPECT_EQ(p.passed & e3, 0u);
  // Files a, d and e hold pawns; the others are open.
  for (int f = 0; f < 8; f++) {
    const bool closed = f == 0 || f == 3 || f == 4;
    EXPECT_EQ((p.open >> f) & 1, closed ? 0u : 1u) << f;
  }
}

TEST(pawn_structure, no_pawns_means_open_board_and_no_shelter) {
  small_hash_t hash;
  auto game = chess_at("chess", "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  pawn_structure_t<bb64_t> p;
  analyse_pawn_structure(*game, p);
  EXPECT_EQ(p.open, ~0ull);
  EXPECT_EQ(p.passed | p.weak, 0u);
  for (int s = 0; s < 2; s++)
    for (int f = 0; f < 8; f++) EXPECT_EQ(p.shelter_of(s, f), 0);
}

}  // namespace
