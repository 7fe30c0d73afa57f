// The command chain: which row takes a line, by the table's order and its
// match kinds.
#include <gtest/gtest.h>

#include <string>

#include "front_end/command_chain.h"
#include "front_end/game_commands.h"
#include "front_end/info_commands.h"
#include "front_end/uci_commands.h"
#include "front_end/xboard_commands.h"

namespace {

// A row holds one input line, the mode it arrives in and the handler expected to take it. The
// handler is only compared as a pointer and not called, so a row may name files that do not exist.
struct chain_case_t {
  const char* line;
  bool uci_mode;
  command_handler_t handler;
};

// Several texts appear twice with different modes: "go" belongs to cmd_uci_go in UCI mode and to
// cmd_go outside it. Others share a first word, as "sd inf" and "sd 5" do, so the longer form must
// win over the plain one. Lines such as "stop" outside UCI mode end at cmd_move, not at a null
// row.
const chain_case_t chain_cases[] = {
    {"xboard", false, cmd_xboard_on},
    {"new", false, cmd_new_variant},
    {"new", true, cmd_new_variant},
    {"variant capablanca", false, cmd_new_variant},
    {"variant", false, cmd_list_variants},
    {"isready", true, cmd_uci_isready},
    {"isready", false, cmd_move},
    {"go", true, cmd_uci_go},
    {"go", false, cmd_go},
    {"stop", false, cmd_move},
    {"position startpos moves e2e4", true, cmd_uci_position},
    {"position startpos", false, cmd_move},
    {"nopost", false, cmd_post_off},
    {"post off", false, cmd_post_off},
    {"post", false, cmd_post},
    {"rules", false, cmd_rules},
    {"wikirules", false, cmd_wikirules},
    {"force setboard 8/8/8/8/8/8/8/K6k w - - 0 1", false, cmd_force_setboard},
    {"force", false, cmd_force},
    {"sd inf", false, cmd_sd_inf},
    {"sd 5", false, cmd_sd},
    {"st inf", false, cmd_st_inf},
    {"st 5", false, cmd_st},
    {"test legal movegen", false, cmd_test_legal_movegen},
    {"test foo", false, cmd_test},
    {"level 40 5 0", false, cmd_level},
    {"time 6000", false, cmd_time},
    {"otim 6000", false, cmd_ignore},
    {"lift e2", false, cmd_lift},
    {"put e4", false, cmd_put},
    {"hover e4", false, cmd_ignore},
    {"# comment put remove", false, cmd_ignore},
    {"?", false, cmd_ignore},
    {"e2e4", false, cmd_move},
    // Arguments are never read as other commands.
    {"readfen /home/u/input/x.fen", false, cmd_readfen},
    {"readfen /tmp/put/remove.fen", false, cmd_readfen},
    {"readepd remove", false, cmd_readepd},
    {"setboard 8/8/8/8/8/8/8/K6k w - - 0 1 easy", false, cmd_setboard},
    {"ping hard", false, cmd_ping},
    {"lep analyse.par", false, cmd_lep},
    {"e2e4 output", false, cmd_move},
};

TEST(CommandChain, FirstMatchingRowTakesTheLine) {
  for (const chain_case_t& row : chain_cases) {
    // A fresh state for each row keeps one row's mode from reaching the next.
    interface_state_t state;
    state.uci_mode = row.uci_mode;
    const command_row_t* found = find_command(state, row.line);
    // Stops the test at a missing row, since the next line dereferences the result; a wrong
    // handler is only recorded and the loop goes on.
    ASSERT_NE(found, nullptr) << row.line;
    EXPECT_EQ(found->handler, row.handler) << row.line;
  }
}

TEST(CommandChain, EmptyLineIsNoCommand) {
  // Null is a real answer of find_command, so a caller that may pass an empty line has to check
  // for it.
  interface_state_t state;
  EXPECT_EQ(find_command(state, ""), nullptr);
}

// The shell escape is a terminal feature: never live in a protocol mode.
TEST(CommandChain, ShellEscapeOnlyAtTheTerminal) {
  interface_state_t state;
  show_prompt = true;
  EXPECT_EQ(find_command(state, "!ls")->handler, cmd_shell);
  // Each mode is switched on alone with the prompt still shown, so a failure points at a single
  // condition. The refused line is then taken by cmd_move.
  state.xboard_mode = true;
  EXPECT_EQ(find_command(state, "!ls")->handler, cmd_move);
  state.xboard_mode = false;
  state.uci_mode = true;
  EXPECT_EQ(find_command(state, "!ls")->handler, cmd_move);
  state.uci_mode = false;
  show_prompt = false;
  EXPECT_EQ(find_command(state, "!ls")->handler, cmd_move);
  // show_prompt is not part of the local state and outlives this test, so it is left on for
  // whatever runs next in the process.
  show_prompt = true;
}

}  // namespace
