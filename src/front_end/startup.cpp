/*
 * Turns the arguments into a command_line_t, copies that into the process-wide settings and the
 * interface state, and then builds the first game and hands it to the command loop. The order
 * matters: variant files and the configuration are read before the first game is made, and the
 * xboard or UCI set-up runs on a game that already exists. A bad option ends the program before
 * the log is opened or the configuration is touched.
 */
#include "front_end/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "front_end/command_loop.h"
#include "front_end/config_file.h"
#include "front_end/game_commands.h"
#include "front_end/settings.h"
#include "front_end/version.h"
#include "front_end/xboard_commands.h"
#include "game/game.h"
#include "game/hash_keys.h"
#include "game/output.h"
#include "game/squares.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

const char* const default_variants_file = "/usr/local/share/games/korvatii//variants.txt";
const char* const default_log_name = "korvat.log";

namespace {

constexpr uint64_t start_hash_entries = 16777216;

// The argument after index, when there is one that is no option.
const char* option_argument(int argc, const char* const* argv, int index) {
  // A following argument that begins with "-" is left for the main loop, so "-log -xboard" logs
  // under the default name and still selects xboard mode.
  return index + 1 < argc && argv[index + 1][0] != '-' ? argv[index + 1] : nullptr;
}

}  // namespace

command_line_t parse_command_line(int argc, const char* const* argv) {
  command_line_t options;
  for (int i = 1; i < argc; i++) {
    const std::string argument = argv[i];
    // Unlike option_argument, this takes the next argument whatever it looks like: "-eval -xboard"
    // names a file "-xboard".
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (argument == "-book") {
      if (!next) {
        options.error = "error: no book specified\n";
        return options;
      }
      std::printf("Using opening book %s\n", next);
      i++;
    } else if (argument == "-eval") {
      if (!next) {
        options.error = "error: no evaluation parameter file specified\n";
        return options;
      }
      options.eval_file = next;
      std::printf("Using eval parameters from %s\n", next);
      i++;
    } else if (argument == "-log" || argument == "-newlog") {
      const char* file = option_argument(argc, argv, i);
      if (file) i++;
      // The first -log or -newlog decides both the name and the mode; a later one still uses up
      // its file name, which would otherwise be read as a variants file.
      if (options.log_name.empty()) {
        options.log_name = file ? file : default_log_name;
        options.log_emptied = argument == "-newlog";
      }
    } else if (argument == "-xboard") {
      // The protocol options clear each other's flag, so the last one given wins and the two modes
      // are never both set.
      options.xboard_mode = true;
      options.uci_mode = false;
    } else if (argument == "-uci" || argument == "-usi" || argument == "-ucci") {
      // The dialect also picks the variant, replacing an earlier -variant; a later -variant
      // replaces it in turn. The dialect letters differ by case: 'c' is -uci and 'C' is -ucci.
      options.selected_variant = argument == "-uci" ? "chess" : argument == "-usi" ? "shogi" : "xiangqi";
      options.uci_dialect = argument == "-uci" ? 'c' : argument == "-usi" ? 's' : 'C';
      options.uci_mode = true;
      options.xboard_mode = false;
    } else if (argument == "-no_user_variants") {
      options.index_default_variants = false;
    } else if (argument == "-variant" || argument == "-normal") {
      // Without a name after it the option ends the reading with no error, and what was read so
      // far stands.
      if (!next) break;
      (argument == "-variant" ? options.selected_variant : options.normal_variant) = next;
      i++;
    } else if (argument[0] == '-') {
      options.error = "Unknown option: " + argument + "\n";
      return options;
    } else {
      options.variant_files.push_back(argument);
    }
  }
  return options;
}

namespace {

// Opens the log the command line asked for, first emptied or appended to.
void open_log(const command_line_t& options) {
  if (options.log_name.empty() || log_file) return;
  log_file = std::fopen(options.log_name.c_str(), options.log_emptied ? "w" : "a");
}

// The game of selected_variant, or of "normal" after a message when the
// factory does not know it.
game_t* create_start_game(interface_state_t& state) {
  // The fallback changes selected_variant itself, so later code sees the variant really in use.
  // The result can still be null, which run_program checks.
  game_t* game = create_front_end_game(state);
  if (game) return game;
  std::printf("Failed to start variant '%s', defaulting to 'normal'\n", selected_variant.c_str());
  selected_variant = "normal";
  return create_front_end_game(state);
}

// UCI mode at start-up: the dialect's flags, and its variant's game in
// place of the first one.
void start_uci_mode(interface_state_t& state, game_t*& game) {
  show_prompt = show_board = use_san = trap_sigint = engine_plays = false;
  first_rank_number = 1;
  // The old game is deleted only once its replacement exists; if none can be made, the first game
  // stays in use. The new game needs the evaluation file loaded again.
  if (game_t* replacement = create_front_end_game(state)) {
    delete game;
    game = replacement;
    load_eval_file(game, eval_file);
  }
  if (state.uci_dialect == 'C') state.uci_time_unit = 1000;
  // This comes after the game is made, because building a game rewrites the square names.
  if (state.uci_dialect == 's') shogi_square_names();
  set_output_routing(game, false, false, true);
}

}  // namespace

int run_program(int argc, const char* const* argv) {
  // Output is unbuffered from the first line on, so that it interleaves
  // with the protocol output of send in the order written.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // The C library allows setvbuf only before any other operation on the stream, so this must
  // precede the first read.
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  interface_state_t state;
  state.depth_limit = 60;
  state.time_per_move = 0;
  state.nps = -1;
  config_path = get_config_path("korvatii");
  std::snprintf(normal_variant, sizeof normal_variant, "%s", "chess");

  command_line_t options = parse_command_line(argc, argv);
  if (!options.error.empty()) {
    std::fputs(options.error.c_str(), stderr);
    return 1;
  }
  open_log(options);
  state.uci_mode = options.uci_mode;
  state.xboard_mode = options.xboard_mode;
  state.uci_dialect = options.uci_dialect;
  std::snprintf(normal_variant, sizeof normal_variant, "%s", options.normal_variant.c_str());
  eval_file = options.eval_file;
  // Files from the command line are loaded first, in the order given, and the default file after
  // them.
  for (const std::string& file : options.variant_files) load_variant_file(file.c_str());
  if (options.index_default_variants) load_variant_file(default_variants_file);

  output_buffer = static_cast<char*>(std::malloc(output_buffer_size));
  std::printf("%s version %s\n", program_name, program_version.long_text);
  std::printf("Type 'help' for a list of commands and help topics\n");
  init_hash_keys();

  // In xboard mode a variant named on the command line is dropped, wherever it stood, and the
  // program starts with chess.
  if (state.xboard_mode) options.selected_variant.clear();
  std::snprintf(fairy_variant, sizeof fairy_variant, "%s", "chess");
  selected_variant = options.selected_variant.empty() ? "chess" : options.selected_variant;

  read_config_file();
  // Registered only after the file has been read, so an exit before this point cannot overwrite
  // the stored settings with start values.
  std::atexit(write_config_file);
  // This has to wait for the configuration, which supplies the file's name.
  if (!fairy_file.empty()) load_variant_file(fairy_file.c_str());

  state.hash_entries = start_hash_entries;
  game_t* game = create_start_game(state);
  if (!game) {
    std::fprintf(stderr, "Cannot start any variant\n");
    return 1;
  }
  load_eval_file(game, eval_file);
  set_output_routing(game, true, false, false);

  if (state.xboard_mode) {
    enter_xboard_mode(state, game);
  } else if (state.uci_mode) {
    start_uci_mode(state, game);
  }
  // These are set after the mode set-up, so they hold in every mode when the loop starts.
  state.engine_side = 1;
  state.chess960 = true;
  state.interrupt = true;
  int status = run_command_loop(state, game);
  // End of input: the last game goes with the program.
  delete game;
  return status;
}
