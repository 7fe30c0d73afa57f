#include "front_end/benchmark.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "captured_stdout.h"
#include "front_end/perft_tables.h"
#include "game/hash_keys.h"
#include "small_hash.h"

namespace {

// The total node count of the benchmark to depth 5 with the small table
// of the tests: the signature of the search and the evaluation. A change of
// either that moves it updates it here, saying so in its commit message.
constexpr uint64_t benchmark_signature = 117589;

TEST(Benchmark, SignatureAndReport) {
  init_hash_keys();
  small_hash_t small_hash;
  uint64_t nodes = 0;
  int64_t elapsed = 0;
  const std::string report = captured_stdout([&] { elapsed = benchmark(5, &nodes); });
  EXPECT_EQ(nodes, benchmark_signature);
  EXPECT_GT(elapsed, 0);
  // Sixteen dots, then the three lines of figures.
  ASSERT_EQ(report.substr(0, 17), std::string(16, '.') + "\n") << report;
  unsigned long long printed = 0, ms = 0;
  double rate = 0;
  char end = 0;
  const char* form = "%llu nodes searched\nElapsed time %llu ms\n%lg nodes / s%c";
  ASSERT_EQ(std::sscanf(report.c_str() + 17, form, &printed, &ms, &rate, &end), 4) << report;
  EXPECT_EQ(end, '\n');
  EXPECT_EQ(printed, nodes);
  EXPECT_EQ(report.back(), '\n');
}

TEST(Benchmark, SixteenChessPositionsFromTheStart) {
  int count = 0;
  while (benchmark_positions[count].fen) count++;
  EXPECT_EQ(count, 16);
  EXPECT_STREQ(benchmark_positions[0].fen,
               "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

}  // namespace
