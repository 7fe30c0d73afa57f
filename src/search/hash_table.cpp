#include "search/hash_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A bucket on a page never touched reads as the shared zero page, and the
// store that follows the probe faults a second time to get a page of its
// own. A write that changes nothing, before the read, makes the first touch
// of the page a write: one fault per page instead of two.
inline void touch_for_write(void* memory) {
#if defined(__x86_64__)
  asm volatile("orb $0, %0" : "+m"(*static_cast<unsigned char*>(memory)));
#else
  (void)memory;
#endif
}

inline bool entry_matches(const hash_entry_t& entry, uint64_t key) {
  return uint32_t(entry.check ^ entry.move) == uint32_t(key >> 32);
}

// An entry as the table reads it: one of another epoch as never written.
inline hash_entry_t current_entry(const hash_table_t* table, const hash_entry_t& entry) {
  return entry.epoch == table->epoch ? entry : hash_entry_t{};
}

// The entries of the last destroyed large table, waiting for the next table
// of their size.
struct parked_entries_t {
  hash_entry_t* entries = nullptr;
  uint64_t size = 0;
  uint16_t epoch = 0;
};
parked_entries_t parked;

// The size of the table created last: a destroyed table of another size
// will not be asked for again soon.
uint64_t last_created_size = 0;

void free_parked_entries() {
  std::free(parked.entries);
  parked = {};
}

// A table on the parked entries when they fit the size and come from the
// allocator in use; null otherwise.
hash_table_t* reuse_parked_entries(uint64_t entries) {
  if (!parked.entries || parked.size != entries || hash_allocator != std::calloc) return nullptr;
  auto* table = static_cast<hash_table_t*>(std::calloc(1, sizeof(hash_table_t)));
  if (!table) return nullptr;
  table->entries = parked.entries;
  table->size = entries;
  table->epoch = uint16_t(parked.epoch + 1);
  table->reusable = true;
  // After 65535 reuses the epochs start over on cleared memory.
  if (table->epoch == 0) std::memset(table->entries, 0, (entries + 3) * sizeof(hash_entry_t));
  parked = {};
  return table;
}

// Slots of the evaluation cache match on the upper 48 bits of the key.
constexpr uint64_t eval_key_mask = ~uint64_t(0xffff);

}  // namespace

hash_table_t* create_hash_table(uint64_t entries) {
  last_created_size = entries;
  if (hash_table_t* table = reuse_parked_entries(entries)) return table;
  free_parked_entries();
  if (entries == 0) return nullptr;
  const bool from_calloc = hash_allocator == std::calloc;
  hash_table_t* table = create_table<hash_table_t>(
      entries, 3, "a transposition table", "Error (not enough memory for a transposition table)");
  if (table) table->reusable = from_calloc;
  return table;
}

void destroy_hash_table(hash_table_t* table) {
  if (!table) return;
  if (table->reusable && table->size >= hash_reuse_minimum && table->size == last_created_size) {
    free_parked_entries();
    parked = {table->entries, table->size, table->epoch};
  } else {
    std::free(table->entries);
  }
  std::free(table);
}

void store_hash(hash_table_t* table, uint64_t key, int depth, int score, int bound, move_t move) {
  if (!table) return;
  hash_entry_t* bucket = bucket_of(table, key);

  // A matching entry is overwritten; otherwise a victim is chosen: a
  // shallower entry, else one of an older (or no) generation.
  const hash_entry_t entries[3] = {current_entry(table, bucket[0]), current_entry(table, bucket[1]),
                                   current_entry(table, bucket[2])};
  int target = -1;
  for (int i = 0; i < 3 && target < 0; i++)
    if (entry_matches(entries[i], key)) target = i;
  if (target < 0) {
    target = 0;
    for (int i = 1; i < 3; i++) {
      const hash_entry_t& entry = entries[i];
      if (entry.depth < entries[target].depth)
        target = i;
      else if (entry.generation < table->generation || entry.generation == 0)
        target = i;
    }
  }

  hash_entry_t& entry = bucket[target];
  entry.check = key >> 32;
  entry.check ^= move;
  entry.move = move;
  entry.score = int16_t(score);
  entry.depth = int16_t(depth);
  entry.bound = uint8_t(bound);
  entry.generation = table->generation;
  entry.epoch = table->epoch;
  table->stores++;
}

bool probe_hash(const hash_table_t* table, uint64_t key, int& depth, int& score, int& bound,
                move_t& move) {
  if (!table) return false;
  hash_entry_t* bucket = bucket_of(table, key);
  touch_for_write(bucket);
  for (int i = 0; i < 3; i++) {
    const hash_entry_t entry = current_entry(table, bucket[i]);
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

void clear_eval_cache(eval_cache_t* cache) {
  if (cache) std::memset(cache->entries, 0, size_t(cache->size + 2) * sizeof(uint64_t));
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
