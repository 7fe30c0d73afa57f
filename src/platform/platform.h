#pragma once
// The little the engine needs from the operating system (Linux).

#include <cstdint>
#include <string>

// A monotonic clock in microseconds (for the chess clock: only differences
// matter).
int64_t monotonic_microseconds();

// A monotonic clock in milliseconds of coarse resolution (a few
// milliseconds), far cheaper to read than the fine one.
int64_t coarse_monotonic_milliseconds();

// The time of day in seconds (to seed the random generator on request).
int64_t time_of_day_seconds();

// True when standard output (standard input) is a terminal.
bool stdout_is_terminal();
bool stdin_is_terminal();

// True when a line may be read from standard input now without waiting:
// data waits, or the input has ended or failed (so that the read sees it).
// Only the descriptor is looked at, so standard input must be unbuffered.
bool stdin_input_waiting();

// Waits up to the given milliseconds for input on standard input (the same
// condition as stdin_input_waiting) and tells whether it came.
bool stdin_wait_for_input(int milliseconds);

// The folder of the user's configuration files: $XDG_CONFIG_HOME, else
// $HOME/.config, else the current folder ("."). No trailing slash.
std::string config_folder();
