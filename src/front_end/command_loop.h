#pragma once
// The command loop: the program's life after start-up. It reads one line
// at a time, runs it through the command chain and hands over to the
// after-command driver.

#include <string>

#include "front_end/interface_state.h"

struct game_t;

// The prompt: "#", "[variant] ", moves played, side to move, " (f)" in
// force mode, "+" in check, ">".
std::string prompt_text(game_t* game);

// Runs until end of input (returns 0) or a quit command (ends the program).
int run_command_loop(interface_state_t& state, game_t*& game);
