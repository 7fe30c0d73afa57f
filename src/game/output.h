#pragma once
// Protocol output and small text utilities. send is the single path of
// protocol output: standard output, mirrored to the log file when one is
// open. The front end owns the process-wide state declared here (it sets
// the callbacks, allocates the output buffer and opens the log); the game
// model reads it.

#include <cstdint>
#include <cstdio>

#define KORVAT_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

// A printf-style output callback; null prints nothing.
using output_function_t = void (*)(const char* format, ...);

// The thinking-output routing of the front end; every new game copies them.
extern output_function_t console_output;
extern output_function_t uci_output;
extern output_function_t xboard_output;

// Size of the output buffer; send formats at most one byte less.
constexpr int output_buffer_size = 65536;

// The buffer send formats into, allocated by the front end at start-up.
// While it is null send uses a buffer of its own.
extern char* output_buffer;

// The log, null while none is open. send appends to it and never flushes
// or closes it.
extern FILE* log_file;

// Set while the log is at the start of a line: nothing logged yet, or the
// last text logged held a newline.
extern bool log_line_start;

// Formats a protocol text (cut at 65,535 characters), writes it to the log
// with "> " before each text that begins a log line, then to standard output.
void send(const char* format, ...) KORVAT_PRINTF(1, 2);

// Formats a text (cut at 65,535 characters) and writes it to standard error;
// the default error callback of a game.
void print_error(const char* format, ...) KORVAT_PRINTF(1, 2);

// Applies an ANSI colour escape (ESC "[" number "m") to the console: the
// escape goes to standard output only when it is a terminal.
void set_console_colour(const char* escape);

// The 16-bit console text attribute that an escape turns current into
// (foreground 1 blue, 2 green, 4 red, 8 bright; background the same << 4).
uint16_t console_colour_attribute(const char* escape, uint16_t current);

// Removes leading white space in place; returns its argument.
char* trim_left(char* text);
// True when the two texts are equal.
bool streq(const char* a, const char* b);
// Cuts the text at its first CR or LF in place; returns its argument.
char* strip_newline(char* text);
