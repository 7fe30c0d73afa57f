#pragma once
// A sized board with its movement tables for the movement, movegen and
// attack tests, and square-set helpers that read and print squares by name
// ("a1" is file 0, rank 0; files run a, b, c, ...; ranks count from 1).

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/geometry.h"
#include "game/squares.h"
#include "movegen/movegen.h"
#include "movegen/movement.h"
#include "named_squares.h"

template <bitboard_width B>
struct sized_board_t {
  using geometry = board_geometry_t<B>;
  int files, ranks;
  std::unique_ptr<movegen_t<B>> movegen;

  // Sizes the process-wide geometry, cuts out the named squares and makes
  // fresh tables for that board.
  sized_board_t(int files_, int ranks_, const std::vector<std::string>& removed = {})
      : files(files_), ranks(ranks_), movegen(new movegen_t<B>()) {
    init_square_names(files, ranks);
    init_bitboard_geometry<B>(files, ranks);
    for (const std::string& name : removed) remove_square<B>(square(name));
    clear_movegen(*movegen);
    reset_movegen(*movegen);
    build_line_tables(*movegen);
  }

  movegen_t<B>& tables() { return *movegen; }
  movement_t parse(const char* text) { return parse_movement(*movegen, text); }
  void finalise() {
    mask_movegen_tables(*movegen);
    finalise_movegen(*movegen);
  }

  int square(const std::string& name) const { return named_square(name, files); }
  B set(const std::vector<std::string>& names) const { return named_squares<B>(names, files); }
  std::string name(int square) const {
    char text[16];
    std::snprintf(text, sizeof(text), "%c%d", 'a' + square % files, square / files + 1);
    return text;
  }
  // The squares of a set by name, ascending by square number.
  std::vector<std::string> names(B set) const {
    std::vector<std::string> result;
    for (int s = 0; s < bitboard_bits<B>; s++)
      if ((set >> s) & 1) result.push_back(name(s));
    return result;
  }
};
