// Whole command sessions. The first byte picks the dialect (the console,
// xboard, UCI, UCCI or USI), whose opening lines start the session; the
// rest is lines, commands and noise alike. The session is the standard
// input of one program instance with a small hash table: a loop like the
// program's own reads it a line at a time into the command chain and the
// after-command driver, and the searches' input handlers read it too, as
// in a real session. Every search is held to a few hundred nodes. After the
// end of input the game must still be sound: every legal move makes and
// takes back to the same position, and the position written as FEN reads
// back as the same text with the same legal moves.
//
// Lines that would end the process, run a shell, read a file that a
// session names, run a test suite or a deep perft or ask for large tables
// are skipped: what they do is the user's wish, not input to survive.
// Standard output goes to /dev/null unless KORVAT_FUZZ_SHOW is set.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "front_end/command_chain.h"
#include "front_end/driver.h"
#include "front_end/game_commands.h"
#include "front_end/info_commands.h"
#include "front_end/input_line.h"
#include "front_end/interface_state.h"
#include "front_end/uci_commands.h"
#include "front_end/xboard_commands.h"
#include "fuzz_support.h"
#include "game/move_text.h"
#include "game/output.h"
#include "game/squares.h"
#include "search/input_poll.h"
#include "settings_snapshot.h"

namespace {

constexpr uint64_t node_limit = 300;
constexpr uint64_t hash_entries = 4096;
constexpr int depth_limit = 4;
// Lines a session runs at most: a new game of a large variant takes up to
// a tenth of a second in this build, and an input must end well inside the
// fuzzer's time-out.
constexpr size_t line_limit = 64;

const char* const openings[] = {"", "xboard\nprotover 2\n", "uci\n", "ucci\n", "usi\n"};
constexpr int dialects = int(sizeof openings / sizeof openings[0]);

// The process-wide state that lines change, as the program starts.
struct front_end_start_t {
  settings_snapshot_t settings = settings_snapshot_t::now();
  bool use_san = ::use_san, trap_sigint = ::trap_sigint;
  std::string selected_variant = ::selected_variant;
  int session_moves = ::session_moves, session_time = ::session_time;
  int session_increment = ::session_increment;
  void restore() const {
    settings.restore();
    ::use_san = use_san;
    ::trap_sigint = trap_sigint;
    ::selected_variant = selected_variant;
    ::session_moves = session_moves;
    ::session_time = session_time;
    ::session_increment = session_increment;
    // Neither board nor prompt: the console without the shell escape.
    show_prompt = show_board = false;
    engine_plays = true;
    ponder_enabled = false;
    pending_line.clear();
    lifted_square = -1;
    first_rank_number = 1;
    square_names_locked = false;
  }
};

void set_up_process() {
  if (!std::getenv("KORVAT_FUZZ_SHOW")) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
  }
  output_buffer = static_cast<char*>(std::malloc(output_buffer_size));
  init_hash_keys();
  default_hash_size = hash_entries;
}

const front_end_start_t& start() {
  static const front_end_start_t state = [] {
    set_up_process();
    return front_end_start_t{};
  }();
  return state;
}

// Lines no reader of the session may see: the ones that end the process
// wherever they are read (an "exit" only leaves the analysis there).
bool ends_process(std::string line) {
  trim_line(line);
  return line == "quit" || line == "bye";
}

// Makes the session (without the lines that end the process) the whole of
// standard input: a pipe that holds it and then ends.
void feed_standard_input(const std::string& session) {
  std::string kept;
  for (size_t at = 0; at < session.size();) {
    size_t end = session.find('\n', at);
    if (end == std::string::npos) end = session.size();
    const std::string line = session.substr(at, end - at);
    if (!ends_process(line)) kept += line + "\n";
    at = end + 1;
  }
  int pipe_ends[2];
  FUZZ_CHECK(pipe(pipe_ends) == 0, "pipe");
  FUZZ_CHECK(write(pipe_ends[1], kept.data(), kept.size()) == ssize_t(kept.size()), "short pipe");
  close(pipe_ends[1]);
  dup2(pipe_ends[0], STDIN_FILENO);
  close(pipe_ends[0]);
}

// The program's own choice of the next line: a stashed one, else (while
// pondering or analysing with nothing waiting) an idle turn, else a line
// read; false at the end of input.
bool next_line(game_t* game, std::string& line, bool last_turn_idle, bool& idle) {
  idle = false;
  if (!pending_line.empty()) {
    line.swap(pending_line);
    pending_line.clear();
    return true;
  }
  if ((ponder_enabled || game->analysing) &&
      !(last_turn_idle ? wait_for_input(1) : input_waiting())) {
    line.clear();
    idle = true;
    return true;
  }
  return read_input_line(line);
}

bool begins(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

// Whether a line runs here (see the top of the file).
bool runs_here(const interface_state_t& state, game_t* game, const std::string& line) {
  if (line.size() > line_limit * 50) return false;
  for (const char* device : {"/dev", "/proc", "/sys"})
    if (line.find(device) != std::string::npos) return false;
  const command_row_t* row = find_command(state, line);
  if (!row) return true;
  if (row->handler == cmd_quit) return line == "exit" && game->analysing;
  if (row->handler == cmd_shell || row->handler == cmd_load ||
      row->handler == cmd_readfen || row->handler == cmd_readepd)
    return false;
  const std::string word = row->text;
  if (begins(word, "test")) return false;
  // Table sizes are the user's to choose; a few megabytes at most here.
  // Every number of the line counts, since the command may read any of them.
  if (row->handler == cmd_memory || row->handler == cmd_uci_hash) {
    bool any = false;
    for (size_t at = 0; (at = line.find_first_of("0123456789", at)) != std::string::npos;) {
      size_t end = line.find_first_not_of("0123456789", at);
      if (end == std::string::npos) end = line.size();
      if (end - at > 2 || std::strtol(line.c_str() + at, nullptr, 10) > 8) return false;
      any = true;
      at = end;
    }
    return any;
  }
  // A perft only of depths written out and small (without one, or with
  // other text, it takes a depth of its own).
  if (word == "perft" || word == "lperft") {
    const std::string depths = line.substr(word.size());
    bool any = false;
    for (size_t i = 0; i < depths.size(); i++) {
      const char c = depths[i];
      if (c == ' ') continue;
      if (c < '0' || c > '2' || (i > 0 && depths[i - 1] != ' ')) return false;
      any = true;
    }
    return any;
  }
  return true;
}

// Holds every search to the fuzz limits, whatever the lines set.
void hold_limits(interface_state_t& state, game_t* game) {
  state.depth_limit = std::min(std::max(state.depth_limit, 1), depth_limit);
  state.hash_entries = std::min<uint64_t>(state.hash_entries, hash_entries);
  if (state.nps == 0 || state.nps > int(node_limit)) state.nps = int(node_limit);
  if (game->clock.node_limit == 0 || game->clock.node_limit > node_limit)
    game->clock.node_limit = node_limit;
}

std::string legal_move_texts(game_t& game) {
  movelist_t list;
  movelist_init(list);
  game.generate_legal_moves(&list);
  std::set<std::string> texts;
  for (int i = 0; i < list.count; i++) texts.insert(move_to_string(list.moves[i]));
  movelist_release(list);
  std::string all;
  for (const std::string& text : texts) all += text + " ";
  return all;
}

template <bitboard_width B>
void check_sound(game_template_t<B>& game, const std::string& session) {
  movelist_t list;
  movelist_init(list);
  const int count = generate_legal_moves(game.movegen, list, game.board);
  const position_print_t<B> before(game);
  for (int n = 0; n < count; n++) {
    game.make_move(list.moves[n]);
    game.unmake_move();
    FUZZ_CHECK(position_print_t<B>(game) == before, session + "\n-- move " + move_to_string(list.moves[n]));
  }
  movelist_release(list);

  // Holdings are read a character at a time, so a held type of a symbol of
  // several characters ("+P") reads back as other pieces: the text cannot
  // say it, and the round trip is not asked of it.
  if (holds_type_of_several_letters(game)) return;
  const std::string moves = legal_move_texts(game);
  game.error_output = fuzz_count_error;
  fuzz_errors = 0;
  game.setup_from_fen(before.fen.c_str(), false);
  FUZZ_CHECK(fuzz_errors == 0, session + "\n-- FEN " + before.fen);
  FUZZ_CHECK(game.make_fen_string(nullptr) == before.fen, session + "\n-- FEN " + before.fen);
  FUZZ_CHECK(legal_move_texts(game) == moves, session + "\n-- FEN " + before.fen + "\n-- moves " + moves);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 20000) return 0;
  start().restore();
  interface_state_t state;
  state.hash_entries = hash_entries;
  state.nps = -1;
  game_t* game = create_front_end_game(state);
  FUZZ_CHECK(game != nullptr, "no start game");
  set_output_routing(game, true, false, false);

  const std::string session =
      openings[data[0] % dialects] + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  feed_standard_input(session);
  std::string line;
  bool idle = false;
  for (size_t lines = 0; next_line(game, line, idle, idle);) {
    trim_line(line);
    if (idle || lines++ >= line_limit || !runs_here(state, game, line)) continue;
    hold_limits(state, game);
    const command_outcome outcome = run_command(state, game, line);
    hold_limits(state, game);
    if (outcome != command_outcome::next_line)
      run_driver(state, game, line, outcome == command_outcome::analysis_step);
  }
  fuzz_with_width(*game, [&](auto& g) { check_sound(g, session); });
  delete game;
  return 0;
}
