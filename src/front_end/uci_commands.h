#pragma once
// The UCI family (UCI, UCCI, USI): the mode switches that enter and leave
// a dialect, and the rows that are live only in UCI mode.

#include "front_end/command_chain.h"

// "uci", "ucci", "usi" (each also with " on"); "uci off", "ucci off", "usi off".
command_outcome cmd_uci_enter(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_uci_leave(interface_state_t& state, game_t*& game, const std::string& line);

command_outcome cmd_uci_isready(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_uci_usemillisec(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_uci_hash(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_uci_variant(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_uci_chess960(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_uci_newgame(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_uci_position(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_uci_go(interface_state_t& state, game_t*& game, const std::string& line);

// "quit": UCCI GUIs wait for "bye" before the engine ends.
command_outcome cmd_uci_quit(interface_state_t& state, game_t*& game, const std::string& line);
