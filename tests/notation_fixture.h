#pragma once
// Games of built-in variants for the notation and adjudication tests: a
// variant by name, set to a FEN, with moves played from text.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/game_template.h"
#include "game/hash_keys.h"
#include "game/move_parser.h"
#include "game_width.h"
#include "movegen/legal.h"
#include "variants/variant_table.h"

struct game_deleter_t {
  void operator()(game_t* game) const { delete game; }
};
using game_ptr = std::unique_ptr<game_t, game_deleter_t>;

// A started game of the variant, set to the FEN when one is given.
inline game_ptr start_variant(const char* variant, const char* fen = nullptr) {
  static const bool keys_drawn = (init_hash_keys(), true);
  (void)keys_drawn;
  game_ptr game(create_variant_game(variant));
  if (!game) return game;
  game->start_new_game();
  if (fen) game->setup_from_fen(fen, false);
  return game;
}

// The game object of a variant of the width B.
template <bitboard_width B>
game_template_t<B>& game_of(const game_ptr& game) {
  auto* object = dynamic_cast<game_template_t<B>*>(game.get());
  EXPECT_NE(object, nullptr);
  return *object;
}

// Plays space-separated moves; false (and a test failure) at the first
// text that names no legal move.
inline bool play_moves(game_t& game, const char* moves) {
  std::istringstream in(moves ? moves : "");
  std::string text;
  while (in >> text) {
    const move_t move = game.move_string_to_move(text.c_str(), nullptr);
    if (!move) {
      ADD_FAILURE() << "no legal move " << text;
      return false;
    }
    game.make_move(move);
  }
  return true;
}

// Fills the list with the legal moves of the game's side to move.
inline int legal_moves(game_t& game, movelist_t& list) {
  return with_width(game, [&list](auto& object) {
    return generate_legal_moves(object.movegen, list, object.board);
  });
}
