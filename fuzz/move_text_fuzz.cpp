// Move texts against a position's legal moves. The first byte picks the
// variant; the bytes up to the first newline choose moves to play from the
// start position, one legal move per byte; the rest is a move text.
// At the position reached, every notation the writers produce reads back
// as the move written (for a few moves the input picks), and the text
// reads as nothing or as a legal move, which then makes and takes back
// cleanly.

#include <cstring>

#include "fuzz_support.h"
#include "game/move_parser.h"
#include "game/move_text.h"

namespace {

// The texts the parser reads for a move: coordinate notation in its three
// castling forms, long notation and SAN with "O-O" castling (SAN that
// writes castling as a king move is for display only). The plain
// coordinate text, which the protocols send, names the move alone; another
// text may be shared by two moves (long notation writes every promoted drop
// of one letter alike, "O-O" stands for every short castling), and then
// the earlier of them is read.
void check_written_texts(move_t move, const movelist_t& legal, const std::string& where) {
  using writer_t = std::string (*)(move_t, const movelist_t&);
  const writer_t writers[] = {
      [](move_t m, const movelist_t&) { return std::string(move_to_string(m)); },
      [](move_t m, const movelist_t&) { return std::string(move_to_string(m, true)); },
      [](move_t m, const movelist_t&) { return std::string(move_to_string(m, false, true)); },
      [](move_t m, const movelist_t&) { return std::string(move_to_lan(m)); },
      [](move_t m, const movelist_t& l) { return std::string(move_to_san(m, &l, nullptr, true)); }};
  for (const writer_t write : writers) {
    const std::string text = write(move, legal);
    const move_t read = find_move_by_text(text.c_str(), legal);
    const std::string detail = where + " text '" + text + "' read as '" + move_to_string(read) +
                               "' for '" + move_to_string(move) + "'";
    if (write == writers[0])
      FUZZ_CHECK(read == move, detail);
    else
      FUZZ_CHECK(read == move || (read && write(read, legal) == text), detail);
  }
}

template <bitboard_width B>
void run(game_template_t<B>& game, const uint8_t* choices, size_t count, const std::string& text) {
  movelist_t legal;
  movelist_init(legal);
  key_origin_t<B> origin(game.board);
  for (size_t i = 0; i < count; i++) {
    const int n = generate_legal_moves(game.movegen, legal, game.board);
    if (n == 0) break;
    game.make_move(legal.moves[choices[i] % n]);
    game.update_check_status();
    check_keys_after_moves(game, origin, "after a move");
  }
  const std::string where = game.make_fen_string(nullptr);
  const int n = generate_legal_moves(game.movegen, legal, game.board);
  for (size_t i = 0; i < 4 && n > 0; i++)
    check_written_texts(legal.moves[(text.size() + 7 * i) % n], legal, where);

  const position_print_t<B> before(game);
  const move_t read = move_string_to_move(game, text.c_str(), nullptr);
  if (read) {
    bool listed = false;
    for (int i = 0; i < n && !listed; i++) listed = legal.moves[i] == read;
    FUZZ_CHECK(listed, where + " text '" + text + "'");
    game.make_move(read);
    check_keys_after_moves(game, origin, where.c_str());
    game.unmake_move();
    FUZZ_CHECK(position_print_t<B>(game) == before, where + " text '" + text + "'");
  }
  movelist_release(legal);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 256) return 0;
  game_t* game = fuzz_game(data[0]);
  if (!game) return 0;
  const uint8_t* choices = data + 1;
  const uint8_t* end = data + size;
  const uint8_t* newline = static_cast<const uint8_t*>(std::memchr(choices, '\n', end - choices));
  const uint8_t* text = newline ? newline + 1 : end;
  const size_t count = (newline ? newline : end) - choices;
  if (count > 40) return 0;
  const std::string move_text(reinterpret_cast<const char*>(text), end - text);
  fuzz_with_width(*game, [&](auto& g) { run(g, choices, count, move_text); });
  return 0;
}
