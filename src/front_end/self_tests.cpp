// The perft and self-test commands.

#include "front_end/self_tests.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "front_end/benchmark.h"
#include "front_end/config_file.h"
#include "front_end/game_commands.h"
#include "front_end/info_commands.h"
#include "front_end/input_line.h"
#include "front_end/input_numbers.h"
#include "front_end/interface_state.h"
#include "front_end/perft.h"
#include "front_end/settings.h"
#include "front_end/test_positions.h"
#include "front_end/test_suite.h"
#include "game/game.h"
#include "search/chess_clock.h"
#include "search/input_poll.h"
#include "variants/board_tables_snapshot.h"
#include "variants/variant_table.h"

// Runs the perft counts, move-generation checks and test searches asked for on the command line,
// each command returning an outcome that tells the loop how to go on. Perft counts on the current
// game, while the tests that set up other games hold a board_tables_guard_t that puts the shared
// board tables back on return. Searching tests also hold a test_searches_t, under which
// test_search_input polls for input. A line that interrupts a search passes through pending_line
// to after_test, which picks the outcome.
test_input_handler_t self_test_input_handler = nullptr;

struct board_tables_guard_t::saved_t {
  board_tables_snapshot_t<bb64_t> narrow;
  board_tables_snapshot_t<bb128_t> wide;
};

board_tables_guard_t::board_tables_guard_t() : saved(new saved_t) {}

// Restores in the reverse of the order in which the members of saved_t are built, and before the
// snapshots are freed.
board_tables_guard_t::~board_tables_guard_t() {
  saved->wide.restore();
  saved->narrow.restore();
  delete saved;
}

namespace {

// Set once input stopped a search of the running test command.
bool test_stopped = false;
// Set once the input ended during the running test command: the poll would
// report its end at every call, and reading it costs a system call.
bool test_input_ended = false;

// Runs the searches of one test command under test_search_input.
struct test_searches_t {
  // Both flags are cleared first: a test_stopped left over from an earlier command would end the
  // first search at its first poll.
  test_searches_t() {
    test_stopped = false;
    test_input_ended = false;
    self_test_input_handler = test_search_input;
  }
  ~test_searches_t() {
    self_test_input_handler = nullptr;
    test_stopped = false;
  }
  // A copy's destructor would remove the handler while the original's searches still run.
  test_searches_t(const test_searches_t&) = delete;
  test_searches_t& operator=(const test_searches_t&) = delete;
};

// How a test command goes on: a line that stopped its searches is the next
// command, straight from the top of the loop (the driver would drop it).
command_outcome after_test() {
  // A bare "stop", "?" or empty line leaves pending_line empty, so the driver outcome is returned
  // although the search was stopped.
  return pending_line.empty() ? command_outcome::driver : command_outcome::next_line;
}

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The position of the next word of the text at or after i.
size_t skip_blanks(const std::string& text, size_t i) {
  while (i < text.size() && is_blank(text[i])) i++;
  // Equals text.size() when only blanks remain, which substr still accepts.
  return i;
}

// Reads a number at the start of the text, or keeps the fallback.
int number_or(const std::string& text, int fallback, int lo, int hi) {
  int value = fallback;
  if (!read_int(text.c_str(), value, lo, hi)) return fallback;
  return value;
}

// Sets up a search of a test: the time limit and the handler that hears
// input.
void limit_test_search(game_t* game, const interface_state_t& state) {
  // A time_per_move of zero or less counts as unset and selects the default limit.
  set_fixed_time(&game->clock, state.time_per_move > 0 ? state.time_per_move
                                                       : test_search_milliseconds);
  game->input_handler = test_search_input;
}

}  // namespace

// Text " 5 2" gives depth 5 and print_depth 2; empty text gives 6 and 0. A depth of -1 is within
// the range and makes print_perft_lines count nothing.
void read_perft_depths(const std::string& text, int& depth, int& print_depth) {
  size_t i = skip_blanks(text, 0);
  depth = 6;
  print_depth = 0;
  if (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-' ||
                          text[i] == '+')) {
    depth = number_or(text.substr(i), 6, -1, max_perft_depth);
    // read_int does not report how much it read, so the sign and digits are stepped over by hand
    // to reach the second number.
    if (text[i] == '-' || text[i] == '+') i++;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) i++;
  }
  i = skip_blanks(text, i);
  print_depth = number_or(text.substr(i), 0, -1, max_perft_depth);
}

void print_perft_lines(game_t* game, int depth, int print_depth, bool legal) {
  // perft returns early while this flag is set, so one left by an earlier search must be cleared.
  abort_search = false;
  int64_t t0 = get_timer();
  for (int d = 1; d <= depth; d++) {
    const uint64_t n = perft(game, d, print_depth, legal);
    int64_t t = get_timer();
    // Keeps the elapsed time at 1 or more when the timer has not moved, since it is the divisor of
    // the rate.
    if (t == t0) t = t0 + 1;
    // An aborted count is only partial, so it is dropped before printing.
    if (abort_search) break;
    const double elapsed = double(t - t0);
    // The timer counts microseconds: 4865609 nodes in 500000 ticks print as 0.50 seconds and
    // 9731218.00nps.
    std::printf("%2d %10lld %5.2f %12.2fnps\n", d, (long long)n, elapsed / 1000000.0,
                double(n) * 1000000.0 / elapsed);
    t0 = t;
  }
}

// Once a line has stopped one search, every later poll of the same command returns true at once,
// so the searches that follow stop too. End of input does not stop anything: the test runs on to
// its end.
bool test_search_input(game_t*) {
  if (test_stopped) return true;
  if (test_input_ended || !input_waiting()) return false;
  std::string line;
  if (!read_input_line(line)) {
    test_input_ended = true;
    return false;
  }
  trim_line(line);
  if (line == "quit") quit_program();
  // Only a line that is itself a command is kept for the loop; a bare stop request has done its
  // work here.
  if (!line.empty() && line != "stop" && line != "?") pending_line = line;
  test_stopped = true;
  return true;
}

command_outcome cmd_perft(interface_state_t&, game_t*& game, const std::string& line) {
  int depth, print_depth;
  read_perft_depths(text_after(line, 5), depth, print_depth);
  print_perft_lines(game, depth, print_depth, false);
  return command_outcome::driver;
}

command_outcome cmd_lperft(interface_state_t&, game_t*& game, const std::string& line) {
  int depth, print_depth;
  read_perft_depths(text_after(line, 6), depth, print_depth);
  print_perft_lines(game, depth, print_depth, true);
  return command_outcome::driver;
}

command_outcome cmd_test_movegen(interface_state_t&, game_t*&, const std::string&) {
  board_tables_guard_t guard;
  test_movegen(false);
  return command_outcome::driver;
}

command_outcome cmd_test_legal_movegen(interface_state_t&, game_t*&, const std::string&) {
  board_tables_guard_t guard;
  test_movegen(true);
  return command_outcome::driver;
}

command_outcome cmd_test_fine70(interface_state_t& state, game_t*&, const std::string&) {
  board_tables_guard_t guard;
  test_searches_t searches;
  game_t* game = create_variant_game("chess");
  if (!game) return after_test();
  game->set_hash_size(state.hash_entries);
  game->start_new_game();
  load_eval_file(game, eval_file);
  game->setup_from_fen("8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - bm Kb1", false);
  limit_test_search(game, state);
  abort_search = false;
  game->think(state.depth_limit);
  // The game is deleted before the guard, a local, restores the board tables on return.
  delete game;
  return after_test();
}

command_outcome cmd_test_static_qs(interface_state_t&, game_t*& game, const std::string&) {
  std::printf("%d\n", game->static_qs(16000, 0));
  return command_outcome::driver;
}

command_outcome cmd_test_see(interface_state_t&, game_t*& game, const std::string& line) {
  const std::string text = text_after(line, 8);
  const size_t start = skip_blanks(text, 0);
  if (start == text.size()) {
    std::printf("Error (no move given): %s\n", line.c_str());
    return command_outcome::driver;
  }
  const move_t move = game->move_string_to_move(text.c_str() + start, nullptr);
  if (!move) {
    std::printf("Error (illegal move): %s\n", text.c_str() + start);
    return command_outcome::driver;
  }
  std::printf("%d\n", game->static_exchange_evaluation(move));
  return command_outcome::driver;
}

command_outcome cmd_test_smp(interface_state_t&, game_t*&, const std::string&) {
  return command_outcome::driver;
}

command_outcome cmd_test_chase(interface_state_t&, game_t*& game, const std::string&) {
  static const char* const verdicts[] = {"No chase\n", "Legal chase (draw)\n",
                                         "Illegal chase (lose)\n", "Illegal chase (win)\n"};
  const int verdict = game->test_chase();
  // A verdict outside 0 to 3 has no text and prints nothing.
  if (verdict >= 0 && verdict < 4) std::printf("%s", verdicts[verdict]);
  return command_outcome::driver;
}

command_outcome cmd_test(interface_state_t&, game_t*&, const std::string& line) {
  std::printf("Unknown test: %s\n", text_after(line, 4).c_str());
  return command_outcome::driver;
}

command_outcome cmd_test_benchmark(interface_state_t&, game_t*&, const std::string& line) {
  board_tables_guard_t guard;
  test_searches_t searches;
  abort_search = false;
  // Offset 15 is the length of "test benchmark" plus one blank; without a readable number the
  // depth is 10.
  benchmark(number_or(text_after(line, 15), 10, 1, 60));
  return after_test();
}

command_outcome cmd_test_ebf(interface_state_t&, game_t*&, const std::string& line) {
  board_tables_guard_t guard;
  test_searches_t searches;
  // The upper limit is 59 because depth + 1 is searched as well, which keeps within the 60 that
  // cmd_test_benchmark allows.
  const int depth = number_or(text_after(line, 8), 10, 1, 59);
  abort_search = false;
  std::printf("Benchmark %d\n", depth);
  const int64_t first = benchmark(depth);
  // A stopped run has an incomplete result, so no ratio is worked out from it.
  if (abort_search) return after_test();
  std::printf("Benchmark %d\n", depth + 1);
  const int64_t second = benchmark(depth + 1);
  if (abort_search) return after_test();
  // Results of 1000 and 3000 give 3.000; a first result of 0 is replaced by 1 to avoid dividing by
  // zero.
  std::printf("EBF = %.3f\n", double(second) / double(first > 0 ? first : 1));
  return after_test();
}

command_outcome cmd_test_wac(interface_state_t&, game_t*&, const std::string&) {
  board_tables_guard_t guard;
  test_searches_t searches;
  run_test_suite(wac_positions);
  return after_test();
}

command_outcome cmd_test_sts(interface_state_t&, game_t*&, const std::string&) {
  board_tables_guard_t guard;
  test_searches_t searches;
  run_test_suite(sts_positions);
  return after_test();
}
