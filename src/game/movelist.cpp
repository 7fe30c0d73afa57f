/*
 * Manages the paired move and score arrays of a list and hands moves out in score order. A list
 * must be initialised before its first push, and the arrays always grow together so that one index
 * serves both. Selection sorts in place one step per call, so a caller that stops early pays only
 * for the moves it took.
 */
#include "game/movelist.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// A failed allocation leaves no sound way to go on: the list would overflow.
[[noreturn]] static void out_of_memory() {
  std::fputs("Error (out of memory for a move list)\n", stderr);
  std::abort();
}

void movelist_init(movelist_t& list) {
  list.count = 0;
  list.next = 0;
  list.capacity = movelist_initial_capacity;
  list.moves = static_cast<move_t*>(std::malloc(sizeof(move_t) * list.capacity));
  list.scores = static_cast<int*>(std::malloc(sizeof(int) * list.capacity));
  if (!list.moves || !list.scores) out_of_memory();
}

void movelist_release(movelist_t& list) {
  std::free(list.moves);
  std::free(list.scores);
  list.moves = nullptr;
  list.scores = nullptr;
  list.count = 0;
  list.next = 0;
  list.capacity = 0;
}

void movelist_grow(movelist_t& list) {
  int capacity = list.capacity + movelist_growth;
  auto* moves = static_cast<move_t*>(std::realloc(list.moves, sizeof(move_t) * capacity));
  if (!moves) out_of_memory();
  // Either array may have moved, so pointers taken into them before a push are stale after it.
  list.moves = moves;
  auto* scores = static_cast<int*>(std::realloc(list.scores, sizeof(int) * capacity));
  if (!scores) out_of_memory();
  list.scores = scores;
  list.capacity = capacity;
}

move_t movelist_next_best(movelist_t& list) {
  if (list.next >= list.count) return 0;
  // The highest score, then the first move that has it.
  int score = list.scores[list.next];
  for (int i = list.next + 1; i < list.count; i++) score = std::max(score, list.scores[i]);
  int best = list.next;
  while (list.scores[best] != score) best++;
  move_t move = list.moves[best];
  // Swapping can reorder equal scores: 5, 5, 9 becomes 9, 5, 5 with the former first 5 now last.
  list.moves[best] = list.moves[list.next];
  list.scores[best] = list.scores[list.next];
  list.moves[list.next] = move;
  list.scores[list.next] = score;
  return list.moves[list.next++];
}
