/*
 * Collects the sample positions as FEN strings first, then sets up each one again and times only
 * the repeated evaluation calls, so neither move generation nor FEN parsing counts in the rate.
 */
#include "evaluation_bench.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game_template.h"
#include "platform/platform.h"

namespace {

// Positions of reproducible random games.
std::vector<std::string> sample_positions(game_t& game, int games) {
  std::vector<std::string> fens;
  movelist_t list;
  movelist_init(list);
  uint32_t seed = 12345;
  for (int g = 0; g < games; g++) {
    game.start_new_game();
    for (int ply = 0; ply < 40; ply++) {
      const int count = game.generate_legal_moves(&list);
      if (count == 0) break;
      // The seed runs on across games, so they draw different numbers, yet a rerun draws the same
      // ones.
      seed = seed * 1664525u + 1013904223u;
      // The low bits of such a generator repeat with short periods, hence the shift.
      game.make_move(list.moves[(seed >> 8) % uint32_t(count)]);
      // Taken after plies 3, 7, up to 39: a full game gives 10 positions, one that ends within
      // three moves none.
      if (ply % 4 == 3) fens.push_back(game.make_fen_string(nullptr));
    }
  }
  movelist_release(list);
  return fens;
}

template <bitboard_width B>
int run(game_template_t<B>& game, int games) {
  const std::vector<std::string> fens = sample_positions(game, games);
  eval_cache_t* cache = game.eval_cache;
  // Otherwise repeats of one position could be answered from the cache; the pointer is put back
  // after the loop.
  game.eval_cache = nullptr;
  constexpr int repeats = 100;
  int64_t evals = 0, elapsed = 0;
  // A hash of every score, to see that a faster evaluation scores alike.
  uint64_t checksum = 0;
  for (const std::string& fen : fens) {
    game.setup_from_fen(fen.c_str(), false);
    const int side = game.board.side_to_move;
    const int64_t start = monotonic_microseconds();
    int score = 0;
    for (int i = 0; i < repeats; i++) score = game.evaluate(side, -16000, 16000);
    elapsed += monotonic_microseconds() - start;
    evals += repeats;
    // Multiplying before adding makes the order of the scores count too.
    checksum = checksum * 1000003u + uint64_t(int64_t(score));
  }
  game.eval_cache = cache;
  std::printf("positions %zu evals %lld ms %lld evals/s %.0f checksum %016llx\n", fens.size(),
              (long long)evals, (long long)(elapsed / 1000),
              elapsed > 0 ? double(evals) * 1e6 / double(elapsed) : 0.0, (unsigned long long)checksum);
  return 0;
}

}  // namespace

int evaluation_bench(game_t* game, int games) {
  if (auto* wide = dynamic_cast<game_template_t<bb128_t>*>(game)) return run(*wide, games);
  return run(*dynamic_cast<game_template_t<bb64_t>*>(game), games);
}
