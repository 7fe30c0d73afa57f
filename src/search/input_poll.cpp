#include "search/input_poll.h"

#include "platform/platform.h"

namespace {

// The poll's state: the reader's buffered line, the descriptor's last
// answer, the calls left before the descriptor is looked at again, and the
// coarse clock at the last look.
bool buffered_line = false;
bool input_seen = false;
int calls_until_look = 0;
int64_t last_look_time = -1;

void look_at_descriptor() {
  calls_until_look = input_poll_interval;
  input_seen = stdin_input_waiting();
}

}  // namespace

bool input_waiting() {
  if (buffered_line) return true;
  const int64_t now = coarse_monotonic_milliseconds();
  if (input_seen || --calls_until_look <= 0 || now != last_look_time) {
    last_look_time = now;
    look_at_descriptor();
  }
  return input_seen;
}

bool poll_input(game_t*) { return input_waiting(); }

void set_buffered_line_pending(bool pending) {
  buffered_line = pending;
  calls_until_look = 0;
}

bool wait_for_input(int milliseconds) {
  if (buffered_line) return true;
  calls_until_look = 0;
  input_seen = stdin_wait_for_input(milliseconds);
  return input_seen;
}
