#include "game/move_parser.h"

#include <cctype>
#include <cstring>

#include "game/move_text.h"
#include "game/output.h"

namespace {

// Whether one of the move's renderings equals the text.
bool renders_as(move_t move, const char* text, const movelist_t& list) {
  char buffer[move_text_size];
  if (std::strcmp(trim_left(move_to_san(move, &list, buffer, true)), text) == 0) return true;
  if (std::strcmp(trim_left(move_to_string(move, true, false, buffer)), text) == 0) return true;
  if (std::strcmp(trim_left(move_to_string(move, false, true, buffer)), text) == 0) return true;
  if (std::strcmp(trim_left(move_to_string(move, false, false, buffer)), text) == 0) return true;
  return std::strcmp(trim_left(move_to_lan(move, buffer)), text) == 0;
}

}  // namespace

move_t find_move_by_text(const char* text, const movelist_t& candidates) {
  while (std::isspace(static_cast<unsigned char>(*text))) text++;
  char work[move_parse_length + 1];
  std::strncpy(work, text, move_parse_length);
  work[move_parse_length] = 0;
  if (char* equals = std::strchr(work, '='))
    std::memmove(equals, equals + 1, std::strlen(equals + 1) + 1);

  // No rendering is empty, but a piece without notation letters could make
  // one look empty: an empty text names no move.
  if (work[0])
    for (int i = 0; i < candidates.count; i++)
      if (renders_as(candidates.moves[i], work, candidates)) return candidates.moves[i];

  const size_t length = std::strlen(work);
  if (length > 0 && work[length - 1] == '+') {
    work[length - 1] = 0;
    return find_move_by_text(work, candidates);
  }
  return null_move;
}
