/*
 * Carries out the commands that alter the game, the clock or the way the engine plays. A handler
 * takes the whole input line, cuts off its argument, changes state and returns an outcome: driver
 * lets the after-command driver decide what the engine does, analysis_step skips its thinking
 * decision. Values are spread over interface_state_t, the settings globals and the game itself.
 * cmd_new_variant replaces the game object through the pointer reference, so it copies across what
 * must outlive the old one.
 */
#include "front_end/game_commands.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "front_end/config_file.h"
#include "front_end/game_end_report.h"
#include "front_end/input_line.h"
#include "front_end/input_numbers.h"
#include "front_end/move_input.h"
#include "front_end/settings.h"
#include "front_end/time_control.h"
#include "game/fen.h"
#include "game/game.h"
#include "game/move_text.h"
#include "game/output.h"
#include "game/random.h"
#include "game/squares.h"
#include "platform/platform.h"
#include "search/chess_clock.h"
#include "search/hash_table.h"
#include "variants/variant_table.h"

using enum command_outcome;

// substr throws when the start lies beyond the end; the test lets a bare "sd" with n = 3 give
// empty text.
std::string text_after(const std::string& line, size_t n) {
  return line.size() > n ? line.substr(n) : std::string();
}

namespace {

// The text after the first blank of the line, further blanks skipped; empty
// without a blank.
std::string argument_after_blank(const std::string& line, size_t from = 0) {
  // from steps over a blank inside the command itself: in "force setboard FEN", 7 passes the blank
  // at 5 and finds the one at 14.
  size_t blank = line.find(' ', from);
  if (blank == std::string::npos) return "";
  size_t start = line.find_first_not_of(' ', blank);
  return start == std::string::npos ? "" : line.substr(start);
}

// Sets the position from a FEN (castling rights from the text).
void set_position(game_t* game, const std::string& fen) {
  if (!fen.empty()) game->setup_from_fen(fen.c_str(), false);
}

// The time left recorded when the current number of moves was reached.
void restore_time_left(game_t* game) {
  int64_t ply = game->get_moves_played();
  if (game->time_history && ply >= 0 && ply < game->history_capacity)
    game->clock.time_left = game->time_history[ply];
}

// Takes back one move, when there is one, and restores the clock.
void take_back_move(game_t* game) {
  if (game->get_moves_played() <= 0) return;
  // The move goes first, because restore_time_left looks up the entry for the lowered move count.
  game->unmake_move();
  restore_time_left(game);
}

void count_down_offers(game_t* game) {
  if (game->draw_counter > 0) game->draw_counter--;
  if (game->resign_counter > 0) game->resign_counter--;
}

// Node limit for a node rate over a fixed time per move (64-bit).
uint64_t nodes_for(int nps, int milliseconds) {
  // The product needs 64 bits: 1000000 nodes a second over 5000 ms is 5000000000 before the
  // division gives 5000000. Callers make sure that nps is positive.
  return uint64_t(nps) * uint64_t(milliseconds) / 1000;
}

// The variant a "variant" line selects, or the alias it names.
struct variant_choice_t {
  std::string name;
  bool aliased = false;
};

// user_alias has the form name=target; blanks around either part are trimmed.
variant_choice_t choose_variant(const std::string& name) {
  variant_choice_t choice{name, false};
  size_t equals = user_alias.find('=');
  if (equals != std::string::npos && trimmed(user_alias.substr(0, equals)) == name) {
    choice.name = trimmed(user_alias.substr(equals + 1));
    choice.aliased = true;
  }
  // A size name such as 10x8+0_fairy stands for "fairy".
  for (size_t at = choice.name.find("fairy", 1); at != std::string::npos; at = choice.name.find("fairy", at + 1))
    if (choice.name[at - 1] == '_') {
      // The search starts at index 1, so at - 1 stays inside the string; a plain "fairy" needs no
      // change.
      choice.name = "fairy";
      break;
    }
  return choice;
}

// The start FEN with every run of cut-out squares and empty squares of the
// board field merged into one number.
std::string fen_without_holes(const char* fen) {
  std::string result;
  const char* p = fen;
  int empty = 0;
  for (; *p && *p != ' '; p++) {
    if (*p == '*') {
      empty++;
    } else if (std::isdigit(static_cast<unsigned char>(*p))) {
      int run = 0;
      while (std::isdigit(static_cast<unsigned char>(*p))) run = run * 10 + (*p++ - '0');
      // The inner loop stops on the first character after the number; stepping back lets the p++
      // of the outer loop land on it.
      p--;
      empty += run;
    } else {
      if (empty) result += std::to_string(empty);
      empty = 0;
      result += *p;
    }
  }
  if (empty) result += std::to_string(empty);
  // p now stands on the blank or the terminator, so the other FEN fields are appended unchanged.
  return result + p;
}

// The xboard "setup" line of a new game, and its piece lines.
void send_setup_line(game_t* game, bool aliased) {
  // The piece string picks the form of the line. Without one, a fairy or aliased game sends "()"
  // with its board size and parent, and other games with a null string send nothing. A string
  // ending in ')' also gets size and parent; otherwise just the string and the FEN go out.
  bool fairy = selected_variant == "fairy";
  bool has_pieces = game->xboard_pieces && game->xboard_pieces[0];
  if (!game->xboard_pieces && !fairy && !aliased) return;
  const char* start_fen = game->start_fen ? game->start_fen : "";
  std::string fen = mask_dark_squares ? fen_without_holes(start_fen) : std::string(start_fen);
  if (!has_pieces && (fairy || aliased)) {
    const char* parent = lookup_variant(selected_variant.c_str());
    if (!parent || std::strcmp(parent, "chess") == 0) parent = "fairy";
    send("setup () %dx%d+%d_%s %s\n", game->files, game->ranks, game->holdings_size, parent,
         fen.c_str());
  } else if (has_pieces && game->xboard_pieces[std::strlen(game->xboard_pieces) - 1] == ')') {
    const char* parent = game->xboard_parent && game->xboard_parent[0] ? game->xboard_parent : "fairy";
    send("setup %s %dx%d+%d_%s %s\n", game->xboard_pieces, game->files, game->ranks,
         game->holdings_size, parent, fen.c_str());
  } else {
    send("setup %s %s\n", game->xboard_pieces ? game->xboard_pieces : "", fen.c_str());
  }
  if (send_piece_descriptions) game->print_pieces(true);
}

}  // namespace

game_t* create_front_end_game(const interface_state_t& state) {
  game_t* game = create_variant_game(selected_variant.c_str());
  if (!game) return nullptr;
  game->set_hash_size(state.hash_entries);
  game->start_new_game();
  start_game_clock(game, nullptr);
  // A game has its own output pointers, so the global ones must be copied into each new game.
  game->console_output = console_output;
  game->xboard_output = xboard_output;
  game->uci_output = uci_output;
  return game;
}

// Serves both "variant name" and "new". When the new game cannot be made, the old one stays in
// play and the pointer keeps its value.
command_outcome cmd_new_variant(interface_state_t& state, game_t*& game, const std::string& line) {
  bool aliased = false;
  if (line.find("variant") != std::string::npos) {
    std::string name = trimmed(text_after(line, 7));
    if (!name.empty()) {
      variant_choice_t choice = choose_variant(name);
      selected_variant = choice.name;
      aliased = choice.aliased;
    }
  } else if (state.xboard_mode) {
    selected_variant = "normal";
  }

  // The noise settings and a full copy of the clock are taken now, since the old game is deleted
  // before the new one receives them.
  bool noise = game->random_noise;
  int key = game->random_key;
  int16_t amplitude = game->random_amplitude;
  int64_t ply_count = game->random_ply_count;

  const chess_clock_t old_clock = game->clock;
  game_t* fresh = create_variant_game(selected_variant.c_str());
  if (!fresh) {
    send("Error (cannot start variant game): '%s'\n", selected_variant.c_str());
  } else {
    delete game;
    game = fresh;
    if (state.xboard_mode) send("# New game '%s'\n", game->variant_name ? game->variant_name : "");
    game->set_hash_size(state.hash_entries);
    game->start_new_game();
    if (state.xboard_mode) send_setup_line(game, aliased);
    start_game_clock(game, &old_clock);
    game->random_noise = noise;
    game->random_key = key;
    game->random_amplitude = amplitude;
    game->random_ply_count = ply_count;
    game->console_output = console_output;
    game->xboard_output = xboard_output;
    game->uci_output = uci_output;
    // A new game, unlike a plain change of variant, also sets the depth limit to 60, hands the
    // engine side 1 (Black) and switches the noise off, overriding the value restored above.
    if (line.find("new") != std::string::npos) {
      state.depth_limit = 60;
      engine_plays = true;
      game_count++;
      if (log_file) std::fprintf(log_file, "# game %d\n", game_count);
      state.engine_side = 1;
      game->random_noise = 0;
    }
  }
  if (state.xboard_mode) first_rank_number = game->ranks == 10 ? 0 : 1;
  chess_square_names();
  load_eval_file(game, eval_file);
  return driver;
}

command_outcome cmd_skill(interface_state_t&, game_t*&, const std::string& line) {
  size_t blank = line.find(' ');
  if (blank == std::string::npos) {
    for (const skill_level_t& row : skill_levels)
      if (row.value == skill_level) std::printf("Current skill level '%s'\n", row.name);
    return driver;
  }
  std::string name = line.substr(blank + 1);
  // A level matches when the text begins with its name, case included. 4 marks "nothing matched",
  // so no row of skill_levels may use it as its value.
  skill_level = 4;
  for (const skill_level_t& row : skill_levels)
    if (name.compare(0, std::strlen(row.name), row.name) == 0) skill_level = row.value;
  if (skill_level == 4) {
    std::printf("Unknown skill level '%s', defaulting to 'Normal'\n", name.c_str());
    skill_level = 1;
  }
  return driver;
}

uint64_t hash_entries_for_megabytes(long long megabytes) {
  // Clamping first keeps negative sizes from wrapping in the unsigned arithmetic. For 64 MB,
  // 67108864 / 24 is 2796202, and the loop stops at 2097152.
  megabytes = megabytes < 1 ? 1 : megabytes > 4096 ? 4096 : megabytes;
  uint64_t quotient = uint64_t(megabytes) * 1048576 / 24;
  uint64_t entries = 1;
  while (entries * 2 <= quotient) entries *= 2;
  return entries;
}

namespace {

// Makes the game's tables anew with the number of entries. The new tables
// are made before the old ones go, so that when not even the smallest
// table can be had the old tables stay (false).
bool resize_hash_tables(game_t* game, uint64_t entries) {
  hash_table_t* table = create_hash_table(entries);
  if (!table) return false;
  eval_cache_t* cache = create_eval_cache(entries / 16);
  if (!cache) {
    // Without this the new table would leak when the cache cannot be made.
    destroy_hash_table(table);
    return false;
  }
  destroy_hash_table(game->hash_table);
  destroy_eval_cache(game->eval_cache);
  game->hash_table = table;
  game->eval_cache = cache;
  game->hash_size = entries;
  default_hash_size = entries;
  return true;
}

}  // namespace

command_outcome cmd_memory(interface_state_t& state, game_t*& game, const std::string& line) {
  long long megabytes;
  if (!read_integer(text_after(line, 7).c_str(), megabytes, LLONG_MIN, LLONG_MAX)) return driver;
  uint64_t entries = hash_entries_for_megabytes(megabytes);
  // Recorded only on success; cmd_new_variant passes it to the next game, so the size outlives
  // this one.
  if (resize_hash_tables(game, entries)) state.hash_entries = entries;
  return driver;
}

command_outcome cmd_analyse(interface_state_t&, game_t*& game, const std::string&) {
  engine_plays = false;
  game->analysing = 1;
  return driver;
}

command_outcome cmd_multipv(interface_state_t&, game_t*&, const std::string& line) {
  read_int(text_after(line, 7).c_str(), multipv, 1);
  return driver;
}

command_outcome cmd_force_setboard(interface_state_t&, game_t*& game, const std::string& line) {
  set_position(game, argument_after_blank(line, 7));
  engine_plays = false;
  return analysis_step;
}

command_outcome cmd_force(interface_state_t&, game_t*& game, const std::string&) {
  engine_plays = false;
  game->draw_counter = game->resign_counter = 0;
  return analysis_step;
}

// engine_plays is left alone, so if the engine is to move after the takeback, the driver may start
// it thinking again.
command_outcome cmd_undo(interface_state_t&, game_t*& game, const std::string&) {
  count_down_offers(game);
  take_back_move(game);
  return driver;
}

// Two moves back leave the same side to move. With just one move played, the second call does
// nothing.
command_outcome cmd_remove(interface_state_t&, game_t*& game, const std::string&) {
  count_down_offers(game);
  take_back_move(game);
  take_back_move(game);
  return driver;
}

command_outcome cmd_setboard(interface_state_t& state, game_t*& game, const std::string& line) {
  set_position(game, argument_after_blank(line));
  // Xboard mode keeps engine_plays as it was; at the terminal a new position implies force mode.
  if (state.xboard_mode) return driver;
  engine_plays = false;
  return analysis_step;
}

command_outcome cmd_sd_inf(interface_state_t& state, game_t*&, const std::string&) {
  state.depth_limit = 60;
  return driver;
}

command_outcome cmd_sd(interface_state_t& state, game_t*&, const std::string& line) {
  read_int(text_after(line, 3).c_str(), state.depth_limit, 1, 60);
  return driver;
}

namespace {

// "go" and "playother": the engine plays engine_side from now on, and the
// moves to go of a session count from the game's moves.
command_outcome engine_takes_side(interface_state_t& state, game_t* game, int side) {
  state.engine_side = side;
  engine_plays = true;
  chess_clock_t& clock = game->clock;
  // A session length of 0 must skip this, as % would divide by zero. After an odd number of plies
  // side 0 has made one move more than side 1: 25 plies give 13 and 12, so with 40 moves a session
  // and ply_offset 0, side 0 has 27 to go.
  if (clock.moves_per_session != 0) {
    int64_t played = game->get_moves_played();
    int64_t n = played / 2 + (side == 0 && played % 2 == 1 ? 1 : 0);
    int p = game->ply_offset;
    clock.moves_to_go = int(clock.moves_per_session - n % clock.moves_per_session - p / 2);
  }
  return driver;
}

}  // namespace

command_outcome cmd_playother(interface_state_t& state, game_t*& game, const std::string&) {
  return engine_takes_side(state, game, 1 - game->get_side_to_move());
}

command_outcome cmd_go(interface_state_t& state, game_t*& game, const std::string&) {
  return engine_takes_side(state, game, game->get_side_to_move());
}

command_outcome cmd_st_inf(interface_state_t&, game_t*& game, const std::string&) {
  set_infinite_time(&game->clock);
  return driver;
}

command_outcome cmd_st(interface_state_t& state, game_t*& game, const std::string& line) {
  double seconds;
  if (!read_real(text_after(line, 3).c_str(), seconds)) seconds = 5;
  // The clamp comes before the conversion, because a double outside the range of int has no
  // defined result. "st 0.5" gives 500 ms and "st 0" gives 1 ms.
  state.time_per_move = int(clamp_real(1000.0 * seconds, 1, INT_MAX));
  set_fixed_time(&game->clock, state.time_per_move);
  if (state.nps > 0) game->clock.node_limit = nodes_for(state.nps, state.time_per_move);
  return driver;
}

command_outcome cmd_random(interface_state_t&, game_t*& game, const std::string& line) {
  // The word "random" contains neither "on" nor "off", so the whole line can be searched; without
  // either the noise is toggled. The key is renewed in each case.
  seed_random(uint32_t(time_of_day_seconds()));
  if (line.find("on") != std::string::npos)
    game->random_noise = 1;
  else if (line.find("off") != std::string::npos)
    game->random_noise = 0;
  else
    game->random_noise = !game->random_noise;
  game->random_key = int(random32());
  game->random_amplitude = random_amplitude;
  game->random_ply_count = random_ply_count;
  return driver;
}

command_outcome cmd_ponder_off(interface_state_t&, game_t*&, const std::string&) {
  ponder_enabled = false;
  return driver;
}

command_outcome cmd_ponder_on(interface_state_t&, game_t*&, const std::string&) {
  ponder_enabled = true;
  return driver;
}

command_outcome cmd_post_off(interface_state_t&, game_t*& game, const std::string&) {
  // Both pointers are cleared: the game's for the current game, the global one because later games
  // copy it.
  xboard_output = game->xboard_output = nullptr;
  return driver;
}

command_outcome cmd_post(interface_state_t&, game_t*& game, const std::string&) {
  xboard_output = game->xboard_output = send;
  return driver;
}

command_outcome cmd_hint(interface_state_t&, game_t*& game, const std::string&) {
  if (game->ponder_move) send("Hint: %s\n", move_to_string(game->ponder_move, true));
  return driver;
}

command_outcome cmd_draw(interface_state_t&, game_t*& game, const std::string&) {
  // In the xboard protocol an engine accepts a draw by offering one itself; at or below the
  // threshold nothing is sent.
  if (game->draw_counter > draw_count) send("offer draw\n");
  return driver;
}

command_outcome cmd_time(interface_state_t&, game_t*& game, const std::string& line) {
  set_time_left(game, text_after(line, 5).c_str());
  return driver;
}

command_outcome cmd_nps(interface_state_t& state, game_t*& game, const std::string& line) {
  if (read_int(text_after(line, 4).c_str(), state.nps, -1)) {
    // Cleared first, so an nps of 0 or -1 removes an earlier limit, even one from maxnodes. With
    // 2000 nodes a second and 5000 ms it becomes 10000.
    game->clock.node_limit = 0;
    if (state.time_per_move > 0 && state.nps > 0)
      game->clock.node_limit = nodes_for(state.nps, state.time_per_move);
  }
  return driver;
}

command_outcome cmd_maxnodes(interface_state_t&, game_t*& game, const std::string& line) {
  long long nodes;
  if (!read_integer(text_after(line, 9).c_str(), nodes, 0, LLONG_MAX)) nodes = 0;
  game->clock.node_limit = uint64_t(nodes);
  return driver;
}

command_outcome cmd_level(interface_state_t&, game_t*& game, const std::string& line) {
  set_time_control(game, text_after(line, 6).c_str());
  return driver;
}

command_outcome cmd_quit(interface_state_t&, game_t*& game, const std::string& line) {
  // An "exit" that arrives together with a move entered during analysis
  // reaches the loop between two analysis searches: it leaves the
  // analysis, as it would have inside the search, and does not end the
  // program.
  if (line == "exit" && game->analysing) {
    game->analysing = false;
    return driver;
  }
  // No return follows, so quit_program must not come back. "quit" ends the program even during
  // analysis.
  quit_program();
}

command_outcome cmd_prompt_on(interface_state_t&, game_t*&, const std::string&) {
  show_prompt = true;
  return driver;
}

command_outcome cmd_prompt_off(interface_state_t&, game_t*&, const std::string&) {
  std::printf("\n");
  show_prompt = false;
  return driver;
}

command_outcome cmd_board_on(interface_state_t&, game_t*&, const std::string&) {
  show_board = true;
  return driver;
}

command_outcome cmd_board_off(interface_state_t&, game_t*&, const std::string&) {
  show_board = false;
  return driver;
}

command_outcome cmd_san_on(interface_state_t&, game_t*&, const std::string&) {
  use_san = true;
  return driver;
}

command_outcome cmd_san_off(interface_state_t&, game_t*&, const std::string&) {
  use_san = false;
  return driver;
}

command_outcome cmd_move(interface_state_t& state, game_t*& game, const std::string& line) {
  // On success the move has been played, so the game end is tested on the position after it. UCI
  // mode gets no result line.
  if (input_move(game, line.c_str())) {
    if (!state.uci_mode) report_game_end(game, game->game_end_state(nullptr), line.c_str());
    return driver;
  }
  send("Error (Illegal move or unknown command): ");
  // The text is kept out of the format strings, where a % in it would be taken as a conversion.
  send_text(line);
  send("\n");
  if (log_file) {
    char fen[fen_buffer_size];
    std::fprintf(log_file, "In position '%s'\n", game->make_fen_string(fen));
  }
  return driver;
}
