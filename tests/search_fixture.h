#pragma once
// A game of a built-in variant set up for searching in tests: a small
// transposition table, no time limit, and the three thinking callbacks
// writing into one captured text (or silenced).

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/game_template.h"
#include "game/hash_keys.h"
#include "front_end/perft.h"
#include "search/chess_clock.h"
#include "small_hash.h"
#include "variants/variant_table.h"

// Everything the thinking callbacks printed since the last clear.
inline std::string thinking_text;

inline void capture_thinking(const char* format, ...) {
  char buffer[4096];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  thinking_text += buffer;
}

struct search_game_t {
  small_hash_t hash;
  std::unique_ptr<game_t> game;

  explicit search_game_t(const char* variant, const char* fen = nullptr) {
    static const bool keys_drawn = (init_hash_keys(), true);
    (void)keys_drawn;
    game.reset(create_variant_game(variant));
    game->start_new_game();
    if (fen) game->setup_from_fen(fen, false);
    game->console_output = game->xboard_output = game->uci_output = nullptr;
    game->input_handler = nullptr;
    set_infinite_time(&game->clock);
    thinking_text.clear();
    // A stop left by an earlier search in the process would end this one at
    // once when a test calls the search functions directly.
    abort_search = false;
  }

  game_t* operator->() { return game.get(); }
  game_t& operator*() { return *game; }

  // Sends all three forms of thinking output into thinking_text.
  void capture_output() {
    game->console_output = game->xboard_output = game->uci_output = capture_thinking;
  }

  // The last move played, in coordinate notation.
  std::string last_move();
  std::string fen() {
    char buffer[4096];
    return game->make_fen_string(buffer);
  }
};

#include "game/move_text.h"

inline std::string search_game_t::last_move() {
  if (game->moves_played == 0) return "";
  return move_to_string(game->move_history[game->moves_played - 1]);
}
