#include "front_end/driver.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "front_end/game_end_report.h"
#include "front_end/search_input.h"
#include "front_end/interface_state.h"
#include "front_end/settings.h"
#include "front_end/time_control.h"
#include "game/game.h"
#include "game/move_text.h"
#include "game/movelist.h"
#include "game/output.h"
#include "search/chess_clock.h"
#include "search/input_poll.h"

namespace {

// The time left recorded for the position after the moves played so far.
void record_time_left(game_t* game) {
  const int64_t ply = game->get_moves_played();
  if (game->time_history && ply >= 0 && ply < game->history_capacity)
    game->time_history[ply] = game->clock.time_left;
}

// The settings the search reads, copied into the game before a move search.
void copy_search_settings(game_t* game) {
  game->multipv = 1;
  game->report_fail_low = report_fail_low;
  game->report_fail_high = report_fail_high;
  game->repetition_claim = repetition_claim;
  game->resign_threshold = resign_threshold;
  game->draw_threshold = draw_threshold;
  game->option_mate_search = option_mate_search;
  game->skill_level = skill_level;
}

void report_position_end(game_t* game, const char* line) {
  report_game_end(game, game->game_end_state(nullptr), line);
}

// Whether castling may go out as O-O / O-O-O: the game allows it and no
// other legal move is written the same way (a variant whose king may end
// on more than one square of a wing has two castlings of one text).
bool castling_text_is_clear(game_t* game, move_t move, const movelist_t& legal) {
  if (!game->castle_oo_allowed) return false;
  const std::string text = move_to_string(move, true, false);
  if (text != "O-O" && text != "O-O-O") return true;
  for (int i = 0; i < legal.count; i++)
    if (legal.moves[i] != move && text == move_to_string(legal.moves[i], true, false)) return false;
  return true;
}

// The engine's move: SAN against the legal moves before it, or coordinates;
// a move of two legs in coordinates goes out as two lines.
void send_engine_move(game_t* game, move_t move, const movelist_t& legal) {
  const bool use_oo = castling_text_is_clear(game, move, legal);
  if (use_san) {
    send("move %s\n", move_to_san(move, &legal, nullptr, use_oo));
    return;
  }
  const std::string text = move_to_string(move, castle_oo && use_oo, false);
  const size_t comma = text.find(',');
  if (comma == std::string::npos) {
    send("move %s\n", text.c_str());
  } else {
    send("move %s,\n", text.substr(0, comma).c_str());
    send("move %s\n", text.c_str() + comma + 1);
  }
}

// A clock time worked out in 64 bits, held to the clock's range: a time
// near the largest one plus an increment or a new session must not wrap to
// a negative time.
int clock_time(int64_t milliseconds) { return int(std::clamp<int64_t>(milliseconds, -INT_MAX, INT_MAX)); }

void count_down_moves_to_go(game_t* game) {
  chess_clock_t& clock = game->clock;
  if (clock.moves_to_go == 0) return;
  if (--clock.moves_to_go == 0) {
    clock.moves_to_go = clock.moves_per_session;
    clock.time_left = clock_time(int64_t(clock.time_left) + session_time);
  }
}

void think(interface_state_t& state, game_t* game, const char* line) {
  if (state.nps >= 0 && state.time_per_move == 0) {
    send("telluser Warning: specifying NPS without fixed time per move is not implemented\n");
    game->clock.node_limit = uint64_t(state.nps);
  }
  movelist_t legal;
  movelist_init(legal);
  // The legal moves before the reply: for its SAN and its castling text.
  game->generate_legal_moves(&legal);
  record_time_left(game);
  copy_search_settings(game);

  const int64_t played_before = game->get_moves_played();
  const int code = game->think(state.depth_limit);

  chess_clock_t& clock = game->clock;
  clock.time_left = clock_time(int64_t(clock.time_left) - clock_elapsed(&clock) + session_increment);
  record_time_left(game);
  if (!state.xboard_mode && clock.time_check) {
    const int t = clock.time_left < 0 ? 0 : clock.time_left;
    send("Time remaining %d:%.2f\n", t / 60000, (t % 60000) / 1000.0);
  }
  if (code != 0) {
    report_position_end(game, line);
    engine_plays = false;
    movelist_release(legal);
    return;
  }
  // A search that played nothing has no move to send.
  const int64_t played = game->get_moves_played();
  if (played == played_before) {
    movelist_release(legal);
    return;
  }
  const move_t move = game->move_history[played - 1];
  if (draw_count > 0 && draw_count < game->draw_counter) {
    game->draw_counter /= 2;
    send("offer draw\n");
  } else if (resign_count > 0 && resign_count < game->resign_counter) {
    send("resign\n");
  }
  send_engine_move(game, move, legal);
  count_down_moves_to_go(game);
  report_position_end(game, line);
  movelist_release(legal);
}

void ponder(game_t* game) {
  const input_handler_t handler = game->input_handler;
  const auto time_check = game->clock.time_check;
  game->clock.time_check = nullptr;
  game->input_handler = poll_input;
  game->ponder();
  game->input_handler = handler;
  game->clock.time_check = time_check;
}

void analyse(game_t* game) {
  const input_handler_t handler = game->input_handler;
  const auto time_check = game->clock.time_check;
  std::free(game->analysis_fen);
  game->analysis_fen = nullptr;
  game->analysis_new = false;
  game->analysis_undo = 0;

  game->input_handler = analyse_input;
  game->clock.time_check = nullptr;
  game->skill_level = 1;
  game->analysis_start_moves = int(game->get_moves_played());
  game->multipv = multipv;
  game->analyse();
  game->input_handler = handler;
  game->clock.time_check = time_check;

  if (game->analysis_new) game->start_new_game();
  for (int i = 0; i < game->analysis_undo; i++) game->unmake_move();
  if (game->analysis_fen) {
    game->setup_from_fen(game->analysis_fen, false);
    std::free(game->analysis_fen);
    game->analysis_fen = nullptr;
  }
}

}  // namespace

void run_driver(interface_state_t& state, game_t* game, const std::string& command,
                bool analysis_step_only) {
  const char* line = command.c_str();
  if (!analysis_step_only && engine_plays) {
    if (game->analysing) {
      analyse(game);
      return;
    }
    if (state.uci_mode) return;
    pending_line.clear();
    game->input_handler = state.interrupt ? xboard_search_input : nullptr;
    if (game->get_side_to_move() == state.engine_side) {
      think(state, game, line);
    } else if (ponder_enabled && game->ponder_move) {
      ponder(game);
    }
  }
  if (game->analysing) analyse(game);
}
