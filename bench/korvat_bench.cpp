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
//       running total), for comparing move trees with another engine;
//   korvat-bench [-f FILE] search VARIANT DEPTH [FEN]
//       thinks to DEPTH on one position; prints
//       "nodes N ms T nps X bestmove M";
//   korvat-bench benchmark [DEPTH]
//       the engine's benchmark (chess positions, depth 10 without DEPTH);
//   korvat-bench suite wac|sts|EPDFILE
//       a test suite at one second a move, ending with its score.
//   korvat-bench [-f FILE] eval VARIANT [GAMES]
//       the static evaluation's speed on positions of random games.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "evaluation_bench.h"
#include "front_end/benchmark.h"
#include "front_end/perft.h"
#include "front_end/test_positions.h"
#include "front_end/test_suite.h"
#include "game/move_text.h"
#include "search/chess_clock.h"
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
               "       korvat-bench [-f FILE] divide VARIANT DEPTH [FEN]\n"
               "       korvat-bench [-f FILE] search VARIANT DEPTH [FEN]\n"
               "       korvat-bench benchmark [DEPTH]\n"
               "       korvat-bench suite wac|sts|EPDFILE\n"
               "       korvat-bench [-f FILE] eval VARIANT [GAMES]\n");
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

// A depth argument of 0 to 64; -1 when it is not one.
int read_depth(const char* text) {
  char* end = nullptr;
  const long depth = std::strtol(text, &end, 10);
  return *text == 0 || *end != 0 || depth < 0 || depth > 64 ? -1 : int(depth);
}

int search_one(const char* file, const char* variant, const char* depth_text,
               const std::string& fen) {
  const int depth = read_depth(depth_text);
  if (depth < 0) return usage();
  game_t* game = create_game(variant, file);
  if (!game) {
    std::fprintf(stderr, "korvat-bench: unknown variant %s\n", variant);
    return 1;
  }
  game->start_new_game();
  if (!fen.empty()) game->setup_from_fen(fen.c_str(), false);
  const int64_t moves_before = game->get_moves_played();
  const int64_t start = get_timer();
  game->think(depth);
  const bench_result_t r{game->clock.node_count, get_timer() - start};
  const move_t best = game->get_moves_played() > moves_before
                          ? game->move_history[game->get_moves_played() - 1]
                          : null_move;
  std::printf("nodes %llu ms %lld nps %.0f bestmove %s\n", (unsigned long long)r.nodes,
              (long long)(r.microseconds / 1000), nodes_per_second(r),
              best ? move_to_string(best) : "(none)");
  delete game;
  return 0;
}

int run_benchmark(const char* depth_text) {
  const int depth = depth_text ? read_depth(depth_text) : 10;
  if (depth < 0) return usage();
  benchmark(depth);
  return 0;
}

// The suite of a name, or the EPD lines of a file.
int run_suite(const char* name) {
  if (std::string(name) == "wac") {
    run_test_suite(wac_positions);
    return 0;
  }
  if (std::string(name) == "sts") {
    run_test_suite(sts_positions);
    return 0;
  }
  std::ifstream in(name);
  if (!in) {
    std::fprintf(stderr, "korvat-bench: cannot read %s\n", name);
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  std::vector<const char*> list;
  for (const std::string& line : lines) list.push_back(line.c_str());
  list.push_back(nullptr);
  run_test_suite(list.data());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  init_hash_keys();
  const uint64_t search_hash_size = default_hash_size;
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
  if (command == "benchmark" || command == "suite" || command == "search")
    default_hash_size = search_hash_size;
  if (command == "benchmark" && argc - arg <= 2)
    return run_benchmark(argc - arg == 2 ? argv[arg + 1] : nullptr);
  if (command == "suite" && argc - arg == 2) return run_suite(argv[arg + 1]);
  if (command == "eval" && (argc - arg == 2 || argc - arg == 3)) {
    const int games = argc - arg == 3 ? std::atoi(argv[arg + 2]) : 20;
    game_t* game = create_game(argv[arg + 1], file);
    if (!game || games <= 0) {
      std::fprintf(stderr, "korvat-bench: unknown variant %s\n", argv[arg + 1]);
      delete game;
      return 1;
    }
    const int status = evaluation_bench(game, games);
    delete game;
    return status;
  }
  if ((command != "perft" && command != "divide" && command != "search") || argc - arg < 3)
    return usage();

  // The FEN may come as one argument or as its fields.
  std::string fen;
  for (int i = arg + 3; i < argc; i++) {
    if (!fen.empty()) fen += ' ';
    fen += argv[i];
  }
  if (command == "search") return search_one(file, argv[arg + 1], argv[arg + 2], fen);
  return bench_one(file, argv[arg + 1], argv[arg + 2], fen, command == "divide");
}
