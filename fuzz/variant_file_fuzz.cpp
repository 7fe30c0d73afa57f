// Variant-description files. The input is the file; its first block is
// loaded. A game that loads starts, writes its start position as a text
// that reads back with the same keys, has both keys right, and plays a
// short perft whose moves make and take back cleanly.

#include <sys/mman.h>
#include <unistd.h>

#include "fuzz_support.h"

namespace {

// The input as a file, without touching the disk.
const char* file_of(const uint8_t* data, size_t size) {
  static int fd = -1;
  static char path[64];
  if (fd < 0) {
    fd = memfd_create("korvat_variant", 0);
    if (fd < 0) std::abort();
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  }
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size)) std::abort();
  return path;
}

// Leaf count of a perft that stops adding work once budget nodes are made.
template <bitboard_width B>
uint64_t perft(game_template_t<B>& game, const key_origin_t<B>& origin, int depth,
               int64_t& budget) {
  movelist_t list;
  movelist_init(list);
  const int count = generate_legal_moves(game.movegen, list, game.board);
  uint64_t nodes = 0;
  for (int i = 0; i < count && budget > 0; i++, budget--) {
    game.make_move(list.moves[i]);
    game.update_check_status();
    check_keys_after_moves(game, origin, "perft");
    nodes += depth > 1 ? perft(game, origin, depth - 1, budget) : 1;
    game.unmake_move();
  }
  movelist_release(list);
  return nodes;
}

template <bitboard_width B>
void run(game_template_t<B>& game) {
  game.error_output = fuzz_count_error;
  game.xboard_output = nullptr;
  game.start_new_game();
  check_keys_after_setup(game, "start position");
  const position_print_t<B> start(game);
  if (!holds_type_of_several_letters(game)) {
    fuzz_errors = 0;
    check_written_text(game, "start position");
    game.start_new_game();
  }
  const key_origin_t<B> origin(game.board);
  int64_t budget = 600;
  perft(game, origin, 2, budget);
  FUZZ_CHECK(position_print_t<B>(game) == start, start.fen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 20000) return 0;
  default_hash_size = 1024;
  // The reader reports refusals through the xboard callback when one is set.
  xboard_output = fuzz_count_error;
  std::unique_ptr<game_t> game(load_user_variant(file_of(data, size), ""));
  if (game) fuzz_with_width(*game, [](auto& g) { run(g); });
  return 0;
}

