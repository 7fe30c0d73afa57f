#include "front_end/driver.h"

#include "game/game.h"

// Placeholder until the driver is built: the engine never acts on its own.
void run_driver(interface_state_t&, game_t*, const std::string&, bool) {}
