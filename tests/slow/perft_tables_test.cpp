// The seven built-in perft tables in full, each with both generators at the
// top level, as "test movegen" and "test legal movegen" run them (one test
// per table and generator, so that they can run side by side).

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "front_end/perft.h"
#include "front_end/perft_tables.h"
#include "game/game.h"

namespace {

// The games of the tables need no transposition table to speak of.
struct small_hash_t {
  uint64_t saved = default_hash_size;
  small_hash_t() { default_hash_size = 1024; }
  ~small_hash_t() { default_hash_size = saved; }
};

using table_case_t = std::tuple<int, bool>;  // Table index, legal generator.

class perft_tables_test : public ::testing::TestWithParam<table_case_t> {
 protected:
  small_hash_t hash;
};

TEST_P(perft_tables_test, every_row_matches) {
  const auto [index, legal] = GetParam();
  const perft_table_t& table = perft_tables[index];
  testing::internal::CaptureStdout();
  const bool passed = test_perft_table(table.title, table.variant, table.rows, legal);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(passed) << output;
}

INSTANTIATE_TEST_SUITE_P(
    tables, perft_tables_test,
    ::testing::Combine(::testing::Range(0, perft_table_count), ::testing::Bool()),
    [](const ::testing::TestParamInfo<table_case_t>& info) {
      return std::string(perft_tables[std::get<0>(info.param)].variant) +
             (std::get<1>(info.param) ? "_legal" : "_pseudo_legal");
    });

}  // namespace
