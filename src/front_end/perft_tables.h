#pragma once
// The built-in perft tables: positions of seven variants, each in the
// variant's own FEN form, with the number of leaf nodes to a depth.

#include <cstdint>

// One row; a row with a null position ends a table.
struct perft_test_t {
  const char* fen;
  int depth;
  uint64_t nodes;
};

// One table with the title it is reported under and the variant it runs on.
struct perft_table_t {
  const char* title;
  const char* variant;
  const perft_test_t* rows;
};

extern const perft_test_t chess_perft_tests[];
extern const perft_test_t spartan_perft_tests[];
extern const perft_test_t shogi_perft_tests[];
extern const perft_test_t xiangqi_perft_tests[];
extern const perft_test_t seirawan_perft_tests[];
extern const perft_test_t sittuyin_perft_tests[];
extern const perft_test_t crazyhouse_perft_tests[];

// The seven tables in the order the move-generation test runs them.
constexpr int perft_table_count = 7;
extern const perft_table_t perft_tables[perft_table_count];
