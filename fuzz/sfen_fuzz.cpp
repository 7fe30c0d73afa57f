// SFEN conversion, as the USI dialect's "position sfen" uses it. The first
// byte picks a shogi-family variant, the rest is the text. A conversion
// either gives a FEN and no error or an error and no FEN, never a hand the
// board cannot hold, and says where the hand field ends inside the text. A
// FEN it gives is read as the USI command reads it: a refused one leaves
// the game as it was, a taken one has both keys right, and its legal moves,
// written in USI form and read back in coordinate form, are the same moves.

#include <cstring>

#include "front_end/sfen.h"
#include "fuzz_support.h"
#include "game/move_parser.h"
#include "game/move_text.h"

namespace {

// The shogi family in fuzz_variants: chosen by the first byte.
const char* const shogi_family[] = {"minishogi", "torishogi", "shogi"};

unsigned variant_index(const char* name) {
  for (int i = 0; i < fuzz_variant_count; i++)
    if (!fuzz_variants[i].from_file && std::strcmp(fuzz_variants[i].name, name) == 0) return unsigned(i);
  fuzz_fail("no such variant", name);
}

// The pieces in the hand of a converted FEN: between the " [" after the
// board field (which has no blank) and the next "] ".
size_t hand_size(const std::string& fen) {
  const size_t open = fen.find(" [");
  const size_t close = open == std::string::npos ? open : fen.find("] ", open);
  FUZZ_CHECK(open != std::string::npos && close != std::string::npos && close >= open + 2, fen);
  return close - open - 2;
}

template <bitboard_width B>
void run(game_template_t<B>& game, const std::string& text) {
  const int squares = game.files * game.ranks;
  const sfen_conversion_t sfen = sfen_to_fen(text.c_str(), squares);
  FUZZ_CHECK(sfen.hand_end <= text.size(), text);
  if (!sfen.ok) {
    FUZZ_CHECK(sfen.fen.empty() && !sfen.error.empty(), text);
    return;
  }
  FUZZ_CHECK(sfen.error.empty(), text);
  FUZZ_CHECK(hand_size(sfen.fen) <= size_t(squares), text + " -> " + sfen.fen);

  const position_print_t<B> before(game);
  fuzz_errors = 0;
  game.setup_from_fen(sfen.fen.c_str(), false);
  if (fuzz_errors) {
    FUZZ_CHECK(position_print_t<B>(game) == before, text + " -> " + sfen.fen);
    return;
  }
  check_keys_after_setup(game, sfen.fen.c_str());
  movelist_t legal;
  movelist_init(legal);
  const int count = generate_legal_moves(game.movegen, legal, game.board);
  for (int n = 0; n < count && n < 32; n++) {
    const move_t move = legal.moves[(text.size() + size_t(n)) % size_t(count)];
    const std::string usi = usi_move_text(move_to_string(move));
    FUZZ_CHECK(usi.find('@') == std::string::npos, usi);
    const std::string back = usi_moves_to_coordinate(usi.c_str());
    FUZZ_CHECK(find_move_by_text(back.c_str(), legal) == move, sfen.fen + ": " + usi);
  }
  movelist_release(legal);
  key_origin_t<B> origin(game.board);
  check_legal_moves(game, origin, int(text.size()), 16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4000) return 0;
  const char* name = shogi_family[data[0] % (sizeof shogi_family / sizeof shogi_family[0])];
  game_t* game = fuzz_game(variant_index(name));
  if (!game) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz_with_width(*game, [&](auto& g) { run(g, text); });
  return 0;
}
