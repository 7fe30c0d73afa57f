#include "front_end/search_input.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "front_end/input_line.h"
#include "front_end/input_numbers.h"
#include "front_end/interface_state.h"
#include "front_end/settings.h"
#include "front_end/time_control.h"
#include "game/game.h"
#include "game/move.h"
#include "game/movelist.h"
#include "game/output.h"
#include "game/random.h"
#include "game/squares.h"
#include "platform/platform.h"
#include "search/chess_clock.h"
#include "search/input_poll.h"
#include "front_end/perft.h"

namespace {

bool contains(const std::string& line, const char* word) {
  return line.find(word) != std::string::npos;
}

bool begins_with(const std::string& line, const char* word) {
  return line.compare(0, std::strlen(word), word) == 0;
}

// The line from its character n + 1 on; empty for a shorter line.
const char* text_after(const std::string& line, size_t n) {
  return n < line.size() ? line.c_str() + n : "";
}

enum class read_result { none, line, input_ended };

// The common reading step: no line when none waits. The line is cut at
// its first line end, and trimmed on the left when asked.
read_result read_waiting_line(std::string& line, bool trim) {
  if (!input_waiting()) return read_result::none;
  if (!read_input_line(line)) return read_result::input_ended;
  line.resize(std::strcspn(line.c_str(), "\r\n"));
  if (trim) line.erase(0, line.find_first_not_of(" \t\f\v"));
  return read_result::line;
}

// The square of the given name, or -1.
int square_named(game_t* game, const char* name) {
  const int squares = game->files * game->ranks;
  for (int square = 0; square < squares && square < max_squares; square++)
    if (square_names[square] && std::strcmp(square_names[square], name) == 0) return square;
  return -1;
}

// Waits until a line containing "resume" arrives, dropping all others; the
// time spent does not count against the engine. End of input ends the wait.
void pause_search(game_t* game) {
  const int64_t start = get_timer();
  std::string line;
  while (read_input_line(line))
    if (contains(line, "resume")) break;
  game->clock.start_time += get_timer() - start;
}

void set_random_noise(game_t* game) {
  seed_random(uint32_t(time_of_day_seconds()));
  game->random_noise = true;
  game->random_key = int(random32());
  game->random_amplitude = random_amplitude;
  game->random_ply_count = random_ply_count;
}

void set_thinking_output(game_t* game, output_function_t output) {
  xboard_output = output;
  game->xboard_output = output;
}

}  // namespace

bool xboard_search_input(game_t* game) {
  if (!pending_line.empty() || abort_search) return true;
  std::string line;
  const read_result read = read_waiting_line(line, true);
  // At the end of input nobody waits for the move: the search stops, and
  // the loop then ends the program.
  if (read != read_result::line) return read == read_result::input_ended;

  if (contains(line, "random")) {
    set_random_noise(game);
  } else if (contains(line, "easy")) {
    ponder_enabled = false;
  } else if (contains(line, "hard")) {
    ponder_enabled = true;
  } else if (contains(line, "nopost") || begins_with(line, "post off")) {
    set_thinking_output(game, nullptr);
  } else if (contains(line, "post")) {
    set_thinking_output(game, send);
  } else if (begins_with(line, "?") || begins_with(line, "stop")) {
    return true;
  } else if (contains(line, "draw")) {
    if (game->draw_counter > draw_count) send("offer draw\n");
  } else if (contains(line, "new")) {
    pending_line = line;
    return true;
  } else if (contains(line, "otim")) {
  } else if (contains(line, "ping")) {
    pending_line = line;
    return true;
  } else if (contains(line, "result")) {
    return true;
  } else if (contains(line, "time")) {
    set_time_left(game, text_after(line, 5));
  } else if (begins_with(line, "level")) {
    set_time_control(game, text_after(line, 6));
  } else if (contains(line, "st ")) {
    double seconds = 5;
    if (!read_real(text_after(line, 3), seconds)) seconds = 5;
    set_fixed_time(&game->clock, int(clamp_real(seconds * 1000.0, 0, INT32_MAX)));
  } else if (begins_with(line, "force")) {
    engine_plays = false;
  } else if (contains(line, "pause")) {
    pause_search(game);
  } else if (line == "quit") {
    quit_program();
  } else {
    // An empty line stashes nothing, so it does not stop the search.
    pending_line = line;
  }
  return false;
}

void send_promotion_choice(game_t* game, const movelist_t* moves, const char* square_name) {
  const int target = square_named(game, square_name);
  std::string choice;
  const char* plain = "";
  for (int i = 0; i < moves->count; i++) {
    const move_t move = moves->moves[i];
    if (move_from(move) != lifted_square || move_to(move) != target) continue;
    if (move_is_promotion(move))
      choice += game->get_piece_notation(piece_code_type(move_drop_piece(move, 0)));
    else
      plain = game->get_piece_notation(move_piece_type(move));
  }
  if (choice.empty()) return;
  choice += plain;
  for (char& c : choice) c = char(std::toupper(static_cast<unsigned char>(c)));
  send("choice %s\n", choice.c_str());
}

bool analyse_input(game_t* game) {
  if (game->pending_move) return true;
  if (!game->analysing) return false;
  std::string line;
  const read_result read = read_waiting_line(line, true);
  // The end of input ends the analysis, which would otherwise never stop.
  if (read == read_result::input_ended) game->analysing = false;
  if (read != read_result::line) return read == read_result::input_ended;

  if (contains(line, "undo")) {
    if (game->analysis_start_moves == 0) return false;
    game->analysis_undo++;
    return true;
  }
  if (contains(line, "new")) {
    game->analysis_new = true;
    return true;
  }
  if (contains(line, "exit")) {
    game->analysing = false;
    return true;
  }
  if (contains(line, "setboard")) {
    const size_t blank = line.find(' ');
    // Without a blank the line carries no position: nothing is recorded.
    if (blank == std::string::npos) return false;
    const size_t fen = line.find_first_not_of(' ', blank);
    std::free(game->analysis_fen);
    game->analysis_fen = strdup(fen == std::string::npos ? "" : line.c_str() + fen);
    return true;
  }
  if (begins_with(line, ".") || contains(line, "hint") || contains(line, "bk")) return false;
  if (line == "quit") quit_program();
  if (contains(line, "lift")) {
    const int square = square_named(game, text_after(line, 5));
    if (square >= 0) {
      send_highlight(game, square, &game->analysis_moves);
      lifted_square = square;
    }
    return false;
  }
  if (contains(line, "put")) {
    send_promotion_choice(game, &game->analysis_moves, text_after(line, 4));
    return false;
  }
  if (contains(line, "hover") || line.empty()) return false;
  // The feature line promises an answer to every ping; analysis changes
  // nothing that a ping waits for.
  if (begins_with(line, "ping")) {
    send("pong %s\n", text_after(line, 5));
    return false;
  }
  game->pending_move = game->move_string_to_move(line.c_str(), &game->analysis_moves);
  if (game->pending_move) return true;
  send("Illegal move: %s\n", line.c_str());
  return false;
}
