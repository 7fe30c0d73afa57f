#include "front_end/command_loop.h"

#include <cstdio>

#include "front_end/command_chain.h"
#include "front_end/driver.h"
#include "front_end/input_line.h"
#include "game/game.h"
#include "game/output.h"
#include "search/input_poll.h"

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

// Milliseconds an idle turn waits for input while pondering or analysing
// found nothing to do, so that the loop does not spin.
constexpr int idle_wait_ms = 50;

// Gets the next line: a stashed one first; else, while pondering or
// analysing with nothing waiting, the empty line (after a short wait for
// input when the last turn was idle too); else a line read. False at end
// of input.
bool next_line(game_t* game, std::string& line, bool last_turn_idle, bool& idle) {
  idle = false;
  if (!pending_line.empty()) {
    line.swap(pending_line);
    pending_line.clear();
    return true;
  }
  if (ponder_enabled || game->analysing) {
    bool waiting = last_turn_idle ? wait_for_input(idle_wait_ms) : input_waiting();
    if (!waiting) {
      line.clear();
      idle = true;
      return true;
    }
  }
  return read_input_line(line);
}

}  // namespace

int run_command_loop(interface_state_t& state, game_t*& game) {
  std::string line;
  bool idle = false;
  for (;;) {
    // An idle turn changed nothing: the board and prompt shown stay.
    if (show_board && !idle) game->print_board(stdout);
    if (show_prompt && !idle) {
      std::fputs(prompt_text(game).c_str(), stdout);
      std::fflush(stdout);
    }
    const bool was_idle = idle;
    if (!next_line(game, line, was_idle, idle)) {
      if (show_prompt) std::fputs("\n", stdout);
      return 0;
    }
    trim_line(line);
    // Lines read are logged, empty ones too; idle turns are not.
    if (log_file && !idle) {
      std::fprintf(log_file, "< %s\n", line.c_str());
      std::fflush(log_file);
    }
    command_outcome outcome = run_command(state, game, line);
    // Listings and test output are plain prints: on a pipe they reach the
    // reader now, not when the buffer fills.
    std::fflush(stdout);
    if (outcome == command_outcome::next_line) continue;
    run_driver(state, game, line, outcome == command_outcome::analysis_step);
  }
}
