// Perft and the perft tables: the quick rows of every table with both
// generators, the per-move listing, the failure report of a table, the
// stop flag, and depths at and beyond the edges.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "front_end/perft.h"
#include "front_end/perft_tables.h"
#include "game/game.h"
#include "small_hash.h"
#include "variants/variant_table.h"

namespace {

// Rows up to this many nodes run in the quick suite; the rest in the slow one.
constexpr uint64_t quick_row_nodes = 600000;

const char* const chess_start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A started game of the variant set to the position; deletes it at the end.
struct position_t {
  small_hash_t hash;
  game_t* game;
  position_t(const char* variant, const char* fen) : game(create_variant_game(variant)) {
    if (!game) return;
    game->start_new_game();
    game->setup_from_fen(fen, false);
  }
  ~position_t() { delete game; }
  std::string fen() const { return game->make_fen_string(nullptr); }
};

// The rows of a table that the quick suite runs, ended by an empty row.
std::vector<perft_test_t> quick_rows(const perft_test_t* table) {
  std::vector<perft_test_t> rows;
  for (int k = 0; table[k].fen; k++)
    if (table[k].nodes <= quick_row_nodes) rows.push_back(table[k]);
  rows.push_back({nullptr, 0, 0});
  return rows;
}

using table_case_t = std::tuple<int, bool>;  // Table index, legal generator.

class perft_quick_rows_test : public ::testing::TestWithParam<table_case_t> {
 protected:
  small_hash_t hash;
};

TEST_P(perft_quick_rows_test, match) {
  const auto [index, legal] = GetParam();
  const perft_table_t& table = perft_tables[index];
  const std::vector<perft_test_t> rows = quick_rows(table.rows);
  testing::internal::CaptureStdout();
  const bool passed = test_perft_table(table.title, table.variant, rows.data(), legal);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(passed) << output;
  EXPECT_EQ(output, std::string(rows.size() - 1, '.'));
}

INSTANTIATE_TEST_SUITE_P(
    tables, perft_quick_rows_test,
    ::testing::Combine(::testing::Range(0, perft_table_count), ::testing::Bool()),
    [](const ::testing::TestParamInfo<table_case_t>& info) {
      return std::string(perft_tables[std::get<0>(info.param)].variant) +
             (std::get<1>(info.param) ? "_legal" : "_pseudo_legal");
    });

TEST(perft_tables, hold_the_specified_rows) {
  const struct {
    const char* title;
    const char* variant;
    int rows;
  } expected[perft_table_count] = {
      {"Chess", "chess", 50},         {"Spartan", "spartan", 7},   {"Shogi", "shogi", 3},
      {"XiangQi", "xiangqi", 3},      {"Seirawan", "seirawan", 4}, {"Sittuyin", "sittuyin", 2},
      {"Crazyhouse", "crazyhouse", 3},
  };
  for (int i = 0; i < perft_table_count; i++) {
    EXPECT_STREQ(perft_tables[i].title, expected[i].title);
    EXPECT_STREQ(perft_tables[i].variant, expected[i].variant);
    int rows = 0;
    while (perft_tables[i].rows[rows].fen) rows++;
    EXPECT_EQ(rows, expected[i].rows) << expected[i].title;
  }
  // The two Sittuyin rows are one row twice.
  EXPECT_STREQ(sittuyin_perft_tests[0].fen, sittuyin_perft_tests[1].fen);
  EXPECT_EQ(sittuyin_perft_tests[0].nodes, sittuyin_perft_tests[1].nodes);
}

// Positions where the pseudo-legal list holds moves that leave the mover in
// check (pins, checks, kings that may not face each other, two kings).
struct depth_one_case_t {
  const char* variant;
  const char* fen;
  uint64_t nodes;
};

const depth_one_case_t depth_one_cases[] = {
    {"chess", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 48},
    {"chess", "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 6},
    {"chess", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 0},
    {"xiangqi", "4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1", 1},
    {"spartan", "l1k2k1l/hh4hh/8/2Q5/8/8/PP3PPP/4K3 b - - 0 1", 8},
    {"shogi", "3lkl3/3n1n3/9/9/9/2p6/9/P8/4K4 [PLNSGBRrbgsnlp] w 0 1", 485},
};

TEST(perft, depth_one_pseudo_legal_counts_the_legal_moves) {
  for (const depth_one_case_t& c : depth_one_cases) {
    position_t p(c.variant, c.fen);
    ASSERT_NE(p.game, nullptr) << c.variant;
    movelist_t list;
    movelist_init(list);
    EXPECT_EQ(uint64_t(p.game->generate_legal_moves(&list)), c.nodes) << c.fen;
    movelist_release(list);
    EXPECT_EQ(perft(p.game, 1, 0, false), c.nodes) << c.fen;
    EXPECT_EQ(perft(p.game, 1, 0, true), c.nodes) << c.fen;
  }
}

// The lines of a per-move listing: move, count and running total.
struct listed_move_t {
  std::string move;
  uint64_t count, total;
};

std::vector<listed_move_t> parse_listing(const std::string& output) {
  std::vector<listed_move_t> lines;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    EXPECT_EQ(line.size(), 8u + 1 + 10 + 1 + 10) << '"' << line << '"';
    listed_move_t m;
    std::istringstream fields(line);
    fields >> m.move >> m.count >> m.total;
    lines.push_back(m);
  }
  return lines;
}

// Silent levels take shortcuts (moves proved legal from the pins are not
// tested); levels that print walk the tree through the game's operations
// alone. Both must count alike, here on positions full of pins: en passant
// against a rank pin, a lance, a cannon's screen, two kings, gating pieces.
struct shortcut_case_t {
  const char* variant;
  const char* fen;
  int depth;
  uint64_t nodes;
};

const shortcut_case_t shortcut_cases[] = {
    {"chess", "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 3, 863},
    {"chess", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, 2039},
    {"shogi", "4k4/9/4l4/9/9/9/4G4/9/4K4 [Pp] w 0 1", 2, 5854},
    {"xiangqi", "3k5/4a4/4ea3/p3p3p/2e3p2/P1P1P1r1P/9/4E1H2/3RA4/2EAK2c1 w - - 0 1", 3, 4658},
    {"spartan", "l1k2k1l/hh4hh/8/2Q5/8/8/PP3PPP/4K3 b - - 0 1", 3, 5798},
    {"seirawan", "r3k2r/pppqbppp/2np1n2/4p3/2B1P1b1/2NP1N2/PPPB1PPP/R3K2R[HEhe] w KQkq - 0 1",
     2, 3796},
};

TEST(perft, shortcuts_count_as_the_game_operations_do) {
  for (const shortcut_case_t& c : shortcut_cases) {
    position_t p(c.variant, c.fen);
    const uint64_t silent = perft(p.game, c.depth, 0, false);
    testing::internal::CaptureStdout();
    const uint64_t listed = perft(p.game, c.depth, c.depth, false);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(silent, listed) << c.fen;
    EXPECT_EQ(silent, c.nodes) << c.fen;
  }
}

TEST(perft, print_depth_one_lists_every_root_move_with_a_running_total) {
  for (const bool legal : {true, false}) {
    // The black queen covers squares next to the white king: the
    // pseudo-legal list holds king moves into check, listed with a count of 0.
    position_t p("chess", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R w KQkq - 0 1");
    const std::string before = p.fen();
    movelist_t list;
    movelist_init(list);
    if (legal) {
      p.game->generate_legal_moves(&list);
    } else {
      p.game->generate_moves(&list);
    }
    const int listed = list.count;
    movelist_release(list);

    testing::internal::CaptureStdout();
    const uint64_t nodes = perft(p.game, 2, 1, legal);
    const std::vector<listed_move_t> lines = parse_listing(testing::internal::GetCapturedStdout());
    ASSERT_EQ(int(lines.size()), listed);
    uint64_t sum = 0;
    int empty = 0;
    for (const listed_move_t& m : lines) {
      sum += m.count;
      EXPECT_EQ(m.total, sum) << m.move;
      if (m.count == 0) empty++;
    }
    EXPECT_EQ(lines.back().total, nodes);
    EXPECT_EQ(nodes, perft(p.game, 2, 0, false));
    EXPECT_EQ(empty > 0, !legal);
    EXPECT_EQ(p.fen(), before);
  }
}

TEST(perft, print_depth_two_lists_the_replies_under_each_move) {
  position_t p("chess", "7k/8/8/8/8/8/8/K7 w - - 0 1");
  testing::internal::CaptureStdout();
  const uint64_t nodes = perft(p.game, 2, 2, true);
  const std::vector<listed_move_t> lines = parse_listing(testing::internal::GetCapturedStdout());
  // Three root moves, each listed after black's three replies to it.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(nodes, 9u);
  EXPECT_EQ(lines[3].move, "Ka1-b1");
  EXPECT_EQ(lines[3].count, 3u);
  EXPECT_EQ(lines[11].total, 9u);
}

TEST(perft, lines_use_long_notation) {
  position_t p("chess", chess_start);
  testing::internal::CaptureStdout();
  perft(p.game, 1, 1, true);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("  Ng1-f3          1          "), std::string::npos) << output;
}

TEST(perft, depth_zero_and_below_count_the_position_itself) {
  position_t p("chess", chess_start);
  testing::internal::CaptureStdout();
  EXPECT_EQ(perft(p.game, 0, 1, true), 1u);
  EXPECT_EQ(perft(p.game, -3, 1, false), 1u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(perft, depths_beyond_the_per_ply_lists_are_counted_safely) {
  // Stalemate and checkmate: no moves at any depth, so a huge depth returns
  // at once, and the position is left as it was.
  for (const char* fen : {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",
                          "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"}) {
    position_t p("chess", fen);
    const std::string before = p.fen();
    EXPECT_EQ(perft(p.game, ply_list_count + 20, 0, false), 0u);
    EXPECT_EQ(perft(p.game, ply_list_count + 20, 0, true), 0u);
    EXPECT_EQ(p.fen(), before);
  }
}

TEST(perft, leaves_the_game_as_it_found_it) {
  position_t p("crazyhouse", "rnb1kbnr/Ppp1pppp/p7/3q4/8/8/PPPP1PPP/RNBQKBNR[p] w KQkq - 0 4");
  const std::string before = p.fen();
  const int64_t played = p.game->get_moves_played();
  EXPECT_EQ(perft(p.game, 3, 0, false), 90329u);
  EXPECT_EQ(perft(p.game, 2, 0, true), 2468u);
  EXPECT_EQ(p.fen(), before);
  EXPECT_EQ(p.game->get_moves_played(), played);
}

TEST(perft, stop_flag_returns_the_count_so_far) {
  position_t p("chess", chess_start);
  abort_search = true;
  // Every level stops after its first move: one leaf has been counted.
  EXPECT_EQ(perft(p.game, 4, 0, false), 1u);
  EXPECT_EQ(perft(p.game, 4, 0, true), 1u);
  testing::internal::CaptureStdout();
  EXPECT_EQ(perft(p.game, 3, 1, true), 1u);
  EXPECT_EQ(parse_listing(testing::internal::GetCapturedStdout()).size(), 1u);
  abort_search = false;
  EXPECT_EQ(perft(p.game, 3, 0, false), 8902u);
}

TEST(test_perft_table, reports_the_first_failing_row_and_stops) {
  small_hash_t hash;
  const perft_test_t rows[] = {
      {chess_start, 1, 20},
      {chess_start, 2, 401},
      {chess_start, 3, 8902},
      {nullptr, 0, 0},
  };
  for (const bool legal : {false, true}) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(test_perft_table("Probe", "chess", rows, legal));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("..\n*** Failed at Probe position 1 (") + chess_start +
                  "):\n    Expected 401 nodes at depth 2, got 400 nodes\n");
  }
}

TEST(test_perft_table, passes_an_empty_table_and_refuses_an_unknown_variant) {
  small_hash_t hash;
  const perft_test_t empty[] = {{nullptr, 0, 0}};
  EXPECT_TRUE(test_perft_table("Empty", "chess", empty, false));
  const perft_test_t rows[] = {{chess_start, 1, 20}, {nullptr, 0, 0}};
  testing::internal::CaptureStdout();
  EXPECT_FALSE(test_perft_table("Nowhere", "no-such-variant", rows, false));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string("\n*** Failed at Nowhere position 0 (") + chess_start +
                "):\n    Unknown variant no-such-variant\n");
}

}  // namespace
