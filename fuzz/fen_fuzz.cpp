// FEN reading and writing. The first byte picks the variant, the rest is
// the text. A refused text leaves the game as it was; a taken one has both
// keys equal to the piece keys and is written as a text that reads back
// with the same keys and from then on writes the same way; and its legal
// moves make and take back cleanly.

#include "fuzz_support.h"

namespace {

template <bitboard_width B>
void run(game_template_t<B>& game, const std::string& text) {
  const position_print_t<B> before(game);
  fuzz_errors = 0;
  game.setup_from_fen(text.c_str(), false);
  if (fuzz_errors) {
    FUZZ_CHECK(position_print_t<B>(game) == before, text);
    key_origin_t<B> origin(game.board);
    check_legal_moves(game, origin, 0, 8);
    return;
  }
  check_keys_after_setup(game, text.c_str());

  if (!holds_type_of_several_letters(game)) check_written_text(game, text);
  key_origin_t<B> origin(game.board);
  check_legal_moves(game, origin, int(text.size()), 64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4000) return 0;
  game_t* game = fuzz_game(data[0]);
  if (!game) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz_with_width(*game, [&](auto& g) { run(g, text.c_str()); });
  return 0;
}
