#pragma once
// The benchmark: a fixed list of chess positions, each searched to a depth
// on a new game. Its total node count is the search's signature (any change
// of the search or the evaluation that moves it shows there), its speed the
// engine's nodes per second.
//
// All output goes to standard output with plain printing (it is not logged).

#include <cstdint>

struct perft_test_t;

// The benchmark positions: 16 chess FENs in perft rows with depth and count
// 0, the start position first, ended by a row without a position.
extern const perft_test_t benchmark_positions[];

// Searches every benchmark position to the depth, printing a dot for each,
// then the total nodes, the elapsed time and the nodes per second. Stops at
// a search that abort_search ended ("*** Aborted"; its nodes do not count).
// Returns the elapsed microseconds; the total nodes go to total_nodes when
// it is given.
int64_t benchmark(int depth, uint64_t* total_nodes = nullptr);
