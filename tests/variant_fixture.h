#pragma once
// Small variants built in code for the set-up analysis tests: a game of
// either width, sized, with squares cut out by name, piece types added by
// movement text, and chess as the common base.

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/finalise.h"
#include "game/game_template.h"
#include "game/geometry.h"
#include "movegen/movement.h"
#include "named_squares.h"

template <bitboard_width B>
struct test_variant_t {
  using geometry = board_geometry_t<B>;
  std::unique_ptr<game_template_t<B>> owner;
  game_template_t<B>* game;
  int files, ranks;

  test_variant_t(int files_, int ranks_, const std::vector<std::string>& removed = {})
      : owner(new game_template_t<B>()), game(owner.get()), files(files_), ranks(ranks_) {
    set_board_size(game, files, ranks);
    for (const std::string& name : removed) remove_square<B>(square(name));
  }

  piece_table_t<B>& pieces() { return game->piece_table; }
  board_t<B>& board() { return game->board; }

  // "a1" is file 0, rank 0.
  int square(const std::string& name) const { return named_square(name, files); }
  B set(const std::vector<std::string>& names) const { return named_squares<B>(names, files); }
  B rank(int r) const { return geometry::rank_mask[r] & geometry::board_all; }

  movement_t parse(const char* text) { return text ? parse_movement(game->movegen, text) : 0; }

  // Adds a type; a null capture text captures as it moves.
  int add(const char* symbols, const char* move, const char* capture = nullptr,
          piece_flags_t flags = 0, int value = 0, const char* choices = nullptr,
          B white_zone = 0, B black_zone = 0) {
    const movement_t move_word = parse(move);
    return add_words(symbols, move_word, capture ? parse(capture) : move_word, flags, value,
                     choices, white_zone, black_zone);
  }
  int add_words(const char* symbols, movement_t move_word, movement_t capture_word,
                piece_flags_t flags = 0, int value = 0, const char* choices = nullptr,
                B white_zone = 0, B black_zone = 0) {
    const B zones[2] = {white_zone, black_zone};
    return pieces().add_piece_type(move_word, capture_word, flags, zones, choices, symbols,
                                   symbols, symbols, value);
  }

  void fen(const char* text) {
    std::free(game->start_fen);
    game->start_fen = text ? strdup(text) : nullptr;
  }
  void rules(rule_flags_t bits) { game->set_rule_flags(bits); }
  void finalise() { finalise_variant(game); }

  // The first type with this white symbol.
  int type(const char* symbol) const { return game->piece_table.find_by_symbol(symbol); }
};

constexpr const char* king_steps = "step N,NE,E,SE,S,SW,W,NW";
constexpr const char* chess_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The pieces of chess without castling or a start position; piece values
// are derived when values is false.
template <bitboard_width B>
void add_chess_pieces(test_variant_t<B>& v, bool values = true) {
  const int top = v.ranks - 1;
  v.add("P,p", "step N", "step NE,NW", pf_set_ep | pf_take_ep, values ? 100 : 0, "QRBN",
        v.rank(top), v.rank(0));
  v.pieces().set_initial_move_by_symbol("P", v.parse("step 2N"));
  v.add("N,n", "leap (1,2)", nullptr, 0, values ? 325 : 0);
  v.add("B,b", "slide (D,A)", nullptr, 0, values ? 325 : 0);
  v.add("R,r", "slide (H,V)", nullptr, 0, values ? 500 : 0);
  v.add("Q,q", "slide (H,V,D,A)", nullptr, 0, values ? 975 : 0);
  v.add("K,k", king_steps, nullptr, pf_royal);
}

// Chess, finalised.
template <bitboard_width B>
void make_chess(test_variant_t<B>& v, bool values = true) {
  add_chess_pieces(v, values);
  const int e1 = v.square("e1"), e8 = v.square("e8");
  v.game->add_castling(0, e1, v.square("g1"), v.square("h1"));
  v.game->add_castling(0, e1, v.square("c1"), v.square("a1"));
  v.game->add_castling(1, e8, v.square("g8"), v.square("h8"));
  v.game->add_castling(1, e8, v.square("c8"), v.square("a8"));
  v.fen(chess_fen);
  v.finalise();
}
