// Every legal move, written in every notation, parses back to itself: the
// parser matches by rendering, so this holds exactly when no earlier move
// of the list shares a rendering with a later one.

#include <gtest/gtest.h>

#include <string>

#include "game/move_parser.h"
#include "game/move_text.h"
#include "notation_fixture.h"

namespace {

struct round_trip_case_t {
  const char* variant;
  const char* fen;  // Null: the start position.
  int plies;        // Positions visited along a fixed line of play.
};

const round_trip_case_t round_trip_cases[] = {
    {"normal", nullptr, 12},
    // Castling both ways, promotions with and without capture, en passant.
    {"normal", "r3k2r/pPppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 6},
    {"normal", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", 1},
    {"crazyhouse", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R[Pn] w KQkq - 0 4", 8},
    {"seirawan", nullptr, 8},
    {"shogi", nullptr, 16},
    {"xiangqi", nullptr, 12},
    {"capablanca", nullptr, 8},
    {"grand", nullptr, 8},
};

// Checks every legal move of the current position; returns the list's
// count.
int check_position(game_t& game, const std::string& where) {
  movelist_t legal;
  movelist_init(legal);
  legal_moves(game, legal);
  char text[5][move_text_size];
  for (int i = 0; i < legal.count; i++) {
    const move_t move = legal.moves[i];
    const char* forms[] = {
        move_to_san(move, &legal, text[0], true),
        move_to_string(move, true, false, text[1]),
        move_to_string(move, false, true, text[2]),
        move_to_string(move, false, false, text[3]),
        move_to_lan(move, text[4]),
    };
    for (const char* form : forms)
      EXPECT_EQ(game.move_string_to_move(form, nullptr), move) << where << ": \"" << form << "\"";
  }
  const int count = legal.count;
  movelist_release(legal);
  return count;
}

TEST(NotationRoundTrip, EveryLegalMoveInEveryNotation) {
  for (const round_trip_case_t& c : round_trip_cases) {
    game_ptr game = start_variant(c.variant, c.fen);
    ASSERT_TRUE(game) << c.variant;
    for (int ply = 0; ply < c.plies; ply++) {
      const std::string where = std::string(c.variant) + " ply " + std::to_string(ply);
      const int count = check_position(*game, where);
      EXPECT_GT(count, 0) << where;
      if (count == 0) break;
      // A fixed, varied line of play: every position a new mix of moves.
      movelist_t legal;
      movelist_init(legal);
      legal_moves(*game, legal);
      game->make_move(legal.moves[(ply * 7 + 3) % legal.count]);
      movelist_release(legal);
    }
  }
}

}  // namespace
