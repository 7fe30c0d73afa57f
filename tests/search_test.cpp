// The search as the front end uses it: think plays the move it found,
// stops when told to and leaves the game as it was apart from that move.

#include "search/search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game_width.h"
#include "search/chess_clock.h"
#include "search/hash_table.h"
#include "search/mate_search.h"
#include "search/move_ordering.h"
#include "search/quiescence.h"
#include "search/thinking_output.h"
#include "search_fixture.h"

namespace {

struct mate_case_t {
  const char* variant;
  const char* fen;
  int mate_plies;  // Plies of the longest mate accepted, the mating move included.
};

// Every row is a forced mate for the side to move.
const mate_case_t mate_cases[] = {
    {"chess", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 1},
    {"chess", "2r1r1k1/5ppp/8/8/Q7/8/5PPP/4R1K1 w - - 0 1", 3},
    {"chess", "6k1/pp4p1/2p5/2bp4/8/P5Pb/1P3rrP/2BRRN1K b - - 0 1", 3},
    {"chess", "r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 1", 5},
    {"chess", "r5rk/2p1Nppp/3p3P/pp2p1P1/4P3/2qnPQK1/8/R6R w - - 1 0", 7},
    // Drops: a gold dropped in front of the king, a rook on the back rank.
    {"shogi", "4k4/9/4P4/9/9/9/9/9/4K4 [G] w 0 1", 1},
    {"shogi", "4k4/9/4P4/9/9/9/9/9/4K4 [RG] w 0 1", 3},
    {"crazyhouse", "6k1/5ppp/8/8/8/8/8/6K1 [R] w - - 0 1", 1},
    // The generals may not face each other on an open file.
    {"xiangqi", "3k5/9/9/9/9/9/9/7R1/9/4K4 w - - 0 1", 1},
    // A cannon checks over the horse, which also guards the side squares.
    {"xiangqi", "4k4/9/4H4/9/9/9/9/9/7C1/3K5 w - - 0 1", 1},
};

class MateTest : public ::testing::TestWithParam<mate_case_t> {};

// The score of the last xboard iteration line of the captured text.
int last_xboard_score(const std::string& text) {
  int depth = 0, score = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    int d, sc;
    if (text[start] != '#' && std::sscanf(text.c_str() + start, "%d %d", &d, &sc) == 2) {
      depth = d;
      score = sc;
    }
    start = end + 1;
  }
  return depth ? score : 0;
}

// The engine plays the first move of a mate that it announces within the
// plies of the row; a line as long as the mate ends in checkmate.
TEST_P(MateTest, FindsAndPlaysTheMate) {
  const mate_case_t& c = GetParam();
  search_game_t g(c.variant, c.fen);
  g.capture_output();
  g->console_output = g->uci_output = nullptr;
  ASSERT_EQ(g->think(c.mate_plies + 3), 0);
  const int plies = 16000 - last_xboard_score(thinking_text);
  ASSERT_TRUE(plies % 2 == 1 && plies <= c.mate_plies) << thinking_text;
  if (g->pv_length[0] != plies) return;
  for (int i = 1; i < plies; i++) g->make_move(g->pv[0][i]);
  EXPECT_EQ(g->game_end_state(nullptr), 4) << g.fen();
}

std::string mate_case_name(const ::testing::TestParamInfo<mate_case_t>& info) {
  return std::string(info.param.variant) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Positions, MateTest, ::testing::ValuesIn(mate_cases), mate_case_name);

bool is_legal_now(game_t& game, move_t move) {
  movelist_t list;
  movelist_init(list);
  game.generate_legal_moves(&list);
  bool found = false;
  for (int i = 0; i < list.count; i++) found |= list.moves[i] == move;
  movelist_release(list);
  return found;
}

TEST(SkillTest, LevelsZeroTwoAndThreePlayLegalMovesAndThreeTakesTheMate) {
  for (int level : {0, 2, 3}) {
    search_game_t g("chess", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    g->skill_level = level;
    ASSERT_EQ(g->think(3), 0) << level;
    const move_t played = g->move_history[0];
    g->unmake_move();
    EXPECT_TRUE(is_legal_now(*g, played)) << level;
    if (level != 0) {
      EXPECT_EQ(std::string(move_to_string(played)), "a1a8") << level;
    }
  }
}

TEST(SkillTest, LevelZeroWithOneLegalMovePlaysIt) {
  search_game_t g("chess", "k7/8/8/8/8/8/1Q6/K7 b - - 0 1");
  g->skill_level = 0;
  ASSERT_EQ(g->think(3), 0);
  EXPECT_EQ(g.last_move(), "a8a7");
}

TEST(SearchTest, ThinkOnAFinishedGameReturnsItsEndAndPlaysNothing) {
  search_game_t g("chess", "k7/1Q6/1K6/8/8/8/8/8 b - - 0 1");
  EXPECT_EQ(g->think(4), 4);
  EXPECT_EQ(g->moves_played, 0);
}

// Lines of the captured text that begin with the prefix.
std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST(MultiPvTest, ThreeLinesGiveThreeDistinctRootMoves) {
  search_game_t g("chess");
  g.capture_output();
  g->console_output = g->xboard_output = nullptr;
  g->multipv = 3;
  ASSERT_EQ(g->think(3), 0);
  const std::vector<std::string> lines = lines_starting(thinking_text, "info depth 3 ");
  ASSERT_EQ(lines.size(), 3u) << thinking_text;
  std::set<std::string> first_moves;
  for (int i = 0; i < 3; i++) {
    const std::string& line = lines[i];
    const size_t pv = line.find(" pv ");
    ASSERT_NE(pv, std::string::npos);
    first_moves.insert(line.substr(pv + 4, line.find(' ', pv + 4) - pv - 4));
    EXPECT_NE(line.find(" multipv " + std::to_string(i + 1) + " pv "), std::string::npos) << line;
  }
  EXPECT_EQ(first_moves.size(), 3u) << thinking_text;
}

TEST(SearchTest, SingleLegalMoveStopsAfterDepthTwo) {
  search_game_t g("chess", "k7/8/8/8/8/8/1Q6/K7 b - - 0 1");
  g.capture_output();
  g->console_output = g->uci_output = nullptr;
  ASSERT_EQ(g->think(20), 0);
  EXPECT_EQ(g.last_move(), "a8a7");
  EXPECT_EQ(lines_starting(thinking_text, "  2 ").size(), 1u) << thinking_text;
  EXPECT_TRUE(lines_starting(thinking_text, "  3 ").empty()) << thinking_text;
}

int handler_calls_left;
bool stop_after_calls(game_t*) { return --handler_calls_left < 0; }

// However the search is stopped, it plays a legal move and taking that
// move back restores the game exactly.
TEST(SearchTest, StoppedSearchPlaysALegalMoveAndKeepsTheGame) {
  const char* fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
  for (int way = 0; way < 3; way++) {
    search_game_t g(way == 2 ? "crazyhouse" : "chess", fen);
    const std::string before = g.fen();
    with_width(*g, [&](auto& game) {
      const uint64_t full = game.board.key, board_only = game.board.board_key;
      if (way == 1) {
        game.clock.node_limit = 300;
      } else {
        handler_calls_left = way == 0 ? 2 : 500;
        game.input_handler = stop_after_calls;
      }
      ASSERT_EQ(game.think(30), 0);
      ASSERT_EQ(game.moves_played, 1);
      const move_t played = game.move_history[0];
      game.unmake_move();
      EXPECT_TRUE(is_legal_now(game, played)) << way;
      EXPECT_EQ(g.fen(), before) << way;
      EXPECT_EQ(game.board.key, full) << way;
      EXPECT_EQ(game.board.board_key, board_only) << way;
      EXPECT_EQ(game.moves_played, 0) << way;
    });
  }
}

// Mends of the node rules, seen through the search functions.

// A stalemate that the rules score as a win for the stalemated side counts
// the ply towards zero, so the parent sees a loss, not an illegal move.
TEST(SearchRulesTest, WinningOutcomeMovesTowardsZeroByThePly) {
  search_game_t g("chess", "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1");
  with_width(*g, [&](auto& game) {
    game.rule_result[result_stalemate][1] = 16000;
    game.update_check_status();
    EXPECT_EQ(alphabeta(game, -16000, 16000, 1, 1), 15999);
    game.rule_result[result_stalemate][1] = 0;
    EXPECT_EQ(alphabeta(game, -16000, 16000, 1, 1), 1);
  });
}

TEST(SearchRulesTest, QuiescenceInCheckWithoutEvasionIsMate) {
  search_game_t g("chess", "k7/1Q6/1K6/8/8/8/8/8 b - - 0 1");
  with_width(*g, [&](auto& game) {
    game.update_check_status();
    EXPECT_EQ(qsearch(game, -16000, 16000, 0, 1), -15999);
  });
}

// A failed shallow mate search is remembered with the plies it had, so a
// deeper search of the same position still finds the mate; the bound
// stored with the mate is a lower bound at the cut-off and exact at the
// mated defender.
TEST(MateSearchTest, CacheKeepsThePliesAndTheTableGetsTheRightBounds) {
  search_game_t g("chess", "2r1r1k1/5ppp/8/8/Q7/8/5PPP/4R1K1 w - - 0 1");
  with_width(*g, [&](auto& game) {
    game.update_check_status();
    EXPECT_EQ(mate_search(game, -16000, 16000, 1, 0, 0), 0);
    EXPECT_EQ(mate_search(game, -16000, 16000, 3, 0, 0), 16000 - 3);
    int depth, score, bound;
    move_t move;
    ASSERT_TRUE(probe_hash(game.hash_table, game.board.key, depth, score, bound, move));
    EXPECT_EQ(bound, hash_bound_lower);
    EXPECT_EQ(std::string(move_to_string(move)), "e1e8");
  });
  search_game_t mated("chess", "4Q1k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1");
  with_width(*mated, [&](auto& game) {
    game.update_check_status();
    EXPECT_EQ(mate_search(game, -16000, 16000, 0, 1, 1), -15999);
    int depth, score, bound;
    move_t move;
    ASSERT_TRUE(probe_hash(game.hash_table, game.board.key, depth, score, bound, move));
    EXPECT_EQ(bound, hash_bound_exact);
    EXPECT_EQ(score, -16000);
  });
}

// What the mate search and the exchange evaluation stored during a search
// is gone when a new game starts.
TEST(MateSearchTest, NewGameStartsWithEmptyCaches) {
  search_game_t g("chess", "2r1r1k1/5ppp/8/8/Q7/8/5PPP/4R1K1 w - - 0 1");
  with_width(*g, [&](auto& game) {
    auto stored = [&] {
      int entries = 0;
      for (int i = 0; i < search_cache_entries; i++)
        entries += (game.mate_cache[i].key != 0) + (game.see_cache[i].move != 0);
      return entries;
    };
    game.update_check_status();
    EXPECT_EQ(mate_search(game, -16000, 16000, 3, 0, 0), 16000 - 3);
    alphabeta(game, -16000, 16000, 3, 0);
    ASSERT_GT(stored(), 0);
    game.start_new_game();
    EXPECT_EQ(stored(), 0);
  });
}

}  // namespace

namespace {

move_t legal_move(game_t& game, const char* text) {
  movelist_t list;
  movelist_init(list);
  game.generate_legal_moves(&list);
  const move_t move = game.move_string_to_move(text, &list);
  movelist_release(list);
  return move;
}

// The iteration lines of each form, byte for byte: black to move after
// 1. e4, a line of two moves, 123 nodes, just started (the SAN of a pawn
// move begins with a blank).
TEST(ThinkingOutputTest, IterationLinesOfTheThreeForms) {
  search_game_t g("chess");
  g->make_move(legal_move(*g, "e2e4"));
  with_width(*g, [&](auto& game) {
    game.pv[0][0] = legal_move(game, "e7e5");
    game.make_move(game.pv[0][0]);
    game.pv[0][1] = legal_move(game, "g1f3");
    game.unmake_move();
    game.pv_length[0] = 2;
    game.clock.node_count = 123;
    clock_start(&game.clock);
    g->console_output = capture_thinking;
    print_iteration(game, 2, 15, 1, get_timer());
    EXPECT_EQ(thinking_text, "  2.    0.00         123  +0.15   1. ...  e5    2. Nf3   \n");
    thinking_text.clear();
    g->console_output = nullptr;
    g->xboard_output = capture_thinking;
    print_iteration(game, 2, -15, 1, get_timer());
    EXPECT_EQ(thinking_text, "  2   -15      0       123  1. ...  e5 2. Nf3\n");
    thinking_text.clear();
    g->xboard_output = nullptr;
    g->uci_output = capture_thinking;
    game.multipv = 2;
    game.clock.node_count = 5000000000ULL;
    print_iteration(game, 2, 15, 2, get_timer());
    EXPECT_EQ(
        thinking_text,
        "info depth 2 score cp 15 nodes 5000000000 time 0 hashfull 0 multipv 2 pv e7e5 g1f3\n");
  });
}

// The UCI line writes castling as "bestmove" does, and USI drops with "*".
TEST(ThinkingOutputTest, UciLinesWriteMovesAsTheDialect) {
  search_game_t g("crazyhouse");
  g->setup_from_fen("4k3/8/8/8/8/8/8/4K2R[N] w K - 0 1", false);
  with_width(*g, [&](auto& game) {
    game.pv[0][0] = legal_move(game, "e1g1");
    game.pv[0][1] = 0;
    game.pv_length[0] = 1;
    g->uci_output = capture_thinking;
    for (const auto& [partner, star, expected] :
         {std::tuple{true, false, " e1h1"}, std::tuple{false, false, " e1g1"}}) {
      uci_king_takes_partner = partner;
      uci_drops_with_star = star;
      thinking_text.clear();
      print_pv_uci(game);
      EXPECT_EQ(thinking_text, expected);
    }
    game.pv[0][0] = legal_move(game, "N@e4");
    uci_drops_with_star = true;
    thinking_text.clear();
    print_pv_uci(game);
    EXPECT_EQ(thinking_text, " N*e4");
    uci_king_takes_partner = true;
    uci_drops_with_star = false;
  });
}

TEST(ThinkingOutputTest, FailedSearchLinesMarkTheBestMove) {
  search_game_t g("chess");
  g.capture_output();
  with_width(*g, [&](auto& game) {
    movelist_t root;
    movelist_init(root);
    game.generate_legal_moves(&root);
    game.clock.node_count = 7;
    print_failed_search(game, 5, -40, legal_move(game, "g1f3"), '?', root, get_timer());
    // The time columns show the clock, which a slow run (sanitizers, a busy
    // machine) may have moved by a hundredth; they are checked apart.
    std::string text = thinking_text;
    const size_t second_line = text.find('\n') + 1;
    ASSERT_GT(text.size(), second_line + 16) << text;
    EXPECT_LE(std::stod(text.substr(4, 8)), 0.5) << text;
    EXPECT_LE(std::stoi(text.substr(second_line + 10, 6)), 50) << text;
    text.replace(second_line + 10, 6, "     0");
    text.replace(4, 8, "    0.00");
    EXPECT_EQ(text,
              "  5.    0.00           7  -0.40   1. Nf3?\n"
              "  5   -40      0         7  1. Nf3?\n");
    movelist_release(root);
  });
}

// A line whose move is not legal is cut there, for every later reader.
TEST(ThinkingOutputTest, IllegalMoveCutsTheLine) {
  search_game_t g("chess");
  with_width(*g, [&](auto& game) {
    game.pv[0][0] = legal_move(game, "e2e4");
    game.pv[0][1] = legal_move(game, "d2d4");  // White again: not legal after e4.
    game.pv_length[0] = 2;
    print_pv_thinking(game, 0);
    EXPECT_EQ(game.pv_length[0], 1);
  });
}

TEST(ThinkingOutputTest, HashFullWithoutATableIsZero) {
  search_game_t g("chess");
  g->set_hash_size(0);
  EXPECT_EQ(hash_full_permille(*g), 0);
  g->set_hash_size(1024);
  EXPECT_EQ(hash_full_permille(*g), 0);
}

}  // namespace

namespace {

// Lets the search run a while, then ends pondering and analysis as the
// front end's handlers do, entering pending_text (read against the
// analysed position's moves) as the analysis move.
const char* pending_text;
bool end_waiting_after_calls(game_t* game) {
  if (--handler_calls_left >= 0) return false;
  game->pondering = 0;
  game->analysing = 0;
  if (pending_text)
    game->pending_move = game->move_string_to_move(pending_text, &game->analysis_moves);
  return true;
}

TEST(PonderTest, PondersOnTheExpectedReplyAndPutsThePositionBack) {
  search_game_t g("chess", "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
  const std::string before = g.fen();
  g->ponder_move = legal_move(*g, "e1g1");
  handler_calls_left = 2000;
  pending_text = nullptr;
  g->input_handler = end_waiting_after_calls;
  EXPECT_TRUE(g->ponder());
  EXPECT_EQ(g.fen(), before);
  EXPECT_EQ(g->moves_played, 0);
  EXPECT_EQ(std::string(move_to_string(g->ponder_move)), "e1g1");
  EXPECT_FALSE(g->pondering);

  g->ponder_move = 0;
  EXPECT_FALSE(g->ponder());
}

TEST(AnalyseTest, AnalysesUntilLeftAndPlaysAMoveEnteredMeanwhile) {
  for (const char* entered : {static_cast<const char*>(nullptr), "d2d4"}) {
    search_game_t g("chess");
    const std::string before = g.fen();
    handler_calls_left = 3000;
    pending_text = entered;
    g->input_handler = end_waiting_after_calls;
    g->analysing = 1;
    EXPECT_TRUE(g->analyse());
    EXPECT_EQ(g->pending_move, 0u);
    if (entered) {
      EXPECT_EQ(g.last_move(), "d2d4");
      g->unmake_move();
    }
    EXPECT_EQ(g.fen(), before);
    EXPECT_EQ(g->moves_played, 0);
  }
}

}  // namespace

namespace {

// With every root move already reported, the root has nothing to search:
// no score of its own, no best move, nothing in the table.
TEST(SearchRulesTest, RootWithEveryMoveExcludedStoresNothing) {
  search_game_t g("chess", "k7/8/8/8/8/8/1Q6/K7 b - - 0 1");
  with_width(*g, [&](auto& game) {
    game.update_check_status();
    game.multipv = 2;
    game.generate_legal_moves(&game.excluded_root_moves);
    game.best_moves[0] = 0;
    EXPECT_EQ(alphabeta(game, -16000, 16000, 3, 0), -16000);
    EXPECT_EQ(game.best_moves[0], 0u);
    int depth, score, bound;
    move_t move;
    EXPECT_FALSE(probe_hash(game.hash_table, game.board.key, depth, score, bound, move));
  });
}

// The move-count limit draws only a side that is not in check: a mate on
// the limit is still a mate.
TEST(SearchRulesTest, MoveCountLimitDoesNotDrawASideInCheck) {
  search_game_t g("chess", "k7/1Q6/1K6/8/8/8/8/8 b - - 100 80");
  with_width(*g, [&](auto& game) {
    game.board.fifty = uint8_t(game.move_count_limit);
    game.update_check_status();
    EXPECT_EQ(alphabeta(game, -16000, 16000, 2, 1), -15999);
    game.board.status &= uint8_t(~status_in_check);
    EXPECT_EQ(alphabeta(game, -16000, 16000, 2, 1), 0);
  });
}

}  // namespace

namespace {

// Under multi-PV a new think starts without the root moves that the last
// one reported: the first iteration may search any of them.
TEST(MultiPvTest, ANewThinkForgetsTheMovesReportedBefore) {
  search_game_t g("chess", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  g->multipv = 2;
  g->generate_legal_moves(&g->excluded_root_moves);
  ASSERT_EQ(g->think(1), 0);
  EXPECT_EQ(g.last_move(), "a1a8");
}

}  // namespace

namespace {

// The index of the move with that text in the list of ply 0.
template <typename G>
int list_index(G& game, const char* text) {
  const movelist_t& list = game.ply_lists[0];
  for (int i = 0; i < list.count; i++)
    if (std::string(move_to_string(list.moves[i])) == text) return i;
  ADD_FAILURE() << text << " is not in the list";
  return 0;
}

// A killer that promotes scores as a promotion, the hash move above all,
// the second killer as such, and a quiet move without history 0 even on
// a square the rook attacks.
TEST(MoveOrderingTest, RowsComeInTheirOrder) {
  search_game_t g("chess", "1r6/P6k/8/8/8/8/8/K7 w - - 0 1");
  with_width(*g, [&](auto& game) {
    game.update_check_status();
    movelist_t& list = game.ply_lists[0];
    generate_player_moves(game.movegen, list, game.board, 0, false, game.piece_table.decline_types);
    const int hash = list_index(game, "a1b1"), promotion = list_index(game, "a7a8q");
    const int killer = list_index(game, "a1a2"), quiet = list_index(game, "a1b2");
    game.killers[0][0] = list.moves[promotion];
    game.killers[0][1] = list.moves[killer];
    ASSERT_NE(game.static_exchange_evaluation(list.moves[quiet]), 0);
    score_moves(game, 0, list.moves[hash], 0, 0);
    const int queen =
        game.piece_table.piece_value[piece_code_type(move_promotion_piece(list.moves[promotion]))];
    EXPECT_EQ(list.scores[hash], complete_key(16000));
    EXPECT_EQ(list.scores[promotion], complete_key(queen / 10 + 2200));
    EXPECT_EQ(list.scores[killer], complete_key(2000));
    EXPECT_EQ(list.scores[quiet], complete_key(0));
    EXPECT_EQ(game.best_moves[0], list.moves[hash]);
  });
}

TEST(MoveOrderingTest, HistoryPastTheLimitHalvesBothSidesAndOneMaximum) {
  search_game_t g("chess");
  with_width(*g, [&](auto& game) {
    const move_t knight = legal_move(game, "g1f3");
    const int type = move_piece_type(knight), to = move_to(knight);
    game.history[1][type][to] = 301;
    game.history_max[1] = 9000;
    update_history(game, knight, 16000);
    EXPECT_EQ(game.history_max[0], 16000);
    update_history(game, knight, 385);  // 16385: past the limit.
    EXPECT_EQ(game.history_max[0], 8192);
    EXPECT_EQ(game.history[0][type][to], 8192);
    EXPECT_EQ(game.history[1][type][to], 150);
    EXPECT_EQ(game.history_max[1], 9000);
  });
}

}  // namespace
