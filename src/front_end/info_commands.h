/*
 * Gives the handlers one common signature: the protocol state, the game pointer by reference, and
 * the whole input line. The line still holds the command word, so a handler that takes an argument
 * cuts it off by a fixed character count, which has to follow any change of the word. The
 * information and listing handlers return the same outcome whether they succeed or refuse, so a
 * bad square or an unreadable file shows only in the printed text. Those that make or unmake moves
 * to work out an answer restore the position before they return.
 */
#pragma once
// Information, listing and test commands of the chain: they answer
// questions and run checks without changing the play state.

#include "front_end/command_chain.h"

command_outcome cmd_help(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_list_variants(interface_state_t& state, game_t*& game, const std::string& line);
// Replaces whatever was loaded from the same path before, so it can be repeated after the file is
// edited.
command_outcome cmd_load(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_unload(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_rules(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_wikirules(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_pieceinfo(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_perft(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_lperft(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_movegen(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_legal_movegen(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_benchmark(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_ebf(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_fine70(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_wac(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_sts(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_static_qs(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_see(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_smp(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test_chase(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_test(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_eval(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_pst(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_bitboards(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_board(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_settings(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_pieces(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_lep(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_show_eval_parameters(interface_state_t& state, game_t*& game, const std::string& line);
// Takes a square such as "e4"; one that is not on the board is answered with an error line.
command_outcome cmd_show_attackers(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_show_attacks(interface_state_t& state, game_t*& game, const std::string& line);
// Turns a move given in coordinate form into SAN, and echoes the text when no legal move matches.
command_outcome cmd_san(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_fen(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_moves(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_longmoves(interface_state_t& state, game_t*& game, const std::string& line);
// Unlike cmd_moves, lists moves before the test for leaving one's own royal piece in check.
command_outcome cmd_pseudomoves(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_history(interface_state_t& state, game_t*& game, const std::string& line);
// Sets up the position from the first line of a file and so replaces the current one.
command_outcome cmd_readfen(interface_state_t& state, game_t*& game, const std::string& line);
command_outcome cmd_readepd(interface_state_t& state, game_t*& game, const std::string& line);
