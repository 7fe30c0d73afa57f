/*
 * Runs a fixed list of chess positions through the search and adds up the node counts and the
 * time. Each position gets a game of its own, which is created, silenced, set up from the FEN,
 * searched and deleted before the next one starts. The node counter lives in that game's clock, so
 * it must be read before the delete.
 */
#include "front_end/benchmark.h"

#include <cstdio>

#include "front_end/perft.h"
#include "front_end/perft_tables.h"
#include "front_end/self_tests.h"
#include "game/game.h"
#include "search/chess_clock.h"
#include "variants/variant_table.h"

// Openings, middle games and endings, quiet and tactical.
const perft_test_t benchmark_positions[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 0},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 0, 0},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 0, 0},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 0, 0},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 0, 0},
    {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 0, 0},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 0, 0},
    {"rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4", 0, 0},
    {"r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3", 0, 0},
    {"r1bqkbnr/pp1ppppp/2n5/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 0, 0},
    {"2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 1", 0, 0},
    {"8/7p/5k2/5p2/p1p2P2/Pr1pPK2/1P1R3P/8 b - - 0 1", 0, 0},
    {"1kr5/3n4/q3p2p/p2n2p1/PppB1P2/5BP1/1P2Q2P/3R2K1 w - - 0 1", 0, 0},
    {"8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1", 0, 0},
    {"1K1k4/1P6/8/8/8/8/r7/2R5 w - - 0 1", 0, 0},
    {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 0, 0},
    {nullptr, 0, 0},
};

int64_t benchmark(int depth, uint64_t* total_nodes) {
  // The timer counts microseconds and also covers the creation and set-up of the games, not just
  // their searches.
  const int64_t start = get_timer();
  uint64_t nodes = 0;
  for (const perft_test_t* row = benchmark_positions; row->fen; row++) {
    game_t* game = create_variant_game("chess");
    game->start_new_game();
    // Both random settings are cleared so that the node total can serve as a signature that
    // repeats from run to run.
    game->random_noise = 0;
    game->random_amplitude = 0;
    game->console_output = nullptr;
    game->uci_output = nullptr;
    game->xboard_output = nullptr;
    game->setup_from_fen(row->fen, false);
    game->input_handler = self_test_input_handler;
    std::printf(".");
    std::fflush(stdout);
    game->think(depth);
    const uint64_t searched = game->clock.node_count;
    delete game;
    // Tested after the delete, so an aborted run frees its game as well; the totals are still
    // printed, for the positions finished before.
    if (abort_search) {
      std::printf("\n*** Aborted");
      break;
    }
    nodes += searched;
  }
  const int64_t elapsed = get_timer() - start;
  std::printf("\n");
  std::printf("%llu nodes searched\n", (unsigned long long)nodes);
  std::printf("Elapsed time %llu ms\n", (unsigned long long)(elapsed / 1000));
  // Nodes times a million over microseconds: 3000000 nodes in 2000000 microseconds print as
  // 1.5e+06.
  std::printf("%g nodes / s\n", double(nodes) * 1000000.0 / double(elapsed));
  if (total_nodes) *total_nodes = nodes;
  return elapsed;
}
