/*
 * Turns move text into played moves: a list is cut at blanks and each word goes through the
 * single-move path, which asks the game to recognise it.
 */
#include "front_end/move_input.h"

#include <cstdio>
#include <string>

#include "game/game.h"
#include "game/output.h"

bool input_move(game_t* game, const char* text) {
  if (!game || !text || !*text) return false;
  const char* move_text = text;
  while (*move_text == ' ') move_text++;
  move_t move = game->move_string_to_move(move_text, nullptr);
  if (move) {
    game->make_move(move);
    return true;
  }
  if (log_file) std::fprintf(log_file, "Report illegal move %s in position:\n", text);
  return false;
}

void replay_moves(game_t* game, const char* list) {
  while (game->get_moves_played() > 0) game->unmake_move();
  // A null or empty list leaves the game at its starting position.
  if (!list || !*list) return;
  const char* at = list;
  while (*at) {
    while (*at == ' ') at++;
    const char* end = at;
    while (*end && *end != ' ') end++;
    std::string word(at, end);
    if (!input_move(game, word.c_str())) {
      std::fprintf(stderr, "Bad move %s in movelist!\n", word.c_str());
      // Moves played before the bad word stay on the board.
      return;
    }
    at = end;
  }
}
