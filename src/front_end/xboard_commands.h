#pragma once
// Mode switches and the xboard protocol commands of the chain: comments,
// echo, protover, the xboard option command, ping, piece lifting, the
// shell escape and the rows that are accepted and ignored.

#include "front_end/command_chain.h"

command_outcome cmd_xboard_on(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_xboard_off(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_interrupt_off(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_interrupt_on(interface_state_t& state, game_t*& game, const std::string& line);

command_outcome cmd_ignore(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_echo(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_protover(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_option(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_ping(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_lift(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_put(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_shell(interface_state_t& state, game_t*& game, const std::string& line);

// The switch into xboard mode ("xboard", "xboard on", -xboard): no prompt,
// board, SAN or SIGINT; rank numbering from 0 on ten ranks; thinking output
// to xboard; a line end sent.
void enter_xboard_mode(interface_state_t& state, game_t* game);
