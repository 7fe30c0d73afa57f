// Evaluation-parameter files. The first byte picks the variant, the rest is
// the file. Whatever it sets, the parameters written afterwards read back
// as the same parameters and are then written as the same text; the game's
// position is never touched. Every input starts from the variant's own
// parameters.

#include <cstring>
#include <vector>

#include "fuzz_support.h"

namespace {

// The parameters a file can set, as bytes.
template <bitboard_width B>
std::vector<char> parameters(const game_template_t<B>& game) {
  const auto& p = game.piece_table;
  std::vector<char> bytes(reinterpret_cast<const char*>(&p.eval_value),
                          reinterpret_cast<const char*>(&p.eval_value + 1));
  bytes.insert(bytes.end(), reinterpret_cast<const char*>(&p.piece_square),
               reinterpret_cast<const char*>(&p.piece_square + 1));
  return bytes;
}

template <bitboard_width B>
void restore(game_template_t<B>& game, const std::vector<char>& bytes) {
  auto& p = game.piece_table;
  std::memcpy(&p.eval_value, bytes.data(), sizeof p.eval_value);
  std::memcpy(&p.piece_square, bytes.data() + sizeof p.eval_value, sizeof p.piece_square);
}

// The file is read from memory; an empty one has nothing to read.
void read_text(game_t& game, std::string text) {
  if (text.empty()) return;
  FILE* file = fmemopen(text.data(), text.size(), "r");
  FUZZ_CHECK(file != nullptr, "fmemopen");
  game.read_eval_file(file);
  std::fclose(file);
}

std::string written(game_t& game) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* file = open_memstream(&buffer, &size);
  FUZZ_CHECK(file != nullptr, "open_memstream");
  game.write_eval_file(file);
  std::fclose(file);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// The parameters of each variant as built, kept from its first use.
std::vector<char> original[fuzz_variant_count];

template <bitboard_width B>
void run(game_template_t<B>& game, unsigned choice, const std::string& text) {
  std::vector<char>& own = original[choice % fuzz_variant_count];
  if (own.empty()) own = parameters(game);
  restore(game, own);
  const position_print_t<B> position(game);

  read_text(game, text);
  FUZZ_CHECK(position_print_t<B>(game) == position, text);
  const std::vector<char> read = parameters(game);
  const std::string first = written(game);
  read_text(game, first);
  FUZZ_CHECK(parameters(game) == read, text + "\n-- written as --\n" + first);
  const std::string second = written(game);
  FUZZ_CHECK(second == first, first + "\n-- then --\n" + second);
  restore(game, own);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 20000) return 0;
  game_t* game = fuzz_game(data[0]);
  if (!game) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz_with_width(*game, [&](auto& g) { run(g, data[0], text); });
  return 0;
}
