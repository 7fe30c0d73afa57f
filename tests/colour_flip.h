#pragma once
// The colour flip of a FEN: the ranks in reverse order, every piece letter
// of the board and the holdings in the other case, the other side to move,
// the castling letters in the other case and the en-passant square on the
// mirrored rank. For a variant whose two armies mirror each other the
// result is the same position seen from the other side.

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

inline std::string swap_case(std::string text) {
  for (char& c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    c = char(std::isupper(u) ? std::tolower(u) : std::toupper(u));
  }
  return text;
}

inline std::string flip_fen(const std::string& fen, int ranks) {
  std::istringstream in(fen);
  std::string board, side;
  in >> board >> side;
  std::string holdings;
  if (const size_t open = board.find('['); open != std::string::npos) {
    holdings = board.substr(open);
    board.erase(open);
  }
  std::vector<std::string> rows;
  for (size_t start = 0;;) {
    const size_t slash = board.find('/', start);
    rows.push_back(board.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string flipped;
  for (size_t i = rows.size(); i-- > 0;) flipped += swap_case(rows[i]) + (i ? "/" : "");
  flipped += swap_case(holdings);
  flipped += side == "w" ? " b" : " w";
  std::string field;
  while (in >> field) {
    const bool square = field.size() >= 2 && std::islower(static_cast<unsigned char>(field[0])) &&
                        std::isdigit(static_cast<unsigned char>(field[1]));
    if (square)
      field = field.substr(0, 1) + std::to_string(ranks + 1 - std::stoi(field.substr(1)));
    else if (!std::isdigit(static_cast<unsigned char>(field[0])))
      field = swap_case(field);
    flipped += " " + field;
  }
  return flipped;
}
