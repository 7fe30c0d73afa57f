#include "front_end/command_loop.h"

#include <cstdio>

#include "front_end/command_chain.h"
#include "front_end/driver.h"
#include "front_end/input_line.h"
#include "game/game.h"
#include "game/output.h"
#include "platform/platform.h"

std::string prompt_text(game_t* game) {
  std::string prompt = "#";
  if (game->variant_name) prompt += std::string("[") + game->variant_name + "] ";
  prompt += std::to_string(game->get_moves_played());
  int side = game->get_side_to_move();
  prompt += side == 0 ? "w" : "b";
  if (!engine_plays) prompt += " (f)";
  if (game->side_in_check(side)) prompt += "+";
  prompt += ">";
  return prompt;
}

namespace {

// Gets the next line: a stashed one first; else, while pondering or
// analysing with nothing waiting, the empty line; else a line read.
// False at end of input.
bool next_line(game_t* game, std::string& line) {
  if (!pending_line.empty()) {
    line.swap(pending_line);
    pending_line.clear();
    return true;
  }
  if (!stdin_input_waiting() && (ponder_enabled || game->analysing)) {
    line.clear();
    return true;
  }
  return read_input_line(line);
}

}  // namespace

int run_command_loop(interface_state_t& state, game_t*& game) {
  std::string line;
  for (;;) {
    if (show_board) game->print_board(stdout);
    if (show_prompt) {
      std::fputs(prompt_text(game).c_str(), stdout);
      std::fflush(stdout);
    }
    if (!next_line(game, line)) {
      if (show_prompt) std::fputs("\n", stdout);
      return 0;
    }
    trim_line(line);
    if (log_file) {
      std::fprintf(log_file, "< %s\n", line.c_str());
      std::fflush(log_file);
    }
    command_outcome outcome = run_command(state, game, line);
    if (outcome == command_outcome::next_line) continue;
    run_driver(state, game, line, outcome == command_outcome::analysis_step);
  }
}
