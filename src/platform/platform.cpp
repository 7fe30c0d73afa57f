/*
 * Thin wrappers over Linux and standard library calls for clocks, terminal input and the
 * configuration folder, keeping no state between calls.
 */
#include "platform/platform.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

int64_t monotonic_microseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t coarse_monotonic_milliseconds() {
#ifdef CLOCK_MONOTONIC_COARSE
  timespec now;
  // Seconds and nanoseconds join into one count: 2 s and 345678901 ns give 2345.
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#endif
  return monotonic_microseconds() / 1000;
}

int64_t time_of_day_seconds() { return int64_t(std::time(nullptr)); }

bool stdout_is_terminal() {
  return isatty(STDOUT_FILENO) == 1;
}

bool stdin_is_terminal() { return isatty(STDIN_FILENO) == 1; }

bool stdin_input_waiting() { return stdin_wait_for_input(0); }

bool stdin_wait_for_input(int milliseconds) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready = poll(&input, 1, milliseconds);
  if (ready < 0) return true;
  // poll reports hang-up, error and invalid descriptor unrequested, so asking for POLLIN suffices;
  // a timeout leaves ready at 0.
  return ready > 0 && (input.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL));
}

std::string config_folder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A variable set to an empty string counts as unset.
  if (xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config";
  return ".";
}
