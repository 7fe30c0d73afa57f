// Move order of the chess start position, perft of the chess suite and of
// crazyhouse positions.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/move_text.h"
#include "generator_fixture.h"

namespace {

// Joins the moves in the order given, so a comparison of the text checks the order as well as the
// set of moves.
std::string texts(const std::vector<move_t>& moves) {
  std::string out;
  for (move_t m : moves) {
    if (!out.empty()) out += ' ';
    out += move_to_string(m);
  }
  return out;
}

TEST(Generator, ChessStartPositionOrder) {
  auto g = make_chess<bb64_t>();
  g->fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(texts(player_moves(*g)),
            "b1a3 b1c3 g1f3 g1h3 a2a3 b2b3 c2c3 d2d3 e2e3 f2f3 g2g3 h2h3 "
            "a2a4 b2b4 c2c4 d2d4 e2e4 f2f4 g2g4 h2h4");
}

}  // namespace

namespace {

struct epd_case_t {
  std::string fen;
  std::vector<uint64_t> counts;  // counts[d - 1] for depth d
};

// Each line is a FEN followed by fields such as "D1 20", split at semicolons. A file that cannot
// be opened gives an empty list, which the size check in ChessSuite turns into a failure.
std::vector<epd_case_t> read_perft_suite() {
  std::vector<epd_case_t> cases;
  std::ifstream in(KORVAT_SOURCE_DIR "/tests/data/perftsuite.epd");
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    epd_case_t c;
    std::getline(fields, c.fen, ';');
    std::string field;
    while (std::getline(fields, field, ';')) {
      unsigned depth = 0;
      unsigned long long count = 0;
      // The depth is parsed but not stored: a count gets its depth from its place in the line, so
      // the fields must run D1, D2, D3 without a gap.
      if (std::sscanf(field.c_str(), " D%u %llu", &depth, &count) == 2) c.counts.push_back(count);
    }
    if (!c.fen.empty()) cases.push_back(c);
  }
  return cases;
}

// Every position of the suite to the deepest depth whose count stays small.
TEST(GeneratorPerft, ChessSuite) {
  const std::vector<epd_case_t> cases = read_perft_suite();
  ASSERT_GT(cases.size(), 100u);
  auto g = make_chess<bb64_t>();
  for (const epd_case_t& c : cases) {
    SCOPED_TRACE(c.fen);
    g->fen(c.fen.c_str());
    // counts[depth] belongs to depth + 1, so the loop looks one ply ahead. With 20, 400, 8902,
    // 197281 it stops at depth 3, as the next count is over 100000.
    int depth = 1;
    while (depth < int(c.counts.size()) && c.counts[depth] <= 100000) depth++;
    EXPECT_EQ(perft(*g, depth), c.counts[depth - 1]) << "depth " << depth;
  }
}

}  // namespace

namespace {

struct perft_case_t {
  const char* fen;
  int depth;
  uint64_t nodes;
};

// Expected counts from an independent engine's crazyhouse.
const perft_case_t crazyhouse_cases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[] w KQkq - 0 1", 4, 197281},
    {"r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQK2R[PNbq] w KQkq - 0 1", 2, 9053},
    {"4k3/1P6/8/3q~4/8/8/6p1/4K2R[PNpn] w K - 0 1", 2, 15006},
    {"4k3/8/8/8/4r3/8/8/4K3[Nn] w - - 0 1", 3, 19464},
    {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR[] w KQkq f6 0 3", 3, 22583},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R[Bp] b KQkq - 0 1", 2, 5157},
    {"2k5/1P1Q~4/8/8/8/8/6p1/4K2R[Rr] b K - 0 1", 3, 12567},
};

// The start position has the chess count of 197281 at depth 4: the earliest capture is at ply 3,
// so no drop is possible before ply 5.
TEST(GeneratorPerft, Crazyhouse) {
  auto g = make_crazyhouse<bb64_t>();
  for (const perft_case_t& c : crazyhouse_cases) {
    SCOPED_TRACE(c.fen);
    g->fen(c.fen);
    EXPECT_EQ(perft(*g, c.depth), c.nodes);
  }
}

}  // namespace
