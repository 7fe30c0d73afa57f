// Movement texts. The first byte picks a board size, the second seeds the
// pieces on it, the rest is a list of movement texts, one a line, parsed
// into the tables of the board's game. Every
// word names only tables that exist; a text read again gives the same word
// (riders and two-leg leapers aside, which make new tables each time);
// and once the tables are completed, the attacks of every word from every
// square, on an empty board and among pieces, stay on the board.

#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "game/geometry.h"
#include "movegen/attacks.h"
#include "movegen/movement.h"

namespace {

// The boards the texts are read on: sizing a board builds its line tables,
// which is too slow to do for every input, so each size keeps its game
// and a copy of the tables of its width.
struct board_size_t {
  int files, ranks;
};
constexpr board_size_t sizes[] = {{8, 8}, {1, 1}, {3, 2}, {5, 5}, {7, 7}, {9, 9},
                                  {6, 16}, {9, 10}, {10, 10}, {11, 11}, {12, 10}, {16, 8}};
constexpr int size_count = int(sizeof sizes / sizeof sizes[0]);

template <bitboard_width B>
struct sized_game_t {
  std::unique_ptr<game_template_t<B>> game;
  std::unique_ptr<board_tables_snapshot_t<B>> tables;
};

int current_size = -1;

template <bitboard_width B>
game_template_t<B>& game_of_size(int index) {
  static sized_game_t<B> games[size_count];
  sized_game_t<B>& g = games[index];
  if (!g.game) {
    g.game = std::make_unique<game_template_t<B>>();
    set_board_size(g.game.get(), sizes[index].files, sizes[index].ranks);
    g.tables = std::make_unique<board_tables_snapshot_t<B>>();
  } else if (current_size != index) {
    g.tables->restore();
  }
  current_size = index;
  return *g.game;
}

// Empties what parsing fills, as sizing the board does, but keeps the line
// tables of the board.
template <bitboard_width B>
void clear_parsed_tables(movegen_t<B>& movegen) {
  movegen.leaper_count = movegen.aleaper_count = 0;
  movegen.rider_count = movegen.stepper_count = 1;
  movegen.slide_directions_used = movegen.hop_directions_used = 0;
  std::memset(movegen.leaper, 0, sizeof movegen.leaper);
  std::memset(movegen.aleaper, 0, sizeof movegen.aleaper);
  std::memset(movegen.stepper, 0, sizeof movegen.stepper);
  std::memset(movegen.stepper_table, 0, sizeof movegen.stepper_table);
  std::memset(movegen.rider_vector, 0, sizeof movegen.rider_vector);
}

template <bitboard_width B>
bool names_existing_tables(const movegen_t<B>& movegen, movement_t word) {
  if (stepper_index(word) >= movegen.stepper_count && stepper_index(word)) return false;
  if (rider_index(word) >= movegen.rider_count && rider_index(word)) return false;
  if (!has_leaper(word)) return (word & leaper_index_bits) == 0;
  // The parts of an asymmetric word index the asymmetric tables (the
  // attack functions look its second legs and masks up in the symmetric
  // ones, so such words make no working piece, but stay in range).
  const int tables = is_asymmetric_leaper(word) ? movegen.aleaper_count : movegen.leaper_count;
  if (leaper_main_table(word) >= tables) return false;
  if (is_double_leaper(word) && leaper_second_table(word) >= tables) return false;
  if (is_masked_leaper(word) && leaper_mask_table(word) >= tables) return false;
  return true;
}

template <bitboard_width B>
void run(int size, const std::vector<std::string>& texts, uint64_t seed) {
  using G = board_geometry_t<B>;
  game_template_t<B>& game = game_of_size<B>(size);
  const int squares = sizes[size].files * sizes[size].ranks;
  movegen_t<B>& movegen = game.movegen;
  clear_parsed_tables(movegen);
  std::vector<movement_t> words;
  for (const std::string& text : texts) {
    const movement_t word = parse_movement(movegen, text.c_str());
    FUZZ_CHECK(names_existing_tables(movegen, word), text);
    if (word && !(word & rider_bits) && !is_double_leaper(word)) {
      const movement_t again = parse_movement(movegen, text.c_str());
      FUZZ_CHECK(again == word, text);
    }
    if (word) words.push_back(word);
  }
  mask_movegen_tables(movegen);
  finalise_movegen(movegen);

  // Pieces on about a third of the squares, from the seed.
  B occupancy = 0;
  for (int s = 0; s < squares; s++, seed = seed * 6364136223846793005u + 1442695040888963407u)
    if ((seed >> 33) % 3 == 0) occupancy |= square_set<B>(s);
  occupancy &= G::board_all;
  for (int s = 0; s < squares; s++)
    FUZZ_CHECK(!(movegen.reach_any[s] & ~G::board_all), texts[0]);
  for (movement_t word : words)
    for (int side = 0; side < 2; side++)
      for (int s = 0; s < squares; s++) {
        const B empty_board = movement_attacks(movegen, word, s, B(0), side);
        const B among_pieces = movement_attacks(movegen, word, s, occupancy, side);
        FUZZ_CHECK(!(empty_board & ~G::board_all), texts[0]);
        FUZZ_CHECK(!(among_pieces & ~G::board_all), texts[0]);
      }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 2000) return 0;
  const int board = data[0] % size_count;
  std::vector<std::string> texts;
  uint64_t seed = data[1];
  std::string line;
  for (size_t i = 2; i <= size; i++) {
    if (i == size || data[i] == '\n') {
      texts.push_back(line);
      line.clear();
      if (texts.size() == 40) break;
    } else {
      line.push_back(char(data[i]));
      seed = seed * 31 + data[i];
    }
  }
  if (sizes[board].files * sizes[board].ranks > 64)
    run<bb128_t>(board, texts, seed);
  else
    run<bb64_t>(board, texts, seed);
  return 0;
}
