/*
 * Handlers for the xboard protocol: switching the mode on and off, the feature and ping replies,
 * options, the lifting and putting of a piece, and shell commands. Each command handler takes the
 * raw input line, cuts its arguments out by position and returns driver. An option line is split
 * into label and value, set_option stores the value in the matching global, and the configuration
 * file is then rewritten. cmd_lift and cmd_put share lifted_square: the lift records it, and a put
 * without a successful lift before it does nothing.
 */
#include "front_end/xboard_commands.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "front_end/config_file.h"
#include "front_end/game_commands.h"
#include "front_end/input_line.h"
#include "front_end/input_numbers.h"
#include "front_end/settings.h"
#include "front_end/time_control.h"
#include "front_end/xboard_features.h"
#include "game/game.h"
#include "game/move.h"
#include "game/movelist.h"
#include "game/output.h"
#include "game/squares.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

using enum command_outcome;

// Needs a game, since the board's height decides the numbering: ten ranks count from 0, others
// from 1. The first rank is set before the square names are rebuilt, the order the UCI switches
// keep too.
void enter_xboard_mode(interface_state_t& state, game_t* game) {
  show_prompt = show_board = use_san = trap_sigint = false;
  first_rank_number = game->ranks == 10 ? 0 : 1;
  chess_square_names();
  set_output_routing(game, false, true, false);
  send("\n");
  state.uci_mode = false;
  state.xboard_mode = true;
}

command_outcome cmd_xboard_on(interface_state_t& state, game_t*& game, const std::string&) {
  enter_xboard_mode(state, game);
  return driver;
}

command_outcome cmd_xboard_off(interface_state_t& state, game_t*& game, const std::string&) {
  show_prompt = show_board = use_san = trap_sigint = true;
  first_rank_number = 1;
  chess_square_names();
  send("\n");
  // The last argument keeps the UCI output routed if it was on, so that leaving xboard mode ends
  // the xboard routing alone.
  set_output_routing(game, true, false, uci_output != nullptr);
  state.xboard_mode = false;
  return driver;
}

command_outcome cmd_interrupt_off(interface_state_t& state, game_t*&, const std::string&) {
  state.interrupt = false;
  return driver;
}

command_outcome cmd_interrupt_on(interface_state_t& state, game_t*&, const std::string&) {
  state.interrupt = true;
  return driver;
}

command_outcome cmd_ignore(interface_state_t&, game_t*&, const std::string&) { return driver; }

command_outcome cmd_echo(interface_state_t&, game_t*&, const std::string& line) {
  send_text(text_after(line, 5));
  return driver;
}

command_outcome cmd_protover(interface_state_t&, game_t*&, const std::string&) {
  send_features();
  // Tells the GUI that the feature list is complete, so that it stops waiting for more.
  send("feature done=1\n");
  return driver;
}

command_outcome cmd_ping(interface_state_t&, game_t*&, const std::string& line) {
  // The 5 skips the command word and its blank, so "ping 7" is answered "pong 7".
  send("pong %s\n", text_after(line, 5).c_str());
  return driver;
}

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool begins_with(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// A variant name in one of the two fixed name buffers.
void set_variant_name(char (&buffer)[variant_name_size], const std::string& value) {
  // A name too long for the buffer is cut, and the result is still null-terminated.
  std::snprintf(buffer, sizeof buffer, "%s", value.c_str());
}

// The done=0 and done=1 pair brackets the new list, so that the GUI waits for all of it before
// going on.
void resend_variants(bool with_fairy_option) {
  send("feature done=0\n");
  send_variants_feature();
  if (with_fairy_option) send_fairy_option();
  send("feature done=1\n");
}

// The boolean options: a number sets the row (negated for an inverted
// row); without one the row keeps its value.
void set_bool_option(bool_option_t& row, const std::string& value) {
  int number;
  // Without a number, one is made up that the next assignment turns back into the present value:
  // an inverted row that is true gets 0, and 0 == 0 gives true again.
  if (!read_int(value.c_str(), number)) number = row.invert ? !*row.value : *row.value;
  *row.value = row.invert ? number == 0 : number != 0;
  if (row.resend_features) resend_variants(false);
}

// One xboard option: the label before "=", the value after it.
void set_option(game_t* game, const std::string& label, const std::string& value) {
  int number;
  // Numeric options are changed only when this succeeds; number must not be read otherwise.
  bool has_number = read_int(value.c_str(), number);
  if (label == "MultiPV") {
    if (has_number) multipv = number < 1 ? 1 : number;
  } else if (label == "Draw offer threshold") {
    if (has_number) draw_threshold = clamp_to_int16(number);
  } else if (label == "Moves before draw offer (0 to disable)") {
    if (has_number) draw_count = number;
  } else if (label == "Resign threshold") {
    if (has_number) resign_threshold = int16_t(-magnitude_int16(number));
  } else if (label == "Moves before resigning (0 to disable)") {
    if (has_number) resign_count = number;
  } else if (label == "Randomise opening moves") {
    if (has_number) random_ply_count = number;
  } else if (label == "Random amplitude (0 to disable)") {
    if (has_number) random_amplitude = clamp_to_int16(number);
  } else if (label == "Mate search") {
    // The longer "Enabled for drop games" has to be tested before "Enabled", which is a prefix of
    // it. Text that matches none of the three leaves the setting alone.
    if (begins_with(value, "Disabled"))
      option_mate_search = 0;
    else if (begins_with(value, "Enabled for drop games"))
      option_mate_search = 1;
    else if (begins_with(value, "Enabled"))
      option_mate_search = 2;
  } else if (label == "Level") {
    // Level 1 stands when no row's name begins the value. The loop runs on after a match, so the
    // last matching row decides.
    skill_level = 1;
    for (const skill_level_t& row : skill_levels)
      if (begins_with(value, row.name)) skill_level = row.value;
  } else if (label == "Variant fairy selects") {
    // The value counts up to its first blank; without a blank, find gives npos and substr takes it
    // whole.
    set_variant_name(fairy_variant, value.substr(0, value.find(' ')));
  } else if (label == "Set variant alias") {
    user_alias = value;
    resend_variants(false);
  } else if (label == "Variant 'normal' is") {
    set_variant_name(normal_variant, value);
  } else if (label == "Variant configuration file") {
    // The old file's variants go while fairy_file still holds its name. An empty value therefore
    // just unloads, and the variant list is sent again in either case.
    if (!fairy_file.empty()) unload_variant_file(fairy_file.c_str());
    fairy_file = value;
    if (!fairy_file.empty()) load_variant_file(fairy_file.c_str());
    resend_variants(true);
  } else if (label == "Evaluation parameter file") {
    eval_file = value;
    load_eval_file(game, eval_file);
  } else {
    // The table ends at a row with a null label. A label found nowhere changes nothing.
    for (bool_option_t* row = bool_options; row->label; row++)
      if (label == row->label) set_bool_option(*row, value);
    // Tested after the loop, so that castle_oo is read as the new value left it.
    if (label == "Send O-O/O-O-O for castling" && !castle_oo)
      send("telluser Warning: disabling O-O/O-O-O notation for castling breaks shuffle variants!\n");
  }
}

}  // namespace

command_outcome cmd_option(interface_state_t&, game_t*& game, const std::string& line) {
  std::string text = text_after(line, 7);
  // The split is at the first "=", so a value may itself contain one. Without any, npos makes the
  // whole text the label and the value is empty.
  size_t equals = text.find('=');
  std::string label = trimmed(text.substr(0, equals));
  std::string value = equals == std::string::npos ? "" : trimmed(text.substr(equals + 1));
  set_option(game, label, value);
  write_config_file();
  return driver;
}

namespace {

// The square named by the text, or -1.
int square_named(game_t* game, const std::string& name) {
  if (name.empty()) return -1;
  // Squares without a name or with a negative square_to_fen are passed over, so a name matches
  // only where the current game has a FEN position for it.
  for (int s = 0; s < max_squares; s++)
    if (square_names[s] && name == square_names[s] && game->square_to_fen[s] >= 0) return s;
  return -1;
}

void send_choice(std::string choice) {
  for (char& c : choice) c = char(std::toupper(static_cast<unsigned char>(c)));
  send("choice %s\n", choice.c_str());
}

// The types the promotions from a square (to one target, or to any when
// target is -1) produce.
uint32_t promotion_types(const movelist_t& moves, int from, int target) {
  // Bit n stands for piece type n: promotions to types 1 and 4 give 2 + 16 = 18. No promotion
  // gives 0.
  uint32_t types = 0;
  for (int i = 0; i < moves.count; i++) {
    move_t move = moves.moves[i];
    if (move_from(move) != from || !move_is_promotion(move)) continue;
    if (target >= 0 && move_to(move) != target) continue;
    types |= uint32_t(1) << piece_code_type(move_promotion_piece(move));
  }
  return types;
}

// The "choice" line of a lift: every promotion type, most valuable first,
// when all targets offer the same choice.
void send_lift_choice(game_t* game, const movelist_t& moves) {
  uint32_t types = promotion_types(moves, lifted_square, -1);
  if (!types) return;
  // A target without promotions is skipped, but one that offers fewer types than the union of all
  // ends the function silently; the choice then waits for cmd_put, which knows the target.
  for (int target = 0; target < max_squares; target++) {
    uint32_t here = promotion_types(moves, lifted_square, target);
    if (here && here != types) return;
  }
  std::string choice;
  while (types) {
    int type = game->most_valuable_piece(types);
    // Guards the shift against a type outside 0 to 31, and the loop against running forever on a
    // type whose bit is not set.
    if (type < 0 || type > 31 || !(types & (uint32_t(1) << type))) break;
    const char* notation = game->get_piece_notation(type);
    if (notation) choice += notation;
    types &= ~(uint32_t(1) << type);
  }
  send_choice(choice);
}

}  // namespace

command_outcome cmd_lift(interface_state_t&, game_t*& game, const std::string& line) {
  // Cleared first, so that a lift from an unknown square also cancels the previous one.
  lifted_square = -1;
  movelist_t moves;
  movelist_init(moves);
  game->generate_legal_moves(&moves);
  int square = square_named(game, text_after(line, 5));
  if (square >= 0) {
    send_highlight(game, square, &moves);
    // Has to be set before send_lift_choice, which reads the square from here.
    lifted_square = square;
    send_lift_choice(game, moves);
  }
  movelist_release(moves);
  return driver;
}

command_outcome cmd_put(interface_state_t&, game_t*& game, const std::string& line) {
  if (lifted_square < 0) return driver;
  movelist_t moves;
  movelist_init(moves);
  game->generate_legal_moves(&moves);
  int target = square_named(game, text_after(line, 4));
  std::string choice, fallback;
  // An unknown target is -1 and skips the loop, leaving choice empty while the list is still
  // released below.
  for (int i = 0; target >= 0 && i < moves.count; i++) {
    move_t move = moves.moves[i];
    if (move_from(move) != lifted_square || move_to(move) != target) continue;
    if (move_is_promotion(move)) {
      const char* notation = game->get_piece_notation(piece_code_type(move_promotion_piece(move)));
      if (notation) choice += notation;
    } else {
      // The same move without promotion is offered as one letter: the first of the piece's
      // notation or, when that is missing or blank, of its symbol.
      const char* notation = game->get_piece_notation(move_piece_type(move));
      if (notation && notation[0] && !is_space(notation[0])) {
        fallback = std::string(1, notation[0]);
      } else {
        const char* symbol = game->get_piece_symbol(move_piece_type(move), 0);
        fallback = symbol && symbol[0] ? std::string(1, symbol[0]) : "";
      }
    }
  }
  movelist_release(moves);
  // The fallback goes last and is never sent alone: promotions "Q" and "N" with fallback "P" give
  // "choice QNP", a plain move gives no line.
  if (!choice.empty()) send_choice(choice + fallback);
  return driver;
}

command_outcome cmd_shell(interface_state_t& state, game_t*&, const std::string& line) {
  // Only at the terminal: a protocol peer never runs commands.
  if (!show_prompt || state.xboard_mode || state.uci_mode) return driver;
  // Drops the one-character command sign; the line must not be empty, or substr throws.
  std::string command = line.substr(1);
  // Only a failure to start the shell is reported; the command's own exit status is ignored.
  if (std::system(command.c_str()) == -1) std::printf("Cannot execute command %s\n", command.c_str());
  return driver;
}
