// Perft speed measurements.
//
//   korvat-bench
//       perft of the start positions of six variants, as a table of nodes,
//       time and nodes per second;
//   korvat-bench [-f FILE] perft VARIANT DEPTH [FEN]
//       perft of one position (the start position without a FEN) of a
//       variant known by name or alias, or of a variant of FILE; prints
//       "nodes N ms T nps X";
//   korvat-bench [-f FILE] divide VARIANT DEPTH [FEN]
//       the same perft with one line per root move (move, its count, the
//       running total), for comparing move trees with another engine.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "front_end/perft.h"
#include "game/game.h"
#include "game/hash_keys.h"
#include "platform/platform.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

namespace {

struct bench_case_t {
  const char* variant;
  int depth;
};

// The start positions the plain run measures.
const bench_case_t bench_cases[] = {
    {"chess", 6}, {"xiangqi", 5}, {"shogi", 5}, {"crazyhouse", 5}, {"capablanca", 5}, {"grand", 4},
};

struct bench_result_t {
  uint64_t nodes;
  int64_t microseconds;
};

// A new game of the variant: by name or alias, else, given a file, the
// block of that file whose title holds the name.
game_t* create_game(const char* variant, const char* file) {
  if (game_t* game = create_variant_game(variant)) return game;
  return file ? load_user_variant(file, variant) : nullptr;
}

bench_result_t run_perft(game_t* game, int depth, const char* fen, int print_depth = 0) {
  game->start_new_game();
  if (fen) game->setup_from_fen(fen, false);
  const int64_t start = monotonic_microseconds();
  const uint64_t nodes = perft(game, depth, print_depth, false);
  return {nodes, monotonic_microseconds() - start};
}

double nodes_per_second(const bench_result_t& r) {
  return r.microseconds > 0 ? double(r.nodes) * 1e6 / double(r.microseconds) : 0.0;
}

int usage() {
  std::fprintf(stderr,
               "usage: korvat-bench\n"
               "       korvat-bench [-f FILE] perft VARIANT DEPTH [FEN]\n"
               "       korvat-bench [-f FILE] divide VARIANT DEPTH [FEN]\n");
  return 2;
}

int bench_table() {
  std::printf("%-12s %5s %12s %9s %12s\n", "variant", "depth", "nodes", "ms", "nps");
  for (const bench_case_t& c : bench_cases) {
    game_t* game = create_game(c.variant, nullptr);
    if (!game) {
      std::printf("%-12s cannot be created\n", c.variant);
      continue;
    }
    const bench_result_t r = run_perft(game, c.depth, nullptr);
    delete game;
    std::printf("%-12s %5d %12llu %9lld %12.0f\n", c.variant, c.depth,
                (unsigned long long)r.nodes, (long long)(r.microseconds / 1000),
                nodes_per_second(r));
    std::fflush(stdout);
  }
  return 0;
}

int bench_one(const char* file, const char* variant, const char* depth_text, const std::string& fen,
              bool divide) {
  char* end = nullptr;
  const long depth = std::strtol(depth_text, &end, 10);
  if (*depth_text == 0 || *end != 0 || depth < 0 || depth > 64) return usage();
  game_t* game = create_game(variant, file);
  if (!game) {
    std::fprintf(stderr, "korvat-bench: unknown variant %s\n", variant);
    return 1;
  }
  const bench_result_t r =
      run_perft(game, int(depth), fen.empty() ? nullptr : fen.c_str(), divide ? 1 : 0);
  delete game;
  std::printf("nodes %llu ms %lld nps %.0f\n", (unsigned long long)r.nodes,
              (long long)(r.microseconds / 1000), nodes_per_second(r));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  init_hash_keys();
  // Perft does not use the transposition table; keep each game's small.
  default_hash_size = 1024;

  int arg = 1;
  const char* file = nullptr;
  if (arg + 1 < argc && std::string(argv[arg]) == "-f") {
    file = argv[arg + 1];
    load_variant_file(file);
    arg += 2;
  }
  if (arg == argc) return file ? usage() : bench_table();
  const std::string command = argv[arg];
  if ((command != "perft" && command != "divide") || argc - arg < 3) return usage();

  // The FEN may come as one argument or as its fields.
  std::string fen;
  for (int i = arg + 3; i < argc; i++) {
    if (!fen.empty()) fen += ' ';
    fen += argv[i];
  }
  return bench_one(file, argv[arg + 1], argv[arg + 2], fen, command == "divide");
}
