/*
 * Keeps a game's clock in step with the time commands, and holds the last time control in the
 * session settings so that the next game starts with it. Numbers are read as reals, turned into
 * milliseconds and clamped before they reach the clock. Apart from the clock, the code turns the
 * moves of one square into a board of coloured marks for the interface, and removes the variants
 * that came from a given file.
 */
#include "front_end/time_control.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "front_end/input_numbers.h"
#include "front_end/settings.h"
#include "game/game.h"
#include "game/output.h"
#include "search/chess_clock.h"
#include "variants/variants_file.h"

namespace {

// Records the time left at the current number of moves played.
void record_time_left(game_t* game, int milliseconds) {
  // A ply outside the history array is skipped, so only the record is lost and the clock itself is
  // still set.
  int64_t ply = game->get_moves_played();
  if (game->time_history && ply >= 0 && ply < game->history_capacity)
    game->time_history[ply] = milliseconds;
}

// Skips leading blanks as well as the word, so repeated calls step through the fields; at the end
// of the text it stays on the terminator.
const char* skip_word(const char* text) {
  while (*text == ' ' || *text == '\t') text++;
  while (*text && *text != ' ' && *text != '\t') text++;
  return text;
}

}  // namespace

void start_game_clock(game_t* game, const chess_clock_t* previous) {
  chess_clock_t& clock = game->clock;
  clock.time_left = session_time;
  clock.increment = session_increment;
  clock.moves_per_session = session_moves;
  clock.moves_to_go = session_moves;
  record_time_left(game, session_time);
  if (!previous) return;
  // Only the limits carry over from the previous game's clock; its remaining time does not.
  clock.fixed_time = previous->fixed_time;
  clock.time_check = previous->time_check;
  clock.node_limit = previous->node_limit;
}

void set_time_left(game_t* game, const char* text) {
  double centiseconds;
  if (!read_real(text, centiseconds)) return;
  double ms = centiseconds * 10.0;
  // Holds back 100 ms as a reserve when there is more than that: 6000 centiseconds give 59900 ms,
  // while 5 give the full 50.
  if (ms > 100) ms -= 100;
  int time_left = int(clamp_real(ms, 0, INT_MAX));
  game->clock.time_left = time_left;
  record_time_left(game, time_left);
  set_normal_time(&game->clock);
}

void set_time_control(game_t* game, const char* text) {
  // moves, then minutes or minutes:seconds, then the increment in seconds.
  long long moves;
  double minutes, seconds = 0, increment = 0;
  // The clock and session are written only after moves and minutes have both been read, so a
  // command refused here or below changes nothing.
  if (!read_integer(text, moves, 0, INT_MAX)) return;
  const char* base = skip_word(text);
  if (!read_real(base, minutes)) return;
  const char* rest = skip_word(base);
  // The search stops at the end of this word, so a colon later in the text is not taken for the
  // seconds.
  if (std::memchr(base, ':', size_t(rest - base))) {
    const char* colon = static_cast<const char*>(std::memchr(base, ':', size_t(rest - base)));
    if (!read_real(colon + 1, seconds)) seconds = 0;
  }
  if (!read_real(rest, increment)) increment = 0;
  if (minutes < 0) minutes = 0;
  if (seconds < 0) seconds = 0;

  int ms = int(clamp_real((minutes * 60 + seconds) * 1000, 0, INT_MAX));
  // The reserve is taken only without an increment: "40 5:30 0" gives 330000 - 100 = 329900 ms.
  if (increment == 0 && ms >= 101) ms -= 100;
  int increment_ms = int(clamp_real(increment * 1000, 0, INT_MAX));
  chess_clock_t& clock = game->clock;
  clock.time_left = ms;
  clock.moves_per_session = int(moves);
  clock.moves_to_go = int(moves);
  clock.increment = increment_ms;
  record_time_left(game, ms);
  set_normal_time(&clock);
  // The session keeps the time with the reserve already taken off, so start_game_clock must not
  // subtract it again.
  session_moves = int(moves);
  session_time = ms;
  session_increment = increment_ms;
}

namespace {

// Marks of the highlight board, and their letters.
enum highlight_mark { mark_none, mark_target, mark_capture, mark_choices, mark_victim, mark_promotion };
// Indexed by highlight_mark, so the order must match the enum. The blank is never sent, since
// unmarked squares are counted instead.
constexpr char mark_letters[] = " YRMCB";

bool is_plain_drop(move_t move) {
  return move_pickups(move) == 0 && move_swaps(move) == 0 && move_drops(move) == 1;
}

// The move takes pieces off squares other than its target.
bool has_victims_off_target(game_t* game, move_t move, int target) {
  int pickups = move_pickups(move), drops = move_drops(move);
  // An ordinary capture lifts two pieces and drops one, so it passes this test; three lifted and
  // one dropped means an extra victim. For exactly one extra pickup, the second lifted square is
  // compared with the target below.
  if (pickups > drops + 1) return true;
  const char* notation = game->get_piece_notation(move_piece_type(move));
  if (!notation || notation[0] == ' ' || pickups <= drops) return false;
  int second = move_swaps(move) > 0 ? move_swap_from_square(move, 0) : move_pickup_square(move, 1);
  return second != target;
}

}  // namespace

void send_highlight(game_t* game, int square, const movelist_t* list) {
  movelist_t moves;
  movelist_init(moves);
  if (list) {
    for (int i = 0; i < list->count; i++) movelist_push(moves, list->moves[i]);
  } else {
    game->generate_legal_moves(&moves);
  }
  // Indexed by position in the FEN board, rank * files + file, not by square number; cell converts
  // and gives -1 for a square out of range.
  int marks[256] = {};
  auto cell = [&](int s) { return s >= 0 && s < 128 ? game->square_to_fen[s] : -1; };
  auto mark = [&](int s, int value) {
    int d = cell(s);
    if (d >= 0 && d < 256) marks[d] = value;
  };

  bool marked = false;
  for (int i = 0; i < moves.count; i++) {
    move_t move = moves.moves[i];
    if (is_plain_drop(move) || move_from(move) != square) continue;
    int target = move_to(move);
    int d = cell(target);
    if (d < 0 || d >= 256) continue;
    int pickups = move_pickups(move), swaps = move_swaps(move), drops = move_drops(move);
    if (has_victims_off_target(game, move, target))
      for (int p = 0; p < pickups; p++)
        if (move_pickup_square(move, p) != target) mark(move_pickup_square(move, p), mark_victim);
    if ((swaps == 2 || (pickups == 2 && drops == 2)) && std::abs(square - target) == 1)
      mark(move_from2(move), mark_victim);
    // The mark depends on earlier moves to the same target. With four promotions on one square the
    // first sets B, the second turns it into M, and the rest leave it. Two moves without promotion
    // end as Y, even if the first was a capture.
    int& here = marks[d];
    if (here == mark_promotion) {
      here = mark_choices;
    } else if (here == mark_choices || here == mark_victim) {
      continue;
    } else {
      if (move_is_promotion(move))
        here = mark_promotion;
      else if (here == mark_target || here == mark_capture)
        here = mark_target;
      else
        here = pickups > drops ? mark_capture : mark_target;
      marked = true;
    }
  }
  // Nothing was marked for moves from this square, so it is looked at from the other side: as the
  // target of a move, or as a piece lifted by a move with victims off its target. Such a move has
  // all its lifted squares and its target marked.
  if (!marked) {
    for (int i = 0; i < moves.count; i++) {
      move_t move = moves.moves[i];
      if (move_to(move) == square) mark(square, mark_target);
      int pickups = move_pickups(move), drops = move_drops(move);
      if (!has_victims_off_target(game, move, move_to(move))) continue;
      bool takes_lifted = false;
      for (int p = 0; p < pickups; p++) takes_lifted |= move_pickup_square(move, p) == square;
      if (!takes_lifted) continue;
      int value = pickups > drops + 1 ? mark_capture : mark_target;
      for (int p = 0; p < pickups; p++) mark(move_pickup_square(move, p), value);
      mark(move_to(move), value);
    }
  }
  movelist_release(moves);

  int files = game->virtual_files > 0 ? game->virtual_files : game->files;
  int ranks = game->virtual_ranks > 0 ? game->virtual_ranks : game->ranks;
  std::string board;
  for (int rank = ranks - 1; rank >= 0; rank--) {
    int empty = 0;
    for (int file = 0; file < files; file++) {
      // Ranks are written from the top, with runs of unmarked squares as counts. A chess pawn on
      // e2 that can go to e3 and e4 gives 8/8/8/8/4Y3/4Y3/8/8.
      int d = rank * files + file;
      int value = d < 256 ? marks[d] : 0;
      if (value == mark_none) {
        empty++;
        continue;
      }
      if (empty) board += std::to_string(empty);
      empty = 0;
      board += mark_letters[value];
    }
    if (empty) board += std::to_string(empty);
    if (rank > 0) board += "/";
  }
  send("highlight %s\n", board.c_str());
}

void unload_variant_file(const char* file) {
  if (!file) return;
  // The index stays put after a removal, so that the row now in that place is tested too. Names
  // must match exactly as text, and rows without a file are kept.
  for (int i = 0; i < user_variants.count;) {
    if (user_variants.rows[i].file && std::strcmp(user_variants.rows[i].file, file) == 0)
      remove_user_variant(i);
    else
      i++;
  }
}
