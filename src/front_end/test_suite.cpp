#include "front_end/test_suite.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "front_end/perft.h"
#include "front_end/self_tests.h"
#include "game/game.h"
#include "game/move_text.h"
#include "search/chess_clock.h"
#include "variants/variant_table.h"

namespace {

// The longest move word read from a line.
constexpr int max_word_length = 31;

// Reads a word of p up to white space, ';' or one of the stop characters,
// keeping at most max_word_length characters without its '+' signs.
// Returns where the word ends.
const char* read_word(const char* p, const char* stops, char* word) {
  int n = 0;
  for (; *p && !std::isspace((unsigned char)*p) && *p != ';' && !std::strchr(stops, *p); p++)
    if (*p != '+' && n < max_word_length) word[n++] = *p;
  word[n] = 0;
  return p;
}

const char* skip_space(const char* p) {
  while (*p && std::isspace((unsigned char)*p)) p++;
  return p;
}

void add_if_legal(game_t* game, const char* word, int points, movelist_t* legal,
                  std::vector<suite_move_t>& moves) {
  if (!*word) return;
  if (const move_t move = game->move_string_to_move(word, legal)) moves.push_back({move, points});
}

// Set when the self tests' input handler stopped a search of the suite.
// (abort_search alone does not tell: a search that runs out of its time
// leaves it set too.)
bool stopped_by_input = false;

bool suite_search_input(game_t* game) {
  if (!self_test_input_handler(game)) return false;
  stopped_by_input = true;
  return true;
}

}  // namespace

std::vector<suite_move_t> expected_moves(game_t* game, const char* line, movelist_t* legal) {
  std::vector<suite_move_t> moves;
  char word[max_word_length + 1];
  const char* c0 = std::strstr(line, "c0");
  if (c0 && std::strchr(c0, '=')) {
    // c0 "f5=10, Be5+=2, Bf2=3": past the blank and the opening quote.
    const char* p = c0 + std::min<size_t>(4, std::strlen(c0));
    for (;;) {
      p = skip_space(p);
      if (!*p || *p == ';') break;
      p = read_word(p, "=", word);
      int points = 10;
      if (*p == '=') points = std::atoi(p + 1);
      add_if_legal(game, word, points, legal, moves);
      while (*p && *p != ';' && !std::isspace((unsigned char)*p)) p++;
    }
    return moves;
  }
  if (const char* bm = std::strstr(line, "bm ")) {
    const char* p = bm + 3;
    for (;;) {
      p = skip_space(p);
      if (!*p || *p == ';') break;
      p = read_word(p, "", word);
      add_if_legal(game, word, 10, legal, moves);
    }
  }
  return moves;
}

void run_test_suite(const char* const* lines) {
  int count = 0;
  while (lines[count]) count++;
  int index = 0, points = 0, correct = 0;
  stopped_by_input = false;

  for (int k = 0; k < count; k++) {
    const char* line = lines[k];
    if (!std::strstr(line, "bm ")) continue;
    index++;
    std::printf("(%d/%d) %s:\n", index, count, line);
    game_t* game = create_variant_game("chess");
    game->start_new_game();
    game->setup_from_fen(line, false);
    movelist_t legal;
    movelist_init(legal);
    game->generate_legal_moves(&legal);
    const std::vector<suite_move_t> expected = expected_moves(game, line, &legal);

    set_fixed_time(&game->clock, 1000);
    game->input_handler = self_test_input_handler ? suite_search_input : nullptr;
    game->think(60);
    const move_t answer =
        game->moves_played > 0 ? game->move_history[game->moves_played - 1] : null_move;

    const char* verdict = "wrong";
    for (const suite_move_t& e : expected) {
      if (answer != null_move && e.move == answer) {
        correct++;
        points += e.points;
        verdict = "correct";
        break;
      }
    }
    std::printf("Position %d/%d: move %s (%s) (score %d, %d correct)\n\n", index, count,
                move_to_san(answer, &legal), verdict, points, correct);
    movelist_release(legal);
    delete game;
    // A suite stopped from outside ends after the position it stopped.
    if (stopped_by_input) break;
  }
  std::printf("\n*** Finished test suite ***\n");
  std::printf("Score: %d / %d (%d/%d correct)\n", points, count * 10, correct, count);
}
