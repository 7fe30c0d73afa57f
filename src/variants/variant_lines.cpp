#include "variants/variant_lines.h"

#include <cctype>
#include <cstring>

namespace {

bool is_white(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

const char* skip_white(const char* text) {
  while (*text && is_white(*text)) text++;
  return text;
}

bool line_has_key(const char* text, const char* key) {
  return std::strncmp(text, key, std::strlen(key)) == 0;
}

bool variant_line_reader_t::next() {
  overlong = false;
  if (!file || !std::fgets(text, sizeof text, file)) {
    text[0] = '\0';
    return false;
  }
  line_number++;

  // A line that did not fit: drop the rest of it, noting whether any of
  // the dropped text was more than white space.
  const size_t length = std::strlen(text);
  if (length == sizeof text - 1 && text[length - 1] != '\n') {
    bool lost_text = false;
    for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file))
      if (!is_white(char(c))) lost_text = true;
    overlong = lost_text && !std::strchr(text, '#');
  }

  if (char* comment = std::strchr(text, '#')) *comment = '\0';
  if (char* end = std::strchr(text, '\n')) *end = '\0';
  // Trailing white space goes, but never the first character.
  for (size_t n = std::strlen(text); n > 1 && is_white(text[n - 1]); n--) text[n - 1] = '\0';
  return true;
}
