/*
 * Turns an input line into a call of one handler by walking a fixed table from top to bottom. A
 * row is taken when it is live in the current mode and its test fits the line, so the order of the
 * rows is part of the behaviour: a narrower text must stand above a wider one that would also take
 * the line, as "test see" does above "test". The last row takes any line that is not empty and so
 * catches the moves. The lookup keeps no state of its own; the protocol state and the prompt flag
 * decide which rows are live.
 */
#include "front_end/command_chain.h"

#include <cstring>

#include "front_end/game_commands.h"
#include "front_end/info_commands.h"
#include "front_end/uci_commands.h"
#include "front_end/xboard_commands.h"

namespace {

using enum match_kind;
// An any row is live in UCI mode too. Where a UCI row and an any row fit the same line, as with
// "go" and "quit", the UCI row must stand first, or its handler would not be reached.
constexpr row_mode any = row_mode::always;
constexpr row_mode uci = row_mode::uci_only;
// When such a row is not live the search simply goes on: in a protocol mode a line that begins
// with "!" ends at the last row and is tried as a move.
constexpr row_mode console = row_mode::console_only;

}  // namespace

// clang-format off
const command_row_t command_chain[] = {
    // Mode switches.
    {is, "xboard", cmd_xboard_on, any},
    {is, "xboard on", cmd_xboard_on, any},
    {is, "xboard off", cmd_xboard_off, any},
    {is, "interrupt off", cmd_interrupt_off, any},
    {is, "interrupt on", cmd_interrupt_on, any},
    {is, "uci", cmd_uci_enter, any},
    {is, "uci on", cmd_uci_enter, any},
    {is, "ucci", cmd_uci_enter, any},
    {is, "ucci on", cmd_uci_enter, any},
    {is, "usi", cmd_uci_enter, any},
    {is, "usi on", cmd_uci_enter, any},
    {is, "uci off", cmd_uci_leave, any},
    {is, "ucci off", cmd_uci_leave, any},
    {is, "usi off", cmd_uci_leave, any},

    // The UCI family.
    {is, "isready", cmd_uci_isready, uci},
    {begins, "setoption usemillisec", cmd_uci_usemillisec, uci},
    {begins, "setoption name Hash", cmd_uci_hash, uci},
    {begins, "setoption Hash", cmd_uci_hash, uci},
    {begins, "setoption name UCI_Variant", cmd_uci_variant, uci},
    {begins, "setoption UCI_Variant", cmd_uci_variant, uci},
    {begins, "setoption name UCI_Chess960", cmd_uci_chess960, uci},
    {begins, "setoption name Ponder", cmd_ignore, uci},
    // The names USI GUIs give the two options every engine has.
    {begins, "setoption name USI_Hash", cmd_uci_hash, uci},
    {begins, "setoption name USI_Ponder", cmd_ignore, uci},
    {is, "ucinewgame", cmd_uci_newgame, uci},
    {is, "uccinewgame", cmd_uci_newgame, uci},
    {is, "usinewgame", cmd_uci_newgame, uci},
    {contains, "banmoves", cmd_ignore, uci},
    {contains, "position", cmd_uci_position, uci},
    {is, "stop", cmd_ignore, uci},
    {begins, "go", cmd_uci_go, uci},
    {contains, "ponderhit", cmd_ignore, uci},
    {contains, "gameover", cmd_ignore, uci},
    {is, "quit", cmd_uci_quit, uci},

    // Xboard and interactive commands.
    {begins, "help", cmd_help, any},
    {first_char, "#", cmd_ignore, any},
    {begins, "echo ", cmd_echo, any},
    {begins, "protover", cmd_protover, any},
    {begins, "accepted", cmd_ignore, any},
    {begins, "rejected", cmd_ignore, any},
    {is, "variant", cmd_list_variants, any},
    {is, "variants", cmd_list_variants, any},
    {begins, "load", cmd_load, any},
    {begins, "unload", cmd_unload, any},
    {begins, "variant ", cmd_new_variant, any},
    {is, "new", cmd_new_variant, any},
    {begins, "option", cmd_option, any},
    {begins, "skill", cmd_skill, any},
    {begins, "memory", cmd_memory, any},
    {contains, "analyze", cmd_analyse, any},
    {contains, "analyse", cmd_analyse, any},
    {contains, "multipv", cmd_multipv, any},
    {contains, "force setboard", cmd_force_setboard, any},
    {begins, "force", cmd_force, any},
    {begins, "undo", cmd_undo, any},
    {begins, "rules", cmd_rules, any},
    {begins, "wikirules", cmd_wikirules, any},
    {begins, "pieceinfo", cmd_pieceinfo, any},
    {contains, "remove", cmd_remove, any},
    {contains, "takeback", cmd_remove, any},
    {begins, "setboard", cmd_setboard, any},
    {begins, "perft", cmd_perft, any},
    {begins, "lperft", cmd_lperft, any},
    {begins, "test movegen", cmd_test_movegen, any},
    {begins, "test legal movegen", cmd_test_legal_movegen, any},
    {begins, "test benchmark", cmd_test_benchmark, any},
    {begins, "test ebf", cmd_test_ebf, any},
    {begins, "test fine70", cmd_test_fine70, any},
    {begins, "test wac", cmd_test_wac, any},
    {begins, "test sts", cmd_test_sts, any},
    {begins, "test static_qs", cmd_test_static_qs, any},
    {begins, "test see", cmd_test_see, any},
    {begins, "test smp", cmd_test_smp, any},
    {begins, "test chase", cmd_test_chase, any},
    {begins, "test", cmd_test, any},
    {contains, "sd inf", cmd_sd_inf, any},
    {begins, "sd ", cmd_sd, any},
    {contains, "threads", cmd_ignore, any},
    {contains, "cores", cmd_ignore, any},
    {is, "playother", cmd_playother, any},
    {is, "go", cmd_go, any},
    {begins, "st inf", cmd_st_inf, any},
    {begins, "st ", cmd_st, any},
    {begins, "computer", cmd_ignore, any},
    {begins, "name", cmd_ignore, any},
    {begins, "rating", cmd_ignore, any},
    {begins, "random", cmd_random, any},
    {contains, "easy", cmd_ponder_off, any},
    {is, "ponder off", cmd_ponder_off, any},
    {contains, "hard", cmd_ponder_on, any},
    {is, "ponder on", cmd_ponder_on, any},
    {begins, "nopost", cmd_post_off, any},
    {begins, "post off", cmd_post_off, any},
    {begins, "post", cmd_post, any},
    {contains, "trace on", cmd_ignore, any},
    {contains, "trace off", cmd_ignore, any},
    {first_char, "?", cmd_ignore, any},
    {begins, "hint", cmd_hint, any},
    {begins, "otim", cmd_ignore, any},
    {begins, "ping", cmd_ping, any},
    {begins, "draw", cmd_draw, any},
    {begins, "result", cmd_ignore, any},
    {begins, "time", cmd_time, any},
    {contains, "nps", cmd_nps, any},
    {contains, "maxnodes", cmd_maxnodes, any},
    {begins, "level", cmd_level, any},
    {is, "quit", cmd_quit, any},
    {is, "exit", cmd_quit, any},
    {is, "bye", cmd_quit, any},
    {is, "eval", cmd_eval, any},
    {begins, "prompt on", cmd_prompt_on, any},
    {begins, "prompt off", cmd_prompt_off, any},
    {begins, "board on", cmd_board_on, any},
    {begins, "board off", cmd_board_off, any},
    {begins, "san on", cmd_san_on, any},
    {begins, "san off", cmd_san_off, any},
    {is, "pst", cmd_pst, any},
    {is, "bitboards", cmd_bitboards, any},
    {is, "board", cmd_board, any},
    {is, "settings", cmd_settings, any},
    {is, "pieces", cmd_pieces, any},
    {begins, "lep", cmd_lep, any},
    {is, "show eval parameters", cmd_show_eval_parameters, any},
    {begins, "show attackers ", cmd_show_attackers, any},
    {begins, "show attacks ", cmd_show_attacks, any},
    {begins, "san ", cmd_san, any},
    {is, "fen", cmd_fen, any},
    {is, "moves", cmd_moves, any},
    {is, "longmoves", cmd_longmoves, any},
    {is, "pseudomoves", cmd_pseudomoves, any},
    {begins, "history", cmd_history, any},
    {contains, "lift", cmd_lift, any},
    {contains, "put", cmd_put, any},
    {contains, "hover", cmd_ignore, any},
    {contains, "readfen", cmd_readfen, any},
    {contains, "readepd", cmd_readepd, any},
    {first_char, "!", cmd_shell, console},
    {any_line, "", cmd_move, any},
};
// clang-format on

const int command_chain_length = int(sizeof command_chain / sizeof command_chain[0]);

namespace {

// Commands whose argument is a file name, a position or a move list: in
// such a line only the first word is a command word.
constexpr const char* argument_commands[] = {
    "readfen", "readepd", "lep", "setboard", "san", "history", "load", "unload", "echo",
    "variant", "option", "position", "perft", "lperft", "help", "show", "test", "ping",
};

// Blanks and tabs both end a word, for the cut after the first word and for the whole-word test
// alike.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The part of the line that contains tests look at.
std::string_view command_words(const std::string& line) {
  // The views made here point into the caller's line, so the result may be used only while that
  // string lives unchanged.
  std::string_view words(line);
  size_t first_end = 0;
  while (first_end < words.size() && !is_blank(words[first_end])) first_end++;
  // A line without a blank is all first word, because the scan then stops at the line's size.
  std::string_view first = words.substr(0, first_end);
  // For "load multipv hard" the result is just "load", so the contains rows for "multipv" and
  // "hard" cannot take the line. The command word itself stays visible, which the contains rows
  // for "readfen", "readepd" and "position" rely on. A new command with a free-form argument
  // belongs in this list.
  for (const char* command : argument_commands)
    if (first == command) return first;
  // Any other line is searched whole, so a contains text may follow other words or be two words
  // itself, like "sd inf".
  return words;
}

// True when text stands in words as whole words.
bool contains_words(std::string_view words, std::string_view text) {
  // A hit inside a longer word does not end the search; it goes on one character further. In
  // "uneasy easy" the text "easy" is found at 2, where an "n" stands before it, and then at 7,
  // where it is a whole word.
  for (size_t at = words.find(text); at != std::string_view::npos; at = words.find(text, at + 1)) {
    // The test for position 0 comes first and keeps the index from running below the start of the
    // view; the test of the end against the size does the same at the other side.
    bool starts = at == 0 || is_blank(words[at - 1]);
    size_t end = at + text.size();
    bool ends = end == words.size() || is_blank(words[end]);
    if (starts && ends) return true;
  }
  return false;
}

// UCI rows look only at the protocol state, while a console row also needs the global prompt flag
// on and both protocol modes off.
bool row_is_live(const interface_state_t& state, const command_row_t& row) {
  switch (row.mode) {
    case row_mode::always: return true;
    case row_mode::uci_only: return state.uci_mode;
    case row_mode::console_only: return show_prompt && !state.xboard_mode && !state.uci_mode;
  }
  return false;
}

}  // namespace

// Tests the text only; whether the row is live is a separate question that find_command asks
// first. The comparisons respect case, so "Undo" does not match the row "undo".
bool row_matches(const command_row_t& row, const std::string& line) {
  switch (row.kind) {
    case is: return line == row.text;
    // This is a test on characters, not words: "post" also takes "posting". Rows such as "st " and
    // "variant " end in a blank to demand a complete word. A line shorter than the text compares
    // unequal.
    case begins: return line.compare(0, std::strlen(row.text), row.text) == 0;
    case contains: return contains_words(command_words(line), row.text);
    // The check for an empty line must come before the look at its first character.
    case first_char: return !line.empty() && line[0] == row.text[0];
    case any_line: return !line.empty();
  }
  return false;
}

// The last row is live in every mode and takes every line with text in it, so null comes back for
// the empty line only. The pointer refers to the static table and stays valid.
const command_row_t* find_command(const interface_state_t& state, const std::string& line) {
  for (const command_row_t& row : command_chain)
    if (row_is_live(state, row) && row_matches(row, line)) return &row;
  return nullptr;
}

// The row is chosen before its handler runs, so a handler that switches the mode affects the
// choice for later lines, not for this one.
command_outcome run_command(interface_state_t& state, game_t*& game, const std::string& line) {
  const command_row_t* row = find_command(state, line);
  // The empty line still goes on to the driver. The command loop passes one on idle turns, and
  // this is how pondering and analysis get started again without a command.
  if (!row) return command_outcome::driver;
  return row->handler(state, game, line);
}
