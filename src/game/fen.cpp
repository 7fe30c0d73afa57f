#include "game/fen.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/game_template.h"
#include "game/geometry.h"
#include "game/squares.h"

namespace {

// Most pieces of one kind a hand can hold: the hold keys exist for counts
// up to 127.
constexpr int max_held = 127;

// Clock values beyond this are read as this (keeps the arithmetic on the
// move number far from overflow).
constexpr long max_clock_value = 100000000;

bool is_blank(char c) { return c != 0 && std::isspace(static_cast<unsigned char>(c)); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_blanks(const char* p) {
  while (is_blank(*p)) p++;
  return p;
}

const char* skip_word(const char* p) {
  while (*p && !is_blank(*p)) p++;
  return p;
}

// Reports a text the reader refuses, in the error form and for xboard.
void report_fen_error(const game_t& game, const char* what, const char* fen) {
  if (game.error_output) game.error_output("Error: %s (bad FEN %s)\n", what, fen);
  if (game.xboard_output) game.xboard_output("tellusererror %s (bad FEN %s)\n\n", what, fen);
}

// Reads a decimal number with an optional sign at p; false (and p
// unchanged) when there is none. Large values are cut to max_clock_value.
bool read_number(const char*& p, long& value) {
  const char* q = p;
  bool negative = false;
  if (*q == '-' || *q == '+') negative = *q++ == '-';
  if (!is_digit(*q)) return false;
  long n = 0;
  while (is_digit(*q)) {
    if (n < max_clock_value) n = n * 10 + (*q - '0');
    q++;
  }
  if (n > max_clock_value) n = max_clock_value;
  value = negative ? -n : n;
  p = q;
  return true;
}

// True when a clock starts at p: a digit, or a sign and a digit. The
// writer gives a clock of 128 or more as a negative number, which must not
// be taken for a castling or en-passant field that was left out.
bool starts_number(const char* p) {
  return is_digit(*p) || ((*p == '-' || *p == '+') && is_digit(p[1]));
}

// Reads a square of the en-passant field: the name the writer gives the
// square (a variant may name its squares after display cells other than
// their own), either a file letter and a rank number of up to three digits
// or, under shogi names, a file number of up to two digits and a rank
// letter. Returns the square, or -1 when the text names no square of the
// board. p moves past what was read.
template <bitboard_width B>
int read_ep_square(const char*& p) {
  using geometry = board_geometry_t<B>;
  const char* name = p;
  auto is_letter = [](char c) { return c >= 'a' && c <= 'z'; };
  if (is_letter(*p)) {
    p++;
    if (!is_digit(*p)) return -1;
    for (int digits = 0; is_digit(*p) && digits < 3; digits++) p++;
  } else {
    for (int digits = 0; is_digit(*p) && digits < 2; digits++) p++;
    if (p == name || !is_letter(*p)) return -1;
    p++;
  }
  const size_t length = size_t(p - name);
  for (int square = 0; square < geometry::board_files * geometry::board_ranks; square++) {
    const char* text = square_names[square];
    if (text && is_set(geometry::board_all, square) && std::strlen(text) == length &&
        std::strncmp(text, name, length) == 0)
      return square;
  }
  return -1;
}

// True when the word at p reads as an en-passant field of one or two
// square names. Under shogi names such a field starts with a digit and
// must not be taken for a clock.
template <bitboard_width B>
bool names_ep_field(const char* p) {
  if (read_ep_square<B>(p) < 0) return false;
  if (*p && !is_blank(*p) && read_ep_square<B>(p) < 0) return false;
  return !*p || is_blank(*p);
}

// The type and side whose FEN symbol starts the text: the longest symbol
// wins, among equal lengths the lowest type. Returns the symbol's length,
// 0 when no symbol of a type matches.
template <bitboard_width B>
int match_piece_symbol(const piece_table_t<B>& pieces, const char* text, int& type, int& side) {
  int best = 0;
  for (int t = 0; t < pieces.count; t++) {
    const char* white = pieces.symbols[t][0] ? pieces.symbols[t][0] : "";
    const char* black = pieces.symbols[t][1] ? pieces.symbols[t][1] : "";
    const size_t white_length = std::strlen(white), black_length = std::strlen(black);
    const bool white_prefix = std::strncmp(text, white, white_length) == 0;
    const bool black_prefix = std::strncmp(text, black, black_length) == 0;
    int candidate_side;
    if (white_prefix)
      candidate_side = black_prefix ? 1 : 0;
    else if (black_prefix)
      candidate_side = 1;
    else
      continue;
    const int length = int(candidate_side ? black_length : white_length);
    if (length > best) {
      best = length;
      type = t;
      side = candidate_side;
    }
  }
  return best;
}

// The type and side a holdings character counts for: per type in index
// order, its white symbol and then its black symbol are searched for the
// character. False when no symbol holds it.
template <bitboard_width B>
bool match_held_piece(const piece_table_t<B>& pieces, char c, int& type, int& side) {
  for (int t = 0; t < pieces.count; t++) {
    const char* white = pieces.symbols[t][0] ? pieces.symbols[t][0] : "";
    const char* black = pieces.symbols[t][1] ? pieces.symbols[t][1] : "";
    if (std::strchr(white, c)) {
      type = t;
      side = std::strchr(black, c) ? 1 : 0;
      return true;
    }
    if (std::strchr(black, c)) {
      type = t;
      side = 1;
      return true;
    }
  }
  return false;
}

// Reads the holdings from just after "[" up to "]" or the end of the text
// into the board. False (with what set to the reason) when a count would
// pass max_held.
template <bitboard_width B>
bool read_holdings(board_t<B>& board, const char*& p, const char*& what) {
  for (; *p && *p != ']'; p++) {
    // "-" is the writer's mark of empty holdings, even where a piece symbol
    // holds that character.
    if (*p == '-') continue;
    int type, side;
    if (!match_held_piece(*board.pieces, *p, type, side)) continue;
    if (board.holdings[type][side] >= max_held) {
      what = "too many pieces in hand";
      return false;
    }
    board.holdings[type][side]++;
  }
  if (*p == ']') p++;
  return true;
}

// Reads the board field into the board, from the first character of the
// field up to a blank, the end of the text or "[" (left at p). Pieces go to
// the squares fen_to_square gives and count as unmoved. False (with what
// set) when the field does not fit the board or names no piece.
template <bitboard_width B>
bool read_board_field(const game_template_t<B>& game, board_t<B>& board, const char*& p,
                      char (&what)[64]) {
  using geometry = board_geometry_t<B>;
  const int files = geometry::board_files;
  int index = game.fen_first_index;
  // Grid index where the current row began; a row may be short (the rest
  // shifts) but never longer than the board is wide.
  int row_start = index;
  while (index >= 0 && *p && !is_blank(*p) && *p != '[') {
    const char c = *p;
    if (c == '/') {
      index -= 2 * files;
      row_start = index;
      p++;
      continue;
    }
    if (is_digit(c)) {
      if (c == '1' && is_digit(p[1])) {
        index += 10 + (p[1] - '0');
        p += 2;
      } else {
        index += c - '0';
        p++;
      }
      if (index - row_start > files) {
        std::snprintf(what, sizeof what, "too many files in a rank");
        return false;
      }
      continue;
    }
    int type = 0, side = 0, length = 0;
    if (c != '*') {
      length = match_piece_symbol(*board.pieces, p, type, side);
      if (length == 0) {
        std::snprintf(what, sizeof what, "unknown piece type '%c'", c);
        return false;
      }
    }
    if (index - row_start >= files || index >= 256) {
      std::snprintf(what, sizeof what, "too many files in a rank");
      return false;
    }
    if (c == '*') {
      index++;
      p++;
      continue;
    }
    const int square = game.fen_to_square[index];
    if (square < 0 || square >= bitboard_bits<B> || !is_set(geometry::board_all, square) ||
        is_set(board.occupied(), square)) {
      std::snprintf(what, sizeof what, "piece on a missing square");
      return false;
    }
    board.put_piece(type, side, square);
    board.unmoved |= square_set<B>(square);
    p += length;
    index++;
  }
  // Board text left over after the last row has been read: more ranks than
  // the board has.
  if (index < 0 && *p && !is_blank(*p) && *p != '[') {
    std::snprintf(what, sizeof what, "too many ranks");
    return false;
  }
  return true;
}

// The first piece type that castles, or -1.
template <bitboard_width B>
int castling_type(const piece_table_t<B>& pieces) {
  for (int t = 0; t < pieces.count; t++)
    if (pieces.flags[t] & pf_can_castle) return t;
  return -1;
}

// The square on the given rank of the first file, walked from first_file
// in steps of file_step, that holds a piece of the partner type; -1 none.
template <bitboard_width B>
int find_partner(const board_t<B>& board, int rank, int first_file, int file_step, int partner) {
  const int files = board_geometry_t<B>::board_files;
  for (int f = first_file; f >= 0 && f < files; f += file_step) {
    const int square = rank * files + f;
    if (is_set(board.occupied(), square) && board.piece[square] == partner) return square;
  }
  return -1;
}

// The king a side's castling letters refer to: with more than one piece
// of the castling type, the one the castling entries start from (the king
// whose rights the writer writes), else the lowest.
template <bitboard_width B>
int castling_king(const game_template_t<B>& game, B kings, int side) {
  for (int wing = 0; wing < 2; wing++) {
    const int king = game.movegen.castle_king_from[wing][side];
    if (king >= 0 && is_set(kings, king)) return king;
  }
  return bit_scan(kings);
}

// parse_castle_right on a given position (the reader's board before it is
// committed to the game).
template <bitboard_width B>
void castle_right(game_template_t<B>& game, const board_t<B>& board, char letter, B& squares) {
  using geometry = board_geometry_t<B>;
  if (!std::isalpha(static_cast<unsigned char>(letter))) return;
  const int side = std::islower(static_cast<unsigned char>(letter)) ? 1 : 0;
  const char base = side ? 'a' : 'A';
  const int files = geometry::board_files, ranks = geometry::board_ranks;
  const int index = letter - base;
  const piece_table_t<B>& pieces = *board.pieces;

  // Without a castling piece on the board the letter is a back-rank file.
  const int type = castling_type(pieces);
  const B kings = type >= 0 ? board.side[side] & board.type[type] : B(0);
  if (!kings) {
    if (index >= 0 && index < files)
      squares |= square_set<B>(side ? (ranks - 1) * files + index : index);
    return;
  }

  const int king = castling_king(game, kings, side);
  const int king_rank = square_rank(king);
  int partner = -1;
  if (index < files) {
    partner = king_rank * files + index;
    squares |= square_set<B>(partner);
    // Under gate drop a file letter is a gating right and nothing more.
    if (board.rule_flags & rf_gate_drop) return;
  }
  const char upper = char(std::toupper(static_cast<unsigned char>(letter)));
  if (upper == 'K' || upper == 'Q') {
    const int wing = upper == 'K' ? 0 : 1;
    const int found = wing == 0 ? find_partner(board, king_rank, files - 1, -1,
                                               pieces.castle_partner[side][0])
                                : find_partner(board, king_rank, 0, 1,
                                               pieces.castle_partner[side][1]);
    if (found >= 0) {
      const char file_letter = char(base + square_file(found));
      if (file_letter != letter) castle_right(game, board, file_letter, squares);
      partner = found;
    }
  }
  if (partner < 0) return;

  // A file letter names a partner only where a piece of that wing's
  // partner type stands: not the king itself, nor an empty square or a
  // queen (such an entry castled with any piece, and was written as a
  // right that read back as another).
  const int wing = square_file(partner) < square_file(king) ? 1 : 0;
  if (!is_set(board.occupied(), partner) || board.piece[partner] != pieces.castle_partner[side][wing])
    return;

  // Enter the castling of that wing again with the king and partner found.
  B destinations = game.movegen.castle_king_to[wing][side];
  clear_castle_entry(game.movegen, wing, side);
  if (destinations) squares |= square_set<B>(king);
  while (destinations) add_castle_entry(game.movegen, side, king, pop_square(destinations), partner);
}

// True when the side keeps the castling right of the wing: its king and
// partner stand on the squares of the castling entry and are both unmoved.
// (A text without a castling field leaves every piece unmoved, so other
// pieces on those squares must not count.)
template <bitboard_width B>
bool keeps_castling_right(const game_template_t<B>& game, int side, int wing) {
  const board_t<B>& board = game.board;
  const B needed = game.movegen.castle_unmoved[wing][side];
  const int king = game.movegen.castle_king_from[wing][side];
  const int type = castling_type(*board.pieces);
  if (!needed || (needed & ~board.unmoved) != 0 || king < 0 || type < 0) return false;
  if (!is_set(board.side[side] & board.type[type], king)) return false;
  for (B partners = needed & ~square_set<B>(king); partners;) {
    const int square = pop_square(partners);
    if (!is_set(board.occupied(), square) || board.piece[square] != board.pieces->castle_partner[side][wing])
      return false;
  }
  return true;
}

// The castling field's letters, without the "-" of an empty field: per
// side "K" and "Q" (lower case for black) for the rights kept, and under
// gate drop then the file letters of the side's other unmoved pieces on
// the rank the reader gives file letters (the king's rank, or the back
// rank without a king), which the reader takes as gating rights. Pieces
// of pawn types are left out: the reader keeps them unmoved anyway.
template <bitboard_width B>
void write_castling_rights(const game_template_t<B>& game, char* out) {
  using geometry = board_geometry_t<B>;
  const board_t<B>& board = game.board;
  const piece_table_t<B>& pieces = *board.pieces;
  const int files = geometry::board_files;
  const int type = castling_type(pieces);
  for (int side = 0; side < 2; side++) {
    const char base = side ? 'a' : 'A';
    B restored = 0;
    if (type >= 0)
      for (int wing = 0; wing < 2; wing++)
        if (keeps_castling_right(game, side, wing)) {
          *out++ = char((wing == 0 ? 'K' : 'Q') + (base - 'A'));
          restored |= game.movegen.castle_unmoved[wing][side];
        }
    if (!(board.rule_flags & rf_gate_drop)) continue;
    const B kings = type >= 0 ? board.side[side] & board.type[type] : B(0);
    const int rank = kings ? square_rank(castling_king(game, kings, side)) : side ? geometry::board_ranks - 1 : 0;
    for (int file = 0; file < files; file++) {
      const int square = rank * files + file;
      if (!is_set(board.side[side] & board.unmoved & ~restored, square)) continue;
      if (pieces.pawn_class_types & (1u << board.piece[square])) continue;
      *out++ = char(base + file);
    }
  }
  *out = 0;
}

// The writer's buffer for callers that pass none, shared by every call.
char static_fen_buffer[fen_buffer_size];

// Bounded text output into the writer's buffer.
struct fen_writer_t {
  char* out;
  int size;
  int length = 0;

  void put(const char* text) {
    while (*text && length < size - 1) out[length++] = *text++;
    out[length] = 0;
  }
  void put(char c) {
    const char text[2] = {c, 0};
    put(text);
  }
  void put_number(long n) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", n);
    put(text);
  }
};

}  // namespace

template <bitboard_width B>
void parse_castle_right(game_template_t<B>& game, char letter, B& squares) {
  castle_right(game, game.board, letter, squares);
}

template <bitboard_width B>
void setup_from_fen(game_template_t<B>& game, const char* fen, bool no_castle) {
  using geometry = board_geometry_t<B>;
  if (!fen) return;

  // The position is read into a scratch board and committed only when the
  // whole text has been taken, so a refused text leaves the game as it was.
  board_t<B> board;
  board.copy_board(game.board);
  board.clear_board();
  const char* p = fen;
  char what[64];
  const char* reason = nullptr;

  // Board field and holdings.
  bool holdings_read = false;
  if (*p && !is_blank(*p)) {
    if (!read_board_field(game, board, p, what)) {
      report_fen_error(game, what, fen);
      return;
    }
    if (*p == '[') {
      p++;
      if (!read_holdings(board, p, reason)) {
        report_fen_error(game, reason, fen);
        return;
      }
      holdings_read = true;
    }
  }
  p = skip_blanks(p);
  if (!holdings_read && *p == '[') {
    p++;
    if (!read_holdings(board, p, reason)) {
      report_fen_error(game, reason, fen);
      return;
    }
    p = skip_blanks(p);
  }

  // Side to move.
  board.side_to_move = *p == 'b' ? 1 : 0;
  if (*p) p++;
  p = skip_blanks(p);

  // Castling field: pieces of non-pawn types no longer count as unmoved;
  // the letters are applied once the rest of the text has been taken.
  const char* castling = nullptr;
  int castling_length = 0;
  if (!starts_number(p)) {
    B pawns = 0;
    for (int t = 0; t < board.pieces->count; t++)
      if (board.pieces->pawn_class_types & (1u << t)) pawns |= board.type[t];
    board.unmoved &= pawns;
    castling = p;
    p = skip_word(p);
    castling_length = int(p - castling);
    p = skip_blanks(p);

    // En passant.
    if (*p && (!starts_number(p) || names_ep_field<B>(p))) {
      if (*p != '-') {
        const char* field = p;
        const int square = read_ep_square<B>(p);
        int victim = -1;
        bool readable = square >= 0 && !is_set(board.occupied(), square);
        if (readable && *p && !is_blank(*p)) {
          victim = read_ep_square<B>(p);
          readable = victim >= 0;
        } else if (readable) {
          victim = square + (board.side_to_move ? geometry::board_files : -geometry::board_files);
          readable = victim >= 0 && victim < geometry::board_files * geometry::board_ranks &&
                     is_set(geometry::board_all, victim);
        }
        if (!readable) {
          std::snprintf(what, sizeof what, "bad en-passant square '%.*s'",
                        int(skip_word(field) - field) < 16 ? int(skip_word(field) - field) : 16,
                        field);
          report_fen_error(game, what, fen);
          return;
        }
        // Only a piece of the side that just moved can be taken en passant;
        // without one the field grants nothing.
        if (is_set(board.side[board.side_to_move ^ 1], victim)) {
          board.ep = square_set<B>(square);
          board.ep_victim = uint8_t(victim);
        }
      }
      p = skip_blanks(skip_word(p));
    }
  }

  // Clocks.
  long fifty = 0, move_number = 0;
  if (read_number(p, fifty)) {
    p = skip_blanks(p);
    read_number(p, move_number);
  }
  board.fifty = uint8_t(fifty);

  // The text is taken: enter the castling rights and commit.
  if (castling) {
    B squares = 0;
    if (!no_castle)
      for (int i = 0; i < castling_length; i++) castle_right(game, board, castling[i], squares);
    board.unmoved |= squares;
  }
  board.unmoved &= board.occupied();

  game.board.copy_board(board);
  game.moves_played = 0;
  game.ply_offset = move_number >= 1 ? int(2 * (move_number - 1)) : 0;
  std::memset(game.repetition_count, 0, sizeof game.repetition_count);
  std::memset(game.board_repetition_count, 0, sizeof game.board_repetition_count);
  game.repetition_count[game.board.key & 0xffff] = 1;
  game.board_repetition_count[game.board.board_key & 0xffff] = 1;
  game.board.set_check_state(player_in_check(game.movegen, game.board, game.board.side_to_move));
}

template <bitboard_width B>
char* make_fen_string(const game_template_t<B>& game, char* buffer) {
  using geometry = board_geometry_t<B>;
  fen_writer_t w{buffer ? buffer : static_fen_buffer, fen_buffer_size};
  w.out[0] = 0;
  const board_t<B>& board = game.board;
  const piece_table_t<B>& pieces = *board.pieces;
  auto symbol = [&](int type, int side) {
    const char* s = pieces.symbols[type][side];
    return s ? s : "";
  };

  // Board, top row first.
  for (int row = board.display_ranks - 1; row >= 0; row--) {
    int empty = 0;
    auto flush = [&] {
      if (empty) w.put_number(empty);
      empty = 0;
    };
    for (int column = 0; column < board.display_files; column++) {
      const int index = row * board.display_files + column;
      const int square = index >= 0 && index < 256 ? game.fen_to_square[index] : -1;
      if (square < 0 || square >= bitboard_bits<B> || game.square_to_fen[square] < 0 ||
          !is_set(geometry::board_all, square)) {
        flush();
        w.put('*');
      } else if (is_set(board.occupied(), square)) {
        flush();
        w.put(symbol(board.piece[square], board.side_on(square)));
      } else {
        empty++;
      }
    }
    flush();
    if (row > 0) w.put('/');
  }

  // Holdings.
  if (board.rule_flags & rf_holdings) {
    w.put('[');
    bool held = false;
    for (int side = 0; side < 2; side++)
      for (int t = 0; t < pieces.count; t++)
        for (int k = 0; k < board.holdings[t][side]; k++) {
          w.put(symbol(t, side));
          held = true;
        }
    if (!held) w.put('-');
    w.put(']');
  }

  w.put(board.side_to_move ? " b " : " w ");

  bool castles = false, sets_ep = false;
  for (int t = 0; t < pieces.count; t++) {
    castles |= (pieces.flags[t] & pf_can_castle) != 0;
    sets_ep |= (pieces.flags[t] & pf_set_ep) != 0;
  }
  char rights[2 * (2 + 16) + 1];
  write_castling_rights(game, rights);
  // Without a castling field the reader would take an en-passant square
  // for castling rights, so "-" stands in for it then.
  if (castles || rights[0] || (sets_ep && board.ep)) {
    w.put(rights[0] ? rights : "-");
    w.put(' ');
  }
  if (sets_ep) {
    if (board.ep) {
      // The square, and the victim's square too when it is not the one
      // next to it that the reader assumes (a pawn that stepped three
      // squares passed two).
      const int square = bit_scan(board.ep);
      const int usual = square + (board.side_to_move ? geometry::board_files : -geometry::board_files);
      const char* name = square_names[square];
      const char* victim = square_names[board.ep_victim];
      w.put(name ? name : "-");
      if (name && victim && board.ep_victim != usual) w.put(victim);
      w.put(' ');
    } else {
      w.put("- ");
    }
  }

  const int c = (game.moves_played & 1) && board.side_to_move == 0 ? 1 : 0;
  w.put_number(int8_t(board.fifty));
  w.put(' ');
  w.put_number(long((game.ply_offset + game.moves_played + c) / 2 + 1));
  return w.out;
}

template void setup_from_fen<bb64_t>(game_template_t<bb64_t>&, const char*, bool);
template void setup_from_fen<bb128_t>(game_template_t<bb128_t>&, const char*, bool);
template char* make_fen_string<bb64_t>(const game_template_t<bb64_t>&, char*);
template char* make_fen_string<bb128_t>(const game_template_t<bb128_t>&, char*);
template void parse_castle_right<bb64_t>(game_template_t<bb64_t>&, char, bb64_t&);
template void parse_castle_right<bb128_t>(game_template_t<bb128_t>&, char, bb128_t&);
