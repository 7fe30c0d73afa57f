/*
 * Holds the start values of the shared front-end flags and buffers, and the few functions that
 * route output, send long texts and end the program.
 */
#include "front_end/interface_state.h"

#include <cstdio>
#include <cstdlib>

#include "game/game.h"
#include "game/output.h"

bool show_prompt = true;
bool show_board = true;
bool use_san = true;
bool trap_sigint = true;
bool engine_plays = true;
bool ponder_enabled = false;

std::string pending_line;
std::string selected_variant = "chess";

int game_count = 0;
int lifted_square = -1;

void set_output_routing(game_t* game, bool console, bool xboard, bool uci) {
  console_output = console ? send : nullptr;
  xboard_output = xboard ? send : nullptr;
  uci_output = uci ? send : nullptr;
  // Without a game the process-wide routing is still set.
  if (!game) return;
  game->console_output = console_output;
  game->xboard_output = xboard_output;
  game->uci_output = uci_output;
}

void send_text(const std::string& text) {
  constexpr size_t piece = 32768;
  // A text of 70000 bytes goes out as 32768, 32768 and 4464.
  for (size_t at = 0; at < text.size(); at += piece) send("%s", text.substr(at, piece).c_str());
}

void quit_program() {
  std::fflush(stdout);
  if (log_file) std::fflush(log_file);
  std::exit(0);
}
