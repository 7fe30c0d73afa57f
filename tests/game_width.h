#pragma once
// The game object behind a game_t, by the bitboard width its variant is
// built on.

#include "game/bitboard.h"
#include "game/game.h"
#include "game/game_template.h"

// The game object of a game of width B; null when the game has the other
// width.
template <bitboard_width B>
game_template_t<B>* as_width(game_t* game) {
  return dynamic_cast<game_template_t<B>*>(game);
}

// Calls f with the game object, of whichever width the game has.
template <typename F>
decltype(auto) with_width(game_t& game, F&& f) {
  if (auto* wide = as_width<bb128_t>(&game)) return f(*wide);
  return f(*as_width<bb64_t>(&game));
}
