#pragma once
// The input poll: whether a line may be read from standard input now,
// asked by the front end's main loop and, at every node, by the search's
// input handlers.
//
// Both programs look at the descriptor with poll(2), on a pipe and on a
// terminal alike, and nothing typed ahead is ever discarded. Asking the
// descriptor costs a system call, far more than a search node, so while
// nothing waits the poll looks at it only every input_poll_interval calls
// or when the coarse clock has moved since the last look (so that a lone
// call, such as the main loop's after a search, gets a fresh answer); once
// it has seen input it looks at every call until the input is gone.
// A line that the front end's reader already holds in its own buffer counts
// as waiting input: the reader says so through set_buffered_line_pending.

#include "game/game.h"

// Calls between two looks at the descriptor while nothing waits.
constexpr int input_poll_interval = 256;

// True when input waits: a line in the reader's buffer, data on standard
// input, or its end (so that the next read sees it).
bool input_waiting();

// The input handler that only asks: it stops the search as soon as input
// waits.
bool poll_input(game_t* game);

// Called by the front end's line reader after each read from standard
// input: whether its buffer still holds a complete line. The next
// input_waiting looks at the descriptor afresh.
void set_buffered_line_pending(bool pending);

// Waits up to the given milliseconds for input (for pondering and analysis
// that have finished searching) and tells whether it came.
bool wait_for_input(int milliseconds);
