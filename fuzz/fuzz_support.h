#pragma once
// What the fuzz targets share: a few games built once, each with a copy of
// the process-wide board tables of its width, so that one input can ask
// for any of them; and the checks that every target makes on a position
// (both hash keys against keys computed from scratch, moves made and taken
// back leave the position as it was).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/game_template.h"
#include "game/hash_keys.h"
#include "game/movelist.h"
#include "game/piece_table.h"
#include "movegen/check.h"
#include "movegen/legal.h"
#include "variants/board_tables_snapshot.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

// A failed check ends the run; libFuzzer keeps the input that caused it.
[[noreturn]] inline void fuzz_fail(const char* check, const std::string& detail) {
  std::string shown;
  for (unsigned char c : detail) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    shown += c >= 32 && c < 127 ? std::string(1, char(c)) : std::string(hex);
  }
  std::fprintf(stderr, "fuzz check failed: %s\n  %s\n", check, shown.c_str());
  std::fflush(stderr);
  std::abort();
}
#define FUZZ_CHECK(condition, detail) \
  do {                                \
    if (!(condition)) fuzz_fail(#condition, detail); \
  } while (0)

// Silences the game's messages while a target runs; counts the errors.
inline int fuzz_errors = 0;
inline void fuzz_count_error(const char*, ...) { fuzz_errors++; }

// The game object behind a game_t, of whichever width it has.
template <typename F>
decltype(auto) fuzz_with_width(game_t& game, F&& f) {
  if (auto* wide = dynamic_cast<game_template_t<bb128_t>*>(&game)) return f(*wide);
  return f(*dynamic_cast<game_template_t<bb64_t>*>(&game));
}

// Built-in variants of both widths and the example file's variants, which
// between them hold every rule family the generator has.
struct fuzz_variant_t {
  const char* name;  // Built-in name, or the title of a block of the example file.
  bool from_file;
};
inline constexpr fuzz_variant_t fuzz_variants[] = {
    {"chess", false},        {"seirawan", false},      {"sittuyin", false},
    {"crazyhouse", false},   {"spartan", false},       {"shatar", false},
    {"makruk", false},       {"minishogi", false},     {"torishogi", false},
    {"capablanca", false},   {"courier", false},       {"shogi", false},
    {"xiangqi", false},      {"grand", false},         {"omega", false},
    {"Cannon Fort", true},   {"Twin Kingdoms", true},  {"Narrow Pass", true},
    {"Pocket Duel", true},   {"Shak Fortress", true},  {"Return Gift", true},
    {"Hill Skirmish", true},
};
inline constexpr int fuzz_variant_count = int(sizeof fuzz_variants / sizeof fuzz_variants[0]);

// The game of variant choice % count, built on first use, its tables made
// current, at its start position. Null when it cannot be built.
game_t* fuzz_game(unsigned choice);

// Both keys of a position just set up from FEN: the piece keys alone.
template <bitboard_width B>
void check_keys_after_setup(const game_template_t<B>& game, const char* what) {
  const uint64_t pieces = game.board.piece_keys();
  FUZZ_CHECK(game.board.key == pieces, what);
  FUZZ_CHECK(game.board.board_key == pieces, what);
}

// What a set-up position looked like, for the keys of later positions.
template <bitboard_width B>
struct key_origin_t {
  int side;
  uint8_t holdings[max_piece_types][2];
  explicit key_origin_t(const board_t<B>& board) : side(board.side_to_move) {
    std::memcpy(holdings, board.holdings, sizeof holdings);
  }
};

// Both keys of a position reached by moves from a set-up position,
// computed from scratch: the piece keys, the side key when the side to
// move changed, the hold keys of every count stepped through (full key
// only), and castling keys, which depend on the moves' history.
template <bitboard_width B>
void check_keys_after_moves(const game_template_t<B>& game, const key_origin_t<B>& origin,
                            const char* what) {
  const board_t<B>& board = game.board;
  uint64_t holds = 0;
  for (int t = 0; t < max_piece_types; t++)
    for (int s = 0; s < 2; s++) {
      const int from = origin.holdings[t][s], to = board.holdings[t][s];
      for (int c = (from < to ? from : to) + 1; c <= (from < to ? to : from); c++)
        holds ^= hold_key[t][s][hold_key_index(c)];
    }
  FUZZ_CHECK((board.key ^ board.board_key) == holds, what);
  const uint64_t rest =
      board.board_key ^ board.piece_keys() ^ (board.side_to_move != origin.side ? side_key : 0);
  bool castling_only = false;
  for (int subset = 0; subset < 16 && !castling_only; subset++) {
    uint64_t k = 0;
    for (int bit = 0; bit < 4; bit++)
      if (subset >> bit & 1) k ^= castle_key[bit >> 1][bit & 1];
    castling_only = rest == k;
  }
  FUZZ_CHECK(castling_only, what);
}

// The position as text and keys, to see that it comes back unchanged.
template <bitboard_width B>
struct position_print_t {
  std::string fen;
  uint64_t key, board_key;
  B unmoved, ep;
  explicit position_print_t(game_template_t<B>& game)
      : fen(game.make_fen_string(nullptr)),
        key(game.board.key),
        board_key(game.board.board_key),
        unmoved(game.board.unmoved),
        ep(game.board.ep) {}
  bool operator==(const position_print_t&) const = default;
  // What a text written and read back keeps: the writer leaves out the
  // unmoved pieces of variants without castling and the en-passant
  // squares of variants without double steps.
  bool same_text_and_keys(const position_print_t& other) const {
    return fen == other.fen && key == other.key && board_key == other.board_key;
  }
};

// Makes every legal move of the position (at most limit of them, from the
// list position first on), checks that it leaves the mover out of check
// and both keys right, and takes it back. Returns the number of legal moves.
template <bitboard_width B>
int check_legal_moves(game_template_t<B>& game, const key_origin_t<B>& origin, int first,
                      int limit) {
  movelist_t list;
  movelist_init(list);
  const int count = generate_legal_moves(game.movegen, list, game.board);
  const position_print_t<B> before(game);
  const int side = game.board.side_to_move;
  for (int n = 0; n < count && n < limit; n++) {
    const move_t move = list.moves[(first + n) % count];
    game.make_move(move);
    FUZZ_CHECK(!player_in_check(game.movegen, game.board, side), before.fen);
    check_keys_after_moves(game, origin, before.fen.c_str());
    game.unmake_move();
    FUZZ_CHECK(position_print_t<B>(game) == before, before.fen);
  }
  movelist_release(list);
  return count;
}

// Holdings are read one letter a piece, so a held type whose symbol has
// more letters does not read back as written (the built-in variants send
// such types to the hand as their one-letter hand type, but a text or a
// variant file can still put one there).
template <bitboard_width B>
bool holds_type_of_several_letters(const game_template_t<B>& game) {
  const piece_table_t<B>& pieces = game.piece_table;
  for (int t = 0; t < pieces.count; t++)
    for (int side = 0; side < 2; side++)
      if (game.board.holdings[t][side] && pieces.symbols[t][side] &&
          std::strlen(pieces.symbols[t][side]) > 1)
        return true;
  return false;
}

template <bitboard_width B>
void check_written_text(game_template_t<B>& game, const std::string& text) {
  // The text written reads back with the same keys. It may say less than
  // the text read (unmoved pieces of variants without castling), and
  // castling letters that name no outermost partner read as the outermost
  // one, so a text may change as it is written and read again; but within
  // a few rounds it comes back as written, and the keys never change.
  position_print_t<B> last(game);
  std::string texts = text;
  for (int round = 0;; round++) {
    texts += " -> " + last.fen;
    game.setup_from_fen(last.fen.c_str(), false);
    FUZZ_CHECK(fuzz_errors == 0, texts);
    check_keys_after_setup(game, last.fen.c_str());
    const position_print_t<B> now(game);
    FUZZ_CHECK(now.key == last.key, texts);
    if (now.fen == last.fen) break;
    FUZZ_CHECK(round < 3, texts);
    last = now;
  }
}
