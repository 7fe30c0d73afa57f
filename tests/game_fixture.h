#pragma once
// A small chess-like variant built the way a variant set-up builds one
// (construct, size the board, parse movement texts, add piece types, enter
// castling), with the few finalisation results the game tests rely on
// filled in by hand: the movement tables are completed, the king castles
// with the rooks, the pawn is the pawn class and the display grid is the
// board.
//
// Types, in index order: pawn, knight, bishop, rook, queen, king, and a
// cannon that moves like a rook and captures by hopping over one piece.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/fen.h"
#include "game/flags.h"
#include "game/game_template.h"
#include "game/geometry.h"
#include "game/hash_keys.h"
#include "game/squares.h"
#include "movegen/movegen.h"
#include "movegen/movement.h"
#include "named_squares.h"

enum test_piece_t { test_pawn, test_knight, test_bishop, test_rook, test_queen, test_king, test_cannon };

struct test_variant_options_t {
  int files = 8;
  int ranks = 8;
  rule_flags_t rules = 0;
  // Squares cut out of the board, by name.
  std::vector<std::string> removed;
  // Whether the king castles with the corner rooks (8 files only).
  bool castling = true;
  const char* start_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
};

// The square of a name such as "e4" on the current board (files from 'a',
// ranks from 1).
inline int test_square(const char* name) {
  return named_square(name, board_geometry_t<bb64_t>::board_files);
}

template <bitboard_width B>
int square_of(const char* name) {
  return named_square(name, board_geometry_t<B>::board_files);
}

// The set of the named squares.
template <bitboard_width B>
B squares_of(const std::vector<std::string>& names) {
  return named_squares<B>(names, board_geometry_t<B>::board_files);
}

// Adds a piece type from movement texts; returns its index.
template <bitboard_width B>
int add_test_piece(game_template_t<B>& game, const char* move, const char* capture,
                   piece_flags_t flags, const char* name, const char* symbols,
                   const char* notation, int value) {
  const movement_t move_word = parse_movement(game.movegen, move);
  const movement_t capture_word = capture ? parse_movement(game.movegen, capture) : move_word;
  const B zones[2] = {0, 0};
  return game.piece_table.add_piece_type(move_word, capture_word, flags, zones, "", name, symbols,
                                         notation, value);
}

// Completes a set-up by hand: movement tables, castling pieces, pawn class
// and the display grid.
template <bitboard_width B>
void finish_test_variant(game_template_t<B>& game) {
  mask_movegen_tables(game.movegen);
  finalise_movegen(game.movegen);
  piece_table_t<B>& pieces = game.piece_table;
  for (int side = 0; side < 2; side++)
    for (int wing = 0; wing < 2; wing++) pieces.castle_partner[side][wing] = -1;
  for (int wing = 0; wing < 2; wing++)
    for (int side = 0; side < 2; side++)
      if (game.movegen.castle_king_from[wing][side] >= 0) {
        pieces.flags[test_king] |= pf_can_castle;
        pieces.castle_partner[side][wing] = test_rook;
      }
  pieces.pawn_class_types = 1u << test_pawn;
  pieces.pawn_type[0] = pieces.pawn_type[1] = test_pawn;
  game.board.display_files = game.files;
  game.board.display_ranks = game.ranks;
  for (int s = 0; s < 128; s++) game.board.square_to_display[s] = s;
}

// A new game of the test variant before its set-up is finished; the caller
// deletes it.
template <bitboard_width B>
game_template_t<B>* create_unfinished_test_variant(const test_variant_options_t& options = {}) {
  static const bool keys_drawn = (init_hash_keys(), true);
  (void)keys_drawn;
  auto* game = new game_template_t<B>();
  set_board_size(game, options.files, options.ranks);
  for (const std::string& name : options.removed) remove_square<B>(square_of<B>(name.c_str()));
  add_test_piece(*game, "step N", "step NE, NW", pf_set_ep | pf_take_ep, "Pawn", "P,p", " ", 100);
  add_test_piece(*game, "leap (1,2)", nullptr, 0, "Knight", "N,n", "N", 300);
  add_test_piece(*game, "slide (A,D)", nullptr, 0, "Bishop", "B,b", "B", 300);
  add_test_piece(*game, "slide (H,V)", nullptr, 0, "Rook", "R,r", "R", 500);
  const movement_t queen = parse_movement(game->movegen, "slide (H,V)") |
                           parse_movement(game->movegen, "slide (A,D)");
  const B no_zones[2] = {0, 0};
  game->piece_table.add_piece_type(queen, queen, 0, no_zones, "", "Queen", "Q,q", "Q", 900);
  add_test_piece(*game, "leap (1,0)|(1,1)", nullptr, pf_royal, "King", "K,k", "K", 0);
  add_test_piece(*game, "slide (H,V)", "hop (H,V)", 0, "Cannon", "C,c", "C", 450);
  if (options.castling && options.files == 8) {
    const int top = (options.ranks - 1) * 8;
    game->add_castling(0, 4, 6, 7);
    game->add_castling(0, 4, 2, 0);
    game->add_castling(1, top + 4, top + 6, top + 7);
    game->add_castling(1, top + 4, top + 2, top);
  }
  game->set_rule_flags(options.rules);
  game->start_fen = options.start_fen ? strdup(options.start_fen) : nullptr;
  return game;
}

// A new game of the test variant; the caller deletes it.
template <bitboard_width B>
game_template_t<B>* create_test_variant(const test_variant_options_t& options = {}) {
  game_template_t<B>* game = create_unfinished_test_variant<B>(options);
  finish_test_variant(*game);
  return game;
}

template <bitboard_width B>
using test_game_ptr = std::unique_ptr<game_template_t<B>>;

// The FEN of a game's position as a string.
template <bitboard_width B>
std::string fen_of(game_template_t<B>& game) {
  char buffer[fen_buffer_size];
  return game.make_fen_string(buffer);
}

// Both keys of the position computed from scratch, the way FEN set-up
// builds them (piece keys only), plus the side key when the side to move
// differs from the one set up, and the hold keys of every count change
// since set-up.
template <bitboard_width B>
uint64_t keys_from_scratch(const board_t<B>& board, int start_side,
                           const uint8_t (*start_holdings)[2] = nullptr, bool with_holdings = true) {
  uint64_t key = board.piece_keys();
  if (board.side_to_move != start_side) key ^= side_key;
  if (with_holdings && start_holdings)
    for (int t = 0; t < max_piece_types; t++)
      for (int s = 0; s < 2; s++) {
        const int from = start_holdings[t][s], to = board.holdings[t][s];
        for (int c = std::min(from, to) + 1; c <= std::max(from, to); c++) key ^= hold_key[t][s][c];
      }
  return key;
}
