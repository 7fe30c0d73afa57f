/*
 * Formats printf-style text into fixed buffers and writes it by length to standard output,
 * standard error and the log. The formatter reports how much text was kept, and the writers rely
 * on that count. The log's line state carries over between calls to send; the remaining helpers
 * interpret colour escapes and edit C strings in place.
 */
#include "game/output.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

output_function_t console_output = nullptr;
output_function_t uci_output = nullptr;
output_function_t xboard_output = nullptr;
char* output_buffer = nullptr;
FILE* log_file = nullptr;
bool log_line_start = true;

// Formats into a buffer of output_buffer_size bytes; returns the length of
// the text kept (longer output is cut).
static size_t format_into(char* buffer, const char* format, va_list args) {
  int length = std::vsnprintf(buffer, output_buffer_size, format, args);
  if (length < 0) {
    buffer[0] = '\0';
    return 0;
  }
  // vsnprintf returns the untruncated length, so a 70000-character text must be reported as 65535.
  return length < output_buffer_size ? size_t(length) : size_t(output_buffer_size - 1);
}

void send(const char* format, ...) {
  static char own_buffer[output_buffer_size];
  char* buffer = output_buffer ? output_buffer : own_buffer;
  va_list args;
  va_start(args, format);
  size_t length = format_into(buffer, format, args);
  va_end(args);
  if (log_file) {
    // Text sent in pieces gets one prefix: "a" then "b\n" is logged as "> ab".
    if (log_line_start) std::fputs("> ", log_file);
    std::fwrite(buffer, 1, length, log_file);
    log_line_start = std::memchr(buffer, '\n', length) != nullptr;
  }
  std::fwrite(buffer, 1, length, stdout);
  // A pipe is normally block-buffered, so without this a waiting reader might not see the text.
  std::fflush(stdout);
}

void print_error(const char* format, ...) {
  static char error_buffer[output_buffer_size];
  va_list args;
  va_start(args, format);
  size_t length = format_into(error_buffer, format, args);
  va_end(args);
  std::fwrite(error_buffer, 1, length, stderr);
}

uint16_t console_colour_attribute(const char* escape, uint16_t current) {
  int number = 0;
  // The checks keep escape + 2 inside the string; a null or shorter escape leaves 0, which resets
  // to 7.
  if (escape && escape[0] && escape[1])
    for (const char* c = escape + 2; std::isdigit(static_cast<unsigned char>(*c)) && number < 1000; c++)
      number = number * 10 + (*c - '0');
  switch (number) {
    case 0: return 7;
    case 1: return current | 8;
    case 30: return current & 0xfff8;
    case 37: return current | 7;
    case 44: return (current & 0xff8f) | 0x10;
    case 45: return (current & 0xff8f) | 0x50;
    // The mask clears only the background colour bits: 0x1f becomes 0x0f, then 0x3f.
    case 46: return (current & 0xff8f) | 0x30;
    default: return current;
  }
}

void set_console_colour(const char* escape) {
  if (!escape || !stdout_is_terminal()) return;
  std::fputs(escape, stdout);
}

char* trim_left(char* text) {
  if (!text || !*text) return text;
  char* start = text;
  while (*start && std::isspace(static_cast<unsigned char>(*start))) start++;
  // The ranges overlap, hence memmove; the extra byte carries the terminator.
  if (start != text) std::memmove(text, start, std::strlen(start) + 1);
  return text;
}

bool streq(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

char* strip_newline(char* text) {
  // Without a line break the index is the text's length, so the terminator is merely rewritten.
  if (text) text[std::strcspn(text, "\r\n")] = '\0';
  return text;
}
