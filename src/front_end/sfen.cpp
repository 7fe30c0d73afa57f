#include "front_end/sfen.h"

#include <cctype>
#include <cstdio>

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

const char* skip_space(const char* p) {
  while (*p && is_space(*p)) p++;
  return p;
}

// Reads the digits at p as a count that saturates above limit (so a huge
// number is still seen as too large); p is left after the digits.
long read_count(const char*& p, long limit) {
  long n = 0;
  for (; is_digit(*p); p++)
    if (n <= limit) n = n * 10 + (*p - '0');
  return n;
}

// Appends the hand field at p (up to white space) to fen as piece letters;
// an error text when it is refused, else an empty one.
std::string convert_hand(const char*& p, int board_squares, std::string& fen) {
  if (*p == '-') {
    p++;
    return "";
  }
  long total = 0;
  while (*p && !is_space(*p)) {
    const char* start = p;
    long count = 1;
    if (is_digit(*p)) count = read_count(p, board_squares);
    if (!is_letter(*p)) {
      std::string word(start, p - start + (*p ? 1 : 0));
      return "hand entry '" + word + "' names no piece";
    }
    total += count;
    if (count > board_squares || total > board_squares) {
      char text[160];
      std::snprintf(text, sizeof text, "the hand holds more pieces than the %d squares of the board",
                    board_squares);
      return text;
    }
    fen.append(size_t(count), *p++);
  }
  return "";
}

}  // namespace

sfen_conversion_t sfen_to_fen(const char* sfen, int board_squares) {
  sfen_conversion_t result;
  const char* p = skip_space(sfen ? sfen : "");
  const char* board = p;
  while (*p && !is_space(*p)) p++;
  if (p == board) {
    result.error = "no board field";
    result.hand_end = size_t(p - sfen);
    return result;
  }
  result.fen.assign(board, p - board);

  // The side that moves first is the engine's white.
  p = skip_space(p);
  char side = 'w';
  if (*p == 'w') side = 'b';
  while (*p && !is_space(*p)) p++;
  p = skip_space(p);

  result.fen += " [";
  result.error = convert_hand(p, board_squares, result.fen);
  while (*p && !is_space(*p)) p++;
  result.hand_end = size_t(p - (sfen ? sfen : p));
  if (!result.error.empty()) {
    result.fen.clear();
    return result;
  }
  result.fen += "] ";
  result.fen += side;

  // The move number counts plies from 1; the FEN counts whole moves.
  const char* number = skip_space(p);
  long move_number = 1;
  if (is_digit(*number)) move_number = read_count(number, 1L << 30);
  if (move_number < 1) move_number = 1;
  result.fen += " 0 " + std::to_string((move_number + 1) / 2);
  result.ok = true;
  return result;
}

std::string usi_move_text(const char* coordinate) {
  std::string text = coordinate ? coordinate : "";
  for (char& c : text)
    if (c == '@') c = '*';
  return text;
}

std::string usi_moves_to_coordinate(const char* moves) {
  std::string text = moves ? moves : "";
  for (char& c : text)
    if (c == '*') c = '@';
  return text;
}
