#include "front_end/uci_commands.h"

// Placeholders until these commands are built: each passes on to the driver.
command_outcome cmd_uci_enter(interface_state_t&, game_t*&, const std::string&) { return command_outcome::driver; }
command_outcome cmd_uci_leave(interface_state_t&, game_t*&, const std::string&) { return command_outcome::driver; }
command_outcome cmd_uci_isready(interface_state_t&, game_t*&, const std::string&) { return command_outcome::driver; }
command_outcome cmd_uci_usemillisec(interface_state_t&, game_t*&, const std::string&) { return command_outcome::driver; }
command_outcome cmd_uci_hash(interface_state_t&, game_t*&, const std::string&) { return command_outcome::driver; }
command_outcome cmd_uci_variant(interface_state_t&, game_t*&, const std::string&) { return command_outcome::driver; }
command_outcome cmd_uci_chess960(interface_state_t&, game_t*&, const std::string&) { return command_outcome::driver; }
command_outcome cmd_uci_newgame(interface_state_t&, game_t*&, const std::string&) { return command_outcome::driver; }
command_outcome cmd_uci_position(interface_state_t&, game_t*&, const std::string&) { return command_outcome::driver; }
command_outcome cmd_uci_go(interface_state_t&, game_t*&, const std::string&) { return command_outcome::driver; }
