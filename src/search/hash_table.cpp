#include "search/hash_table.h"

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "search/pawn_cache.h"

hash_allocator_t hash_allocator = std::calloc;

namespace {

// Allocates a zeroed array of size + spare elements, halving size while the
// allocation fails. Returns null (size 0) when nothing fits.
template <typename T>
T* allocate_halving(uint64_t& size, uint64_t spare, uint64_t minimum, const char* what) {
  const uint64_t requested = size;
  while (size >= minimum && size > 0) {
    // calloc refuses counts whose byte size overflows.
    if (size <= UINT64_MAX - spare) {
      if (void* memory = hash_allocator(size + spare, sizeof(T))) {
        if (size != requested)
          std::fprintf(stderr, "Error (not enough memory for %s of %llu entries): using %llu entries\n",
                       what, (unsigned long long)requested, (unsigned long long)size);
        return static_cast<T*>(memory);
      }
    }
    size /= 2;
  }
  std::fprintf(stderr, "Error (not enough memory for %s of %llu entries)\n", what,
               (unsigned long long)requested);
  size = 0;
  return nullptr;
}

// A zeroed table record with its array of entries plus spare slots, the
// entries halved while memory is short. Null, after a message, when the
// record or the array cannot be had.
template <typename Table>
Table* create_table(uint64_t entries, uint64_t spare, const char* what, const char* record_error) {
  using entry_t = std::remove_pointer_t<decltype(Table::entries)>;
  auto* table = static_cast<Table*>(std::calloc(1, sizeof(Table)));
  if (!table) {
    std::fprintf(stderr, "%s\n", record_error);
    return nullptr;
  }
  table->entries = allocate_halving<entry_t>(entries, spare, 1, what);
  if (!table->entries) {
    std::free(table);
    return nullptr;
  }
  table->size = entries;
  return table;
}

// The three entries of a key's bucket start here.
inline hash_entry_t* bucket_of(const hash_table_t* table, uint64_t key) {
  return table->entries + (key & (table->size - 1));
}

inline bool entry_matches(const hash_entry_t& entry, uint64_t key) {
  return uint32_t(entry.check ^ entry.move) == uint32_t(key >> 32);
}

// Slots of the evaluation cache match on the upper 48 bits of the key.
constexpr uint64_t eval_key_mask = ~uint64_t(0xffff);

}  // namespace

hash_table_t* create_hash_table(uint64_t entries) {
  if (entries == 0) return nullptr;
  return create_table<hash_table_t>(entries, 3, "a transposition table",
                                    "Error (not enough memory for a transposition table)");
}

void destroy_hash_table(hash_table_t* table) {
  if (!table) return;
  std::free(table->entries);
  std::free(table);
}

void store_hash(hash_table_t* table, uint64_t key, int depth, int score, int bound, move_t move) {
  if (!table) return;
  hash_entry_t* bucket = bucket_of(table, key);

  // A matching entry is overwritten; otherwise a victim is chosen: a
  // shallower entry, else one of an older (or no) generation.
  hash_entry_t* target = nullptr;
  for (int i = 0; i < 3 && !target; i++)
    if (entry_matches(bucket[i], key)) target = &bucket[i];
  if (!target) {
    target = &bucket[0];
    for (int i = 1; i < 3; i++) {
      hash_entry_t& entry = bucket[i];
      if (entry.depth < target->depth)
        target = &entry;
      else if (entry.generation < table->generation || entry.generation == 0)
        target = &entry;
    }
  }

  target->check = key >> 32;
  target->check ^= move;
  target->move = move;
  target->score = int16_t(score);
  target->depth = int16_t(depth);
  target->bound = uint8_t(bound);
  target->generation = table->generation;
  table->stores++;
}

bool probe_hash(const hash_table_t* table, uint64_t key, int& depth, int& score, int& bound,
                move_t& move) {
  if (!table) return false;
  const hash_entry_t* bucket = bucket_of(table, key);
  for (int i = 0; i < 3; i++) {
    const hash_entry_t& entry = bucket[i];
    if (!entry_matches(entry, key)) continue;
    depth = entry.depth;
    score = entry.score;
    bound = entry.bound;
    move = entry.move;
    return true;
  }
  return false;
}

void hash_new_search(hash_table_t* table) {
  if (!table) return;
  table->generation++;
  table->stores = 0;
}

eval_cache_t* create_eval_cache(uint64_t entries) {
  // Keys index with size - 1, so the cache needs at least one entry.
  if (entries == 0) entries = 1;
  eval_cache_t* cache = create_table<eval_cache_t>(entries, 2, "an evaluation cache",
                                                   "Error (not enough memory for an evaluation cache)");
  // Without its memory the evaluation analyses the pawns every time.
  if (cache) cache->pawn_memory = std::calloc(1, pawn_cache_bytes);
  return cache;
}

void destroy_eval_cache(eval_cache_t* cache) {
  if (!cache) return;
  std::free(cache->pawn_memory);
  std::free(cache->entries);
  std::free(cache);
}

bool probe_eval_cache(const eval_cache_t* cache, uint64_t key, int16_t& value) {
  if (!cache) return false;
  const uint64_t* slots = cache->entries + (key & (cache->size - 1));
  for (int i = 0; i < 2; i++) {
    if ((slots[i] & eval_key_mask) != (key & eval_key_mask)) continue;
    value = int16_t(uint16_t(slots[i]));
    return true;
  }
  return false;
}

void store_eval_cache(eval_cache_t* cache, uint64_t key, int16_t value) {
  if (!cache) return;
  uint64_t* slots = cache->entries + (key & (cache->size - 1));
  // A new key pushes the old first slot into the second.
  if ((slots[0] & eval_key_mask) != (key & eval_key_mask)) slots[1] = slots[0];
  slots[0] = (key & eval_key_mask) | uint16_t(value);
}
