#pragma once
// Built-in variants for the legal-move tests: a game created by name with a
// small hash table, set up from a FEN with its check state, plus helpers
// that list moves as sorted vectors and as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/bitboard.h"
#include "game/board.h"
#include "game/flags.h"
#include "game/game.h"
#include "game/game_template.h"
#include "game/geometry.h"
#include "game/move_text.h"
#include "game/movelist.h"
#include "game_width.h"
#include "movegen/dispatch.h"
#include "movegen/generator_entry.h"
#include "movegen/legal.h"
#include "small_hash.h"
#include "variants/variant_table.h"

// A built-in variant's game, created small.
inline std::unique_ptr<game_t> create_small_game(const char* variant) {
  const small_hash_t small;
  game_t* game = create_variant_game(variant);
  if (game) game->start_new_game();
  return std::unique_ptr<game_t>(game);
}

// Sets a position up and records whether the side to move is in check.
inline void set_position(game_t& game, const char* fen) {
  game.setup_from_fen(fen, false);
  game.update_check_status();
}

// A move list that releases its arrays.
struct owned_list_t {
  movelist_t list;
  owned_list_t() { movelist_init(list); }
  ~owned_list_t() { movelist_release(list); }
  owned_list_t(const owned_list_t&) = delete;
  owned_list_t& operator=(const owned_list_t&) = delete;
  std::vector<move_t> moves() const { return std::vector<move_t>(list.moves, list.moves + list.count); }
};

inline std::vector<move_t> sorted(std::vector<move_t> moves) {
  std::sort(moves.begin(), moves.end());
  return moves;
}

inline std::string move_texts(const std::vector<move_t>& moves) {
  std::string out;
  for (move_t m : moves) {
    if (!out.empty()) out += ' ';
    out += move_to_string(m);
  }
  return out;
}

// The texts of the moves in text order.
inline std::string sorted_move_texts(const std::vector<move_t>& moves) {
  std::vector<std::string> texts;
  for (move_t m : moves) texts.push_back(move_to_string(m));
  std::sort(texts.begin(), texts.end());
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : " ") + text;
  return out;
}

// Moves listed more than once.
inline std::vector<move_t> repeated_moves(std::vector<move_t> moves) {
  moves = sorted(moves);
  std::vector<move_t> repeated;
  for (size_t i = 1; i < moves.size(); i++)
    if (moves[i] == moves[i - 1] && (repeated.empty() || repeated.back() != moves[i]))
      repeated.push_back(moves[i]);
  return repeated;
}

// The side to move's legal moves from its full pseudo-legal list (gating
// moves added as the entry adds them), without the evasion generator.
template <bitboard_width B>
std::vector<move_t> legal_moves_from_full_list(const game_template_t<B>& game) {
  const board_t<B>& board = game.board;
  const uint32_t all = ~uint32_t(0);
  owned_list_t owned;
  generate_moves_masked(game.movegen, owned.list, board, board_geometry_t<B>::board_all,
                        board_geometry_t<B>::board_all, board.side_to_move, all, all, all, false);
  if (board.rule_flags & rf_gate_drop)
    add_gating_moves(game.movegen, owned.list, board, board.side_to_move);
  remove_illegal_moves(game.movegen, owned.list, board);
  return owned.moves();
}

// The side to move's legal moves through the entry: the evasions in check.
template <bitboard_width B>
std::vector<move_t> legal_moves_from_entry(const game_template_t<B>& game) {
  owned_list_t owned;
  generate_legal_moves(game.movegen, owned.list, game.board);
  return owned.moves();
}

// In check, the evasions keep every legal move, each once. Returns whether
// they do.
template <bitboard_width B>
bool expect_evasions_match_full_list(const game_template_t<B>& game) {
  const std::vector<move_t> evasions = legal_moves_from_entry(game);
  const std::vector<move_t> full = sorted(legal_moves_from_full_list(game));
  const std::string repeated = move_texts(repeated_moves(evasions));
  EXPECT_EQ(repeated, "");
  std::vector<move_t> unique_evasions = sorted(evasions);
  unique_evasions.erase(std::unique(unique_evasions.begin(), unique_evasions.end()),
                        unique_evasions.end());
  EXPECT_EQ(move_texts(unique_evasions), move_texts(full));
  return repeated.empty() && unique_evasions == full;
}

inline bool expect_evasions_match_full_list(game_t& game) {
  return with_width(game, [](auto& object) { return expect_evasions_match_full_list(object); });
}
