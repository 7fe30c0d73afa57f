#include "fuzz_support.h"

namespace {

const char* const example_file = KORVAT_SOURCE_DIR "/data/variants.txt";


struct built_game_t {
  std::unique_ptr<game_t> game;
  std::unique_ptr<board_tables_snapshot_t<bb64_t>> narrow_tables;
  std::unique_ptr<board_tables_snapshot_t<bb128_t>> wide_tables;
  bool tried = false;
};

built_game_t built[fuzz_variant_count];
int current = -1;

// Builds a game with a small hash table and quiet messages, and keeps a
// copy of the tables its width now holds.
void build(int index) {
  built_game_t& b = built[index];
  b.tried = true;
  default_hash_size = 1024;
  xboard_output = nullptr;
  const fuzz_variant_t& v = fuzz_variants[index];
  game_t* game = v.from_file ? load_user_variant(example_file, v.name) : create_variant_game(v.name);
  if (!game) {
    std::fprintf(stderr, "cannot build %s: %s\n", v.name, last_variant_error());
    return;
  }
  b.game.reset(game);
  if (dynamic_cast<game_template_t<bb128_t>*>(game))
    b.wide_tables = std::make_unique<board_tables_snapshot_t<bb128_t>>();
  else
    b.narrow_tables = std::make_unique<board_tables_snapshot_t<bb64_t>>();
}

}  // namespace

game_t* fuzz_game(unsigned choice) {
  const int index = int(choice % fuzz_variant_count);
  built_game_t& b = built[index];
  if (!b.tried) {
    build(index);
    current = index;
  } else if (current != index) {
    if (b.narrow_tables) b.narrow_tables->restore();
    if (b.wide_tables) b.wide_tables->restore();
    current = index;
  }
  if (!b.game) return nullptr;
  b.game->error_output = fuzz_count_error;
  b.game->xboard_output = nullptr;
  // The start position without a new hash table each time.
  b.game->setup_from_fen(b.game->start_fen, false);
  return b.game.get();
}

// Called once by libFuzzer before the first input: the hash keys are drawn
// at start-up, as the programs do.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  init_hash_keys();
  return 0;
}
