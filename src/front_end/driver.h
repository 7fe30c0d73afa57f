#pragma once
// The after-command driver: after every command it decides whether the
// engine thinks, ponders or analyses, and sends the engine's move.

#include <string>

#include "front_end/interface_state.h"

struct game_t;

// Runs after the command in line; analysis_step_only skips the thinking
// decision (after "force", "force setboard", "setboard" at the terminal).
void run_driver(interface_state_t& state, game_t* game, const std::string& line,
                bool analysis_step_only);
