// The differential perft sweep of the quick suite, wider and deeper: more
// playouts per start position, more positions per playout, and depths up
// to 4 with larger trees.

#include "../perft_differential_fixture.h"

namespace {

using namespace perft_differential;

class perft_differential_sweep : public ::testing::TestWithParam<start_t> {};

TEST_P(perft_differential_sweep, silent_perft_counts_as_the_game_operations) {
  const sweep_t sweep{1000, 30, 120, 4, 4, 40000};
  sweep_result_t result;
  ASSERT_TRUE(sweep_start(GetParam(), sweep, result)) << GetParam().label();
  EXPECT_GT(result.positions, 0);
  for (const std::string& failure : result.failures) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(starts, perft_differential_sweep, ::testing::ValuesIn(all_starts()),
                         [](const ::testing::TestParamInfo<start_t>& info) {
                           return test_name(info.index, info.param);
                         });

}  // namespace
