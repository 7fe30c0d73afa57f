/*
 * Checks the code game_end_state gives for small positions. A table covers the endings that one
 * position or a short line of moves can show, each row on a fresh game so that changed flags
 * cannot leak into the next. Endings that depend on counters or earlier moves, such as the check
 * limit and repetition, have tests that drive a game step by step. The last tests call the
 * flag-capture predicates and zugzwang_risk directly.
 */
#include "game/game_end.h"

#include <gtest/gtest.h>

#include "notation_fixture.h"

namespace {

using game64_t = game_template_t<bb64_t>;
using tweak_t = void (*)(game64_t&);

// Piece flags added after set-up, by the type's white symbol.
void add_flags(game64_t& game, const char* symbol, piece_flags_t flags) {
  const int type = game.piece_table.find_by_symbol(symbol);
  // On an unknown symbol this leaves the helper before a negative index reaches flags, but the
  // calling test runs on. ASSERT_GE also requires the function to return void.
  ASSERT_GE(type, 0) << symbol;
  game.piece_table.flags[type] |= flags;
}

// One row of the table. With null moves nothing is played, and the verdict is on the position as
// set up.
struct end_case_t {
  const char* what;
  const char* variant;
  const char* fen;  // Null: the start position.
  const char* moves;
  tweak_t tweak;  // Applied before the FEN is set up; may be null.
  int expected;
};

// The queen on h4 checks e1 along the diagonal left open by f3 and g4. She is the sole checker, so
// the flags of type Q decide the variations on this mate.
const char* const fools_mate = "f3 e5 g4 Qh4";
// Rf8 mates by double check with the bishop b2.
const char* const double_check = "7k/7p/5R2/8/8/8/1B6/6K1 w - - 0 1";
// A pawn dropped on g7, covered by the bishop, mates.
const char* const drop_mate = "6nk/7p/8/8/8/8/1B6/4K3[P] w - - 0 1";

// Several rows fix a boundary or a precedence. A clock of 101 draws while 100 plays on; at 101 a
// check does not prevent the draw, but mate comes first. Bare kings draw in normal yet play on
// under kingofthehill, and the bare king in shatranj plays on when it can take the last enemy
// piece, the rook on d7.
const end_case_t end_cases[] = {
    {"start position", "normal", nullptr, nullptr, nullptr, game_goes_on},
    {"checkmate", "normal", nullptr, fools_mate, nullptr, game_end_checkmate},
    {"stalemate", "normal", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", nullptr, nullptr,
     game_end_stalemate},
    {"move-count draw", "normal", "4k3/8/8/8/8/8/8/R3K3 w - - 101 80", nullptr, nullptr,
     game_end_move_count},
    {"move-count draw in check", "normal", "4k3/8/8/8/8/8/8/4RK2 b - - 101 80", nullptr, nullptr,
     game_end_move_count},
    {"mate on the move-count limit", "normal", "R5k1/5ppp/8/8/8/8/8/4K3 b - - 101 80", nullptr,
     nullptr, game_end_checkmate},
    {"clock below the limit", "normal", "4k3/8/8/8/8/8/8/R3K3 w - - 100 80", nullptr, nullptr,
     game_goes_on},
    {"kings only", "normal", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", nullptr, nullptr,
     game_end_insufficient},
    {"no pieces", "normal", "4K3/8/8/8/8/8/8/7R b - - 0 1", nullptr, nullptr, game_end_no_pieces},
    {"hill reached", "kingofthehill", "4k3/8/8/8/4K3/8/8/8 b - - 0 1", nullptr, nullptr,
     game_end_flags_captured},
    {"bare kings under a flag rule play on", "kingofthehill", "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
     nullptr, nullptr, game_goes_on},
    {"bare king to move", "shatranj", "4k3/8/8/8/8/8/8/R3K3 b - - 0 1", nullptr, nullptr,
     game_end_bare_side_to_move},
    {"bare king that can capture", "shatranj", "4k3/3R4/8/8/8/8/8/4K3 b - - 0 1", nullptr, nullptr,
     game_goes_on},
    {"opponent bare", "shatranj", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", nullptr, nullptr,
     game_end_bare_opponent},
    {"bare king against two pieces", "shatranj", "4k3/8/8/8/8/8/8/RR2K3 b - - 0 1", nullptr,
     nullptr, game_goes_on},
    {"mate by a no_mate piece", "normal", nullptr, fools_mate,
     [](game64_t& g) { add_flags(g, "Q", pf_no_mate); }, game_end_illegal_mate},
    {"double-check mate with a no_mate checker", "normal", double_check, "Rf8",
     [](game64_t& g) { add_flags(g, "B", pf_no_mate); }, game_end_illegal_mate},
    {"double-check mate", "normal", double_check, "Rf8", nullptr, game_end_checkmate},
    {"mate by a drop_no_mate drop", "crazyhouse", drop_mate, "P@g7",
     [](game64_t& g) { add_flags(g, "P", pf_drop_no_mate); }, game_end_illegal_mate},
    {"mate by a drop_no_mate piece moving", "crazyhouse", "6nk/7p/6P1/8/8/8/1B6/4K3[] w - - 0 1",
     "g7", [](game64_t& g) { add_flags(g, "P", pf_drop_no_mate); }, game_end_checkmate},
    {"mate by drop", "crazyhouse", drop_mate, "P@g7", nullptr, game_end_checkmate},
    {"mate without shak", "normal", nullptr, fools_mate,
     [](game64_t& g) { g.set_rule_flags(rf_shak_rule); }, game_end_mate_without_shak},
    {"mate with shak", "normal", nullptr, fools_mate,
     [](game64_t& g) {
       g.set_rule_flags(rf_shak_rule);
       // Same mate as in the row above, but its only checker now has pf_shak, which turns
       // mate_without_shak into a plain checkmate.
       add_flags(g, "Q", pf_shak);
     },
     game_end_checkmate},
    {"shak by one of two checkers", "normal", double_check, "Rf8",
     [](game64_t& g) {
       g.set_rule_flags(rf_shak_rule);
       // Just the bishop on b2 is flagged, not the rook that moved to f8: one pf_shak checker out
       // of two is enough.
       add_flags(g, "B", pf_shak);
     },
     game_end_checkmate},
};

// The order is tweak, FEN, moves, verdict. A failed ASSERT ends the whole loop, while a wrong
// verdict is reported with the row's name and the remaining rows still run.
TEST(GameEnd, EveryCodeFromASmallPosition) {
  for (const end_case_t& c : end_cases) {
    SCOPED_TRACE(c.what);
    game_ptr game = start_variant(c.variant);
    ASSERT_TRUE(game);
    game64_t& g = game_of<bb64_t>(game);
    if (c.tweak) c.tweak(g);
    if (c.fen) g.setup_from_fen(c.fen, false);
    ASSERT_TRUE(play_moves(g, c.moves));
    EXPECT_EQ(game_end_state(g, nullptr), c.expected);
  }
}

TEST(GameEnd, SlotFillsTheCallersListWithTheLegalMoves) {
  game_ptr game = start_variant("normal");
  movelist_t list;
  movelist_init(list);
  EXPECT_EQ(game->game_end_state(&list), game_goes_on);
  // Sixteen pawn moves and four knight moves.
  EXPECT_EQ(list.count, 20);
  play_moves(*game, fools_mate);
  EXPECT_EQ(game->game_end_state(&list), game_end_checkmate);
  // The second call replaces the twenty old entries instead of appending to them.
  EXPECT_EQ(list.count, 0);
  movelist_release(list);
}

TEST(GameEnd, CheckLimitCountsChecksReceived) {
  // White is in check with moves to spare; every check test in check
  // counts one check, the one the adjudication makes included.
  game_ptr game = start_variant("normal", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
  game64_t& g = game_of<bb64_t>(game);
  g.check_limit = 3;
  // Replaces whatever the set-up counted with a known 1. The first call then makes it 2, below the
  // limit of 3; the second makes it 3 and ends the game.
  g.board.checks[0] = 1;
  EXPECT_EQ(game_end_state(g, nullptr), game_goes_on);
  EXPECT_EQ(g.board.checks[0], 2);
  EXPECT_EQ(game_end_state(g, nullptr), game_end_check_count);

  // Without a legal move the mate comes first.
  game_ptr mated = start_variant("normal", "4k3/8/8/8/8/8/5PPP/r5K1 w - - 0 1");
  game64_t& m = game_of<bb64_t>(mated);
  // The one check on g1 would already reach this limit, so getting checkmate shows that the lack
  // of legal moves is judged before the count.
  m.check_limit = 1;
  EXPECT_EQ(game_end_state(m, nullptr), game_end_checkmate);
}

TEST(GameEnd, ThirdOccurrenceIsARepetition) {
  const char* cycle = "Nf3 Nf6 Ng1 Ng8";
  game_ptr game = start_variant("normal");
  game64_t& g = game_of<bb64_t>(game);
  play_moves(g, cycle);
  // Only earlier occurrences count, not the present one: after one cycle the start position has
  // been seen once before. That satisfies is_repetition but does not end the game; two earlier
  // ones do.
  EXPECT_EQ(count_repetitions(g), 1);
  EXPECT_TRUE(is_repetition(g));
  EXPECT_EQ(game_end_state(g, nullptr), game_goes_on);
  play_moves(g, cycle);
  EXPECT_EQ(count_repetitions(g), 2);
  EXPECT_EQ(game_end_state(g, nullptr), game_end_repetition);

  // Under the chase rule the search judges repetitions instead.
  g.set_rule_flags(rf_chase_rule);
  EXPECT_EQ(game_end_state(g, nullptr), game_goes_on);

  game_ptr fresh = start_variant("normal");
  play_moves(*fresh, "Nf3 Nf6");
  EXPECT_FALSE(is_repetition(game_of<bb64_t>(fresh)));
}

// Plays a cycle of knight moves twice with the first move of the second
// cycle marked irreversible, and counts the earlier occurrences of the
// start position.
int repetitions_across_irreversible(const char* variant) {
  game_ptr game = start_variant(variant);
  game64_t& g = game_of<bb64_t>(game);
  const char* cycle[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
  for (int round = 0; round < 2; round++)
    for (int i = 0; i < 4; i++) {
      move_t move = g.move_string_to_move(cycle[i], nullptr);
      // This is the fifth of eight plies. The start position stood after plies 0 and 4, both
      // behind this move, so a scan that stops here finds neither and one that goes on finds two.
      if (round == 1 && i == 0) move |= move_irreversible;
      g.make_move(move);
    }
  return count_repetitions(g);
}

TEST(GameEnd, IrreversibleMoveStopsTheScanUnlessCapturesGoToHand) {
  EXPECT_EQ(repetitions_across_irreversible("normal"), 0);
  EXPECT_EQ(repetitions_across_irreversible("crazyhouse"), 2);
}

TEST(GameEnd, FlagRules) {
  game_ptr game = start_variant("kingofthehill", "4k3/8/8/8/4K3/8/8/8 b - - 0 1");
  game64_t& g = game_of<bb64_t>(game);
  EXPECT_TRUE(g.side_captured_flags(0));
  EXPECT_FALSE(g.side_captured_flags(1));
  // Holding one of the four hill squares is not all of them.
  g.clear_rule_flags(rf_capture_any_flag);
  g.set_rule_flags(rf_capture_all_flags);
  EXPECT_FALSE(side_captured_flags(g.board, 0));
  // Only capture_flag pieces count.
  g.set_rule_flags(rf_capture_any_flag);
  const int king = g.piece_table.find_by_symbol("K");
  g.piece_table.flags[king] &= ~pf_capture_flag;
  EXPECT_FALSE(any_flag_captured(g.board));
}

// White is to move in each row. Pawns and kings alone are risky and a knight for the mover lifts
// the risk, but not when the opponent has nothing besides the king.
TEST(GameEnd, ZugzwangRisk) {
  struct {
    const char* fen;
    bool risky;
  } cases[] = {
      {"4k3/pppp4/8/8/8/8/PPPP4/4K3 w - - 0 1", true},
      {"4k3/pppp4/8/8/8/8/PPPP4/1N2K3 w - - 0 1", false},
      {"4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", true},  // Black is bare.
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    game_ptr game = start_variant("normal", c.fen);
    EXPECT_EQ(zugzwang_risk(game_of<bb64_t>(game).board), c.risky);
  }
}

}  // namespace
