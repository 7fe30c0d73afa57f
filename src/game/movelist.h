#pragma once
// A growable list of moves with one int score per move. It starts with room
// for 256 moves and grows by 256 whenever a push fills it, so it never
// overflows; a list reused across positions stops allocating once grown.

#include <cassert>

#include "game/move.h"

constexpr int movelist_initial_capacity = 256;
constexpr int movelist_growth = 256;

struct movelist_t {
  move_t* moves = nullptr;
  int* scores = nullptr;
  int count = 0;
  // Number of moves already handed out by movelist_next_best.
  int next = 0;
  int capacity = 0;
};

// Empty list with room for 256 moves.
void movelist_init(movelist_t& list);
// Frees both arrays; the list is then empty with no room.
void movelist_release(movelist_t& list);
// Grows both arrays by 256 entries (called when a push fills the list).
void movelist_grow(movelist_t& list);

// Appends a move (its score is left as it was); grows the list when it is
// then full. Generators that append inline follow the same rule.
inline void movelist_push(movelist_t& list, move_t move) {
  assert(list.count < list.capacity);
  list.moves[list.count++] = move;
  if (list.count >= list.capacity) movelist_grow(list);
}

// Hands out the best-scored move not handed out yet (the first of equal
// scores), moving it and its score to index next; 0 when none is left.
move_t movelist_next_best(movelist_t& list);

// Empties the list and restarts its selection scan.
inline void movelist_clear(movelist_t& list) {
  list.count = 0;
  list.next = 0;
}

// Pointer forms for callers that hold lists by pointer.
inline void movelist_init(movelist_t* list) { movelist_init(*list); }
inline void movelist_release(movelist_t* list) { movelist_release(*list); }
inline void movelist_push(movelist_t* list, move_t move) { movelist_push(*list, move); }
inline move_t movelist_next_best(movelist_t* list) { return movelist_next_best(*list); }
inline void movelist_clear(movelist_t* list) { movelist_clear(*list); }
