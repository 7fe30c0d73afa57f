// The silent perft, with its shortcuts for moves proved to keep the royal
// piece safe, counts as a plain walk through the game's operations does:
// on positions along random playouts of every built-in variant, "test",
// every block of the example variant file and a few set pieces, at depths
// 1 to 3 with the trees kept small. tests/slow/ sweeps more and deeper.

#include "perft_differential_fixture.h"

namespace {

using namespace perft_differential;

class perft_differential_test : public ::testing::TestWithParam<start_t> {};

TEST_P(perft_differential_test, silent_perft_counts_as_the_game_operations) {
  const sweep_t sweep{1, 3, 40, 8, 3, 3000};
  sweep_result_t result;
  ASSERT_TRUE(sweep_start(GetParam(), sweep, result)) << GetParam().label();
  EXPECT_GT(result.positions, 0);
  for (const std::string& failure : result.failures) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(starts, perft_differential_test, ::testing::ValuesIn(all_starts()),
                         [](const ::testing::TestParamInfo<start_t>& info) {
                           return test_name(info.index, info.param);
                         });

}  // namespace
