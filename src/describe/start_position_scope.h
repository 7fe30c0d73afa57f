#pragma once
// The start position of a game for the length of a scope: the rules
// printers describe a variant from its start position and then leave the
// game exactly as it was (position, move count, plies before move 1, both
// repetition tables, and the castling entries that the FEN's castling
// field may rewrite).

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/board.h"
#include "game/game_template.h"

template <bitboard_width B>
class start_position_scope_t {
 public:
  explicit start_position_scope_t(game_template_t<B>& game)
      : game_(game),
        board_(game.board),
        moves_played_(game.moves_played),
        ply_offset_(game.ply_offset),
        repetition_(game.repetition_count, game.repetition_count + repetition_table_size),
        board_repetition_(game.board_repetition_count,
                          game.board_repetition_count + repetition_table_size) {
    save_castling(game.movegen, castling_);
    game.setup_from_fen(game.start_fen, false);
  }

  ~start_position_scope_t() {
    game_.board.copy_board(board_);
    game_.moves_played = moves_played_;
    game_.ply_offset = ply_offset_;
    std::memcpy(game_.repetition_count, repetition_.data(), repetition_table_size);
    std::memcpy(game_.board_repetition_count, board_repetition_.data(), repetition_table_size);
    restore_castling(game_.movegen, castling_);
  }

  start_position_scope_t(const start_position_scope_t&) = delete;
  start_position_scope_t& operator=(const start_position_scope_t&) = delete;

 private:
  struct castling_t {
    B unmoved[2][2], empty[2][2], safe[2][2], king_to[2][2], partner_to[2][2];
    int king_from[2][2];
  };

  static void save_castling(const movegen_t<B>& m, castling_t& c) {
    std::memcpy(c.unmoved, m.castle_unmoved, sizeof c.unmoved);
    std::memcpy(c.empty, m.castle_empty, sizeof c.empty);
    std::memcpy(c.safe, m.castle_safe, sizeof c.safe);
    std::memcpy(c.king_to, m.castle_king_to, sizeof c.king_to);
    std::memcpy(c.partner_to, m.castle_partner_to, sizeof c.partner_to);
    std::memcpy(c.king_from, m.castle_king_from, sizeof c.king_from);
  }
  static void restore_castling(movegen_t<B>& m, const castling_t& c) {
    std::memcpy(m.castle_unmoved, c.unmoved, sizeof c.unmoved);
    std::memcpy(m.castle_empty, c.empty, sizeof c.empty);
    std::memcpy(m.castle_safe, c.safe, sizeof c.safe);
    std::memcpy(m.castle_king_to, c.king_to, sizeof c.king_to);
    std::memcpy(m.castle_partner_to, c.partner_to, sizeof c.partner_to);
    std::memcpy(m.castle_king_from, c.king_from, sizeof c.king_from);
  }

  game_template_t<B>& game_;
  board_t<B> board_;
  int64_t moves_played_;
  int ply_offset_;
  std::vector<uint8_t> repetition_, board_repetition_;
  castling_t castling_;
};
