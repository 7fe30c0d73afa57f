#pragma once
// The transposition table and the evaluation cache of a game.
//
// Both are plain arrays indexed by the low bits of a position's full hash
// key. A transposition-table key owns a bucket of three consecutive entries
// (three spare entries follow the last one so that every bucket fits); an
// evaluation-cache key owns two consecutive slots (two spare slots follow).

#include <cstddef>
#include <cstdint>

#include "game/move.h"

// Bound kinds of a transposition-table entry.
constexpr uint8_t hash_bound_exact = 1;
constexpr uint8_t hash_bound_lower = 2;  // The true score is at least this.
constexpr uint8_t hash_bound_upper = 4;  // The true score is at most this.

struct hash_entry_t {
  // Low 32 bits: upper 32 bits of the key XOR the low 32 bits of the move.
  uint64_t check;
  move_t move;
  int16_t score;
  int16_t depth;
  uint8_t bound;
  uint8_t generation;  // Generation of the table when stored; 0 never written.
  // The table's epoch when stored; an entry of another epoch was left by an
  // earlier table on the same memory and reads as never written (all 0).
  uint16_t epoch;
};

static_assert(sizeof(hash_entry_t) == 24);

struct hash_table_t {
  hash_entry_t* entries;  // size + 3 entries.
  uint64_t size;          // Entries that keys index (key AND (size - 1)).
  uint64_t stores;        // Stores since the last hash_new_search.
  uint8_t generation;     // Search generation; wraps at 256.
  uint16_t epoch;         // 0 for fresh memory, one more at each reuse of it.
  bool reusable;          // The entries came from calloc and may be reused.
};

// A large table's memory costs a page fault at the first touch of each
// page, which a new game after a destroyed one of the same size would pay
// again. So the entries of the last destroyed large table (at least this
// many entries) wait for the next table of that size, which takes them
// with the next epoch instead of clearing them. They are freed when a table
// of another size (or none) is created.
constexpr uint64_t hash_reuse_minimum = uint64_t(1) << 20;

struct eval_cache_t {
  uint64_t* entries;  // size + 2 words: key with its low 16 bits replaced by the value.
  uint64_t size;      // Entries that keys index (key AND (size - 1)).
  // The evaluation's pawn-summary cache (pawn_cache.h), zeroed with the
  // cache; null when its memory could not be had.
  void* pawn_memory;
};

// The zeroing allocator of both tables' arrays (calloc semantics: null on
// failure). Tests replace it to simulate a shortage of memory.
using hash_allocator_t = void* (*)(size_t count, size_t size);
extern hash_allocator_t hash_allocator;

// Creates a table of the given number of entries, every entry reading as
// never written; null for 0. When memory is short the size is halved until
// the table fits (reported on standard error); null when not even one
// entry fits.
hash_table_t* create_hash_table(uint64_t entries);
void destroy_hash_table(hash_table_t* table);

void store_hash(hash_table_t* table, uint64_t key, int depth, int score, int bound, move_t move);
// On a hit fills the four outputs and returns true; a miss leaves them alone.
bool probe_hash(const hash_table_t* table, uint64_t key, int& depth, int& score, int& bound,
                move_t& move);
void hash_new_search(hash_table_t* table);

// Creates a zeroed cache; it always has at least one entry, so that a hash
// size below 16 still gives a working cache. Memory shortage halves the
// size as for the transposition table. The pawn-summary cache comes with
// it, of a fixed size.
eval_cache_t* create_eval_cache(uint64_t entries);
void destroy_eval_cache(eval_cache_t* cache);

// Makes every entry read as never written, for when the evaluation's
// parameters change. The pawn summaries do not depend on them and stay.
void clear_eval_cache(eval_cache_t* cache);

bool probe_eval_cache(const eval_cache_t* cache, uint64_t key, int16_t& value);
void store_eval_cache(eval_cache_t* cache, uint64_t key, int16_t value);

// Start loading the entries of a key into the cache, so that a probe a
// little later does not wait for memory. Changes nothing in the tables.
inline void prefetch_hash(const hash_table_t* table, uint64_t key) {
  if (table) __builtin_prefetch(table->entries + (key & (table->size - 1)));
}

inline void prefetch_eval_cache(const eval_cache_t* cache, uint64_t key) {
  if (cache) __builtin_prefetch(cache->entries + (key & (cache->size - 1)));
}
