#pragma once
// The commands of the chain that change the game or the engine's play:
// variant changes and new games, search and time settings, force mode,
// taking moves back, setting positions, display switches, and the line
// played as a move.

#include <cstdint>
#include <string>

#include "front_end/command_chain.h"

command_outcome cmd_new_variant(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_skill(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_memory(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_analyse(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_multipv(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_force_setboard(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_force(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_undo(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_remove(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_setboard(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_sd_inf(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_sd(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_playother(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_go(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_st_inf(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_st(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_random(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_ponder_off(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_ponder_on(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_post_off(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_post(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_hint(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_draw(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_time(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_nps(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_maxnodes(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_level(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_quit(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_prompt_on(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_prompt_off(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_board_on(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_board_off(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_san_on(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_san_off(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_move(interface_state_t& state, game_t*& game, const std::string& line);

// The text of the line after its first n characters; empty for a shorter
// line.
std::string text_after(const std::string& line, size_t n);

// Transposition-table entries for a "memory" size: the megabytes clamped
// into 1..4096, the largest power of two of 24-byte entries that fits.
uint64_t hash_entries_for_megabytes(long long megabytes);

// Makes a new game of selected_variant for the front end, with its hash
// size and a started position; null when the factory does not know it.
game_t* create_front_end_game(const interface_state_t& state);
