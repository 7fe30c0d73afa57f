#pragma once
// A copy of the process-wide tables that building a game of one bitboard
// width rewrites: the board geometry, file-gather masks and line
// coordinates of the width, the square names and coordinates, the
// per-square evaluation tables, the castling texts, the square-name lock
// and the per-type letter tables. (Each game owns its line tables.)
//
// Loading a variant builds its game before the game in use is given up;
// when the load fails, restoring the copy leaves the game in use on the
// tables of its own board, exactly as they were (cut-out squares and
// renamed squares included).

#include <memory>

#include "game/bitboard.h"

template <bitboard_width B>
class board_tables_snapshot_t {
 public:
  // Takes the copy.
  board_tables_snapshot_t();
  ~board_tables_snapshot_t();
  board_tables_snapshot_t(const board_tables_snapshot_t&) = delete;
  board_tables_snapshot_t& operator=(const board_tables_snapshot_t&) = delete;

  // Writes the copy back into the process-wide tables.
  void restore() const;

 private:
  struct tables_t;
  std::unique_ptr<tables_t> saved;
};

extern template class board_tables_snapshot_t<bb64_t>;
extern template class board_tables_snapshot_t<bb128_t>;
