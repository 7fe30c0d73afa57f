// Transposition table and evaluation cache: store and probe, bucket
// replacement, generations, tiny and empty sizes, and memory shortage.

#include <gtest/gtest.h>

#include <cstdlib>

#include "search/hash_table.h"

namespace {

// Keys with the same low bits share a bucket; the upper half tells them apart.
constexpr uint64_t key_in_bucket(uint64_t upper, uint64_t index) { return upper << 32 | index; }

struct probe_t {
  bool found;
  int depth, score, bound;
  move_t move;
};

probe_t probe(const hash_table_t* table, uint64_t key) {
  probe_t p{false, -1, -1, -1, 0};
  p.found = probe_hash(table, key, p.depth, p.score, p.bound, p.move);
  return p;
}

TEST(HashTable, StoreAndProbe) {
  hash_table_t* table = create_hash_table(1024);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->size, 1024u);
  EXPECT_FALSE(probe(table, 0x123456789abcdefull).found);

  store_hash(table, 0x123456789abcdefull, 7, -250, hash_bound_lower, 0xdeadbeef12345ull);
  probe_t p = probe(table, 0x123456789abcdefull);
  EXPECT_TRUE(p.found);
  EXPECT_EQ(p.depth, 7);
  EXPECT_EQ(p.score, -250);
  EXPECT_EQ(p.bound, hash_bound_lower);
  EXPECT_EQ(p.move, 0xdeadbeef12345ull);
  EXPECT_EQ(table->stores, 1u);
  // Same bucket, other upper half: a miss.
  EXPECT_FALSE(probe(table, 0x923456789abcdefull).found);

  hash_new_search(table);
  EXPECT_EQ(table->stores, 0u);
  EXPECT_EQ(table->generation, 1);
  destroy_hash_table(table);
}

TEST(HashTable, MatchingEntryIsOverwrittenEvenWhenOthersAreShallower) {
  hash_table_t* table = create_hash_table(16);
  hash_new_search(table);
  // Entry 0 of bucket 4 holds the key, entries 1 and 2 shallower others.
  const uint64_t key = key_in_bucket(1, 4);
  const move_t move = 0x5555;
  table->entries[4] = {(key >> 32) ^ move, move, 1, 10, hash_bound_exact, 1, 0};
  table->entries[5] = {77, 0, 2, 1, hash_bound_exact, 1, 0};
  table->entries[6] = {78, 0, 3, 1, hash_bound_exact, 1, 0};
  ASSERT_EQ(probe(table, key).score, 1);
  store_hash(table, key, 2, 11, hash_bound_upper, 0);
  EXPECT_EQ(table->entries[4].score, 11);
  EXPECT_EQ(table->entries[4].depth, 2);
  EXPECT_EQ(table->entries[5].score, 2);
  EXPECT_EQ(table->entries[6].score, 3);
  probe_t p = probe(table, key);
  EXPECT_EQ(p.score, 11);
  EXPECT_EQ(p.bound, hash_bound_upper);
  EXPECT_EQ(p.move, 0u);
  destroy_hash_table(table);
}

// Fresh entries (generation 0) are replaceable, so a new bucket fills from
// its last entry.
TEST(HashTable, FreshBucketFillsFromTheEnd) {
  hash_table_t* table = create_hash_table(16);
  hash_new_search(table);
  store_hash(table, key_in_bucket(1, 4), 5, 1, hash_bound_exact, 0);
  EXPECT_EQ(table->entries[6].score, 1);
  store_hash(table, key_in_bucket(2, 4), 5, 2, hash_bound_exact, 0);
  EXPECT_EQ(table->entries[5].score, 2);
  EXPECT_EQ(probe(table, key_in_bucket(1, 4)).score, 1);
  destroy_hash_table(table);
}

TEST(HashTable, ReplacementPrefersShallowThenOldEntries) {
  struct {
    int depth[3];
    uint8_t generation[3];
    int victim;
  } const cases[] = {
      {{5, 5, 5}, {3, 3, 3}, 0},  // Equally deep, all current: entry 0.
      {{5, 6, 7}, {3, 3, 3}, 0},  // Deeper entries 1 and 2 are kept.
      {{5, 4, 6}, {3, 3, 3}, 1},  // Shallower entry 1.
      {{5, 4, 3}, {3, 3, 3}, 2},  // Shallowest last.
      {{5, 9, 9}, {3, 2, 3}, 1},  // Older generation, though deeper.
      {{5, 9, 9}, {3, 3, 0}, 2},  // Generation 0 counts as replaceable.
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.victim);
    hash_table_t* table = create_hash_table(8);
    table->generation = 3;
    for (int i = 0; i < 3; i++) {
      hash_entry_t& entry = table->entries[2 + i];
      entry.check = uint64_t(100 + i);  // No key of the test matches.
      entry.depth = int16_t(c.depth[i]);
      entry.generation = c.generation[i];
    }
    store_hash(table, key_in_bucket(7, 2), 1, 42, hash_bound_exact, 99);
    for (int i = 0; i < 3; i++)
      EXPECT_EQ(table->entries[2 + i].score == 42, i == c.victim) << "entry " << i;
    destroy_hash_table(table);
  }
}

// The memory of a destroyed large table goes to the next table of its
// size, where everything the old one stored reads as never written: no
// hit, and deep current-looking entries are replaced like fresh ones.
TEST(HashTable, ANewLargeTableTakesTheLastOnesMemoryAsEmpty) {
  const uint64_t size = hash_reuse_minimum;
  hash_table_t* first = create_hash_table(size);
  ASSERT_NE(first, nullptr);
  hash_new_search(first);
  for (uint64_t k = 1; k <= 3; k++) store_hash(first, key_in_bucket(k, 20), 30, 1, 1, k);
  ASSERT_TRUE(probe(first, key_in_bucket(1, 20)).found);
  const hash_entry_t* memory = first->entries;
  destroy_hash_table(first);

  hash_table_t* second = create_hash_table(size);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->entries, memory);
  EXPECT_EQ(second->generation, 0);
  for (uint64_t k = 1; k <= 3; k++) EXPECT_FALSE(probe(second, key_in_bucket(k, 20)).found);
  hash_new_search(second);
  store_hash(second, key_in_bucket(9, 20), 1, 42, hash_bound_exact, 5);
  EXPECT_EQ(second->entries[22].score, 42);
  EXPECT_EQ(probe(second, key_in_bucket(9, 20)).move, 5u);
  destroy_hash_table(second);

  // A table of another size starts on fresh memory.
  hash_table_t* other = create_hash_table(size * 2);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(probe(other, key_in_bucket(9, 20)).found);
  destroy_hash_table(other);
}

// After 65536 reuses the epoch comes round again: the memory is cleared
// then, so that what the first table stored does not come back.
TEST(HashTable, ReusedMemoryIsClearedWhenTheEpochsStartOver) {
  hash_table_t* table = create_hash_table(hash_reuse_minimum);
  ASSERT_NE(table, nullptr);
  const uint64_t key = key_in_bucket(3, 1000);
  store_hash(table, key, 4, 5, hash_bound_exact, 6);
  const uint16_t epoch = table->epoch;
  for (int i = 0; i < 65536; i++) {
    destroy_hash_table(table);
    table = create_hash_table(hash_reuse_minimum);
    ASSERT_NE(table, nullptr);
  }
  EXPECT_EQ(table->epoch, epoch);
  EXPECT_FALSE(probe(table, key).found);
  destroy_hash_table(table);
}

TEST(HashTable, GenerationWrapsAfter256Searches) {
  hash_table_t* table = create_hash_table(4);
  for (int i = 0; i < 256; i++) hash_new_search(table);
  EXPECT_EQ(table->generation, 0);
  destroy_hash_table(table);
}

TEST(HashTable, SizeOneUsesTheSpareEntries) {
  hash_table_t* table = create_hash_table(1);
  ASSERT_NE(table, nullptr);
  hash_new_search(table);
  for (uint64_t k = 1; k <= 3; k++) store_hash(table, key_in_bucket(k, k * 77), int(k), int(k), 1, k);
  for (uint64_t k = 1; k <= 3; k++) EXPECT_EQ(probe(table, key_in_bucket(k, k * 77)).move, k);
  destroy_hash_table(table);
}

TEST(HashTable, NullTableDoesNothing) {
  EXPECT_EQ(create_hash_table(0), nullptr);
  store_hash(nullptr, 1, 1, 1, 1, 1);
  EXPECT_FALSE(probe(nullptr, 1).found);
  hash_new_search(nullptr);
  destroy_hash_table(nullptr);
  destroy_eval_cache(nullptr);
  store_eval_cache(nullptr, 1, 1);
  int16_t value = 5;
  EXPECT_FALSE(probe_eval_cache(nullptr, 1, value));
  EXPECT_EQ(value, 5);
}

TEST(EvalCache, TwoSlotsPerKey) {
  eval_cache_t* cache = create_eval_cache(64);
  ASSERT_NE(cache, nullptr);
  const uint64_t a = 0xaaaa000000010005ull, b = 0xbbbb000000020005ull, c = 0xcccc000000030005ull;
  int16_t value = 0;
  EXPECT_FALSE(probe_eval_cache(cache, a, value));
  store_eval_cache(cache, a, -7);
  store_eval_cache(cache, b, 300);
  ASSERT_TRUE(probe_eval_cache(cache, a, value));
  EXPECT_EQ(value, -7);
  ASSERT_TRUE(probe_eval_cache(cache, b, value));
  EXPECT_EQ(value, 300);
  // A third key pushes the oldest out.
  store_eval_cache(cache, c, 12);
  EXPECT_FALSE(probe_eval_cache(cache, a, value));
  EXPECT_TRUE(probe_eval_cache(cache, b, value));
  // Storing the key of slot 0 again overwrites it in place.
  store_eval_cache(cache, c, 13);
  ASSERT_TRUE(probe_eval_cache(cache, c, value));
  EXPECT_EQ(value, 13);
  EXPECT_TRUE(probe_eval_cache(cache, b, value));
  destroy_eval_cache(cache);
}

// A hash size below 16 gives an evaluation cache of 0 entries; it keeps one.
TEST(EvalCache, EmptySizeKeepsOneEntry) {
  for (uint64_t size : {0ull, 1ull}) {
    eval_cache_t* cache = create_eval_cache(size);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->size, 1u);
    for (uint64_t k = 0; k < 4; k++) store_eval_cache(cache, ~uint64_t(0) - (k << 20), int16_t(k));
    int16_t value = 0;
    EXPECT_TRUE(probe_eval_cache(cache, ~uint64_t(0) - (3 << 20), value));
    EXPECT_EQ(value, 3);
    destroy_eval_cache(cache);
  }
}

// Refuses anything above a megabyte.
void* small_calloc(size_t count, size_t size) {
  if (size && count > (size_t(1) << 20) / size) return nullptr;
  return std::calloc(count, size);
}
void* failing_calloc(size_t, size_t) { return nullptr; }

TEST(HashTable, MemoryShortageHalvesTheTable) {
  hash_allocator = small_calloc;
  testing::internal::CaptureStderr();
  hash_table_t* table = create_hash_table(uint64_t(1) << 30);
  eval_cache_t* cache = create_eval_cache(~uint64_t(0));
  const std::string errors = testing::internal::GetCapturedStderr();
  hash_allocator = std::calloc;

  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->size, uint64_t(1) << 15);  // 32768 + 3 entries of 24 bytes fit.
  store_hash(table, 0x1234567800000000ull | (table->size - 1), 3, 4, 1, 5);
  EXPECT_TRUE(probe(table, 0x1234567800000000ull | (table->size - 1)).found);
  ASSERT_NE(cache, nullptr);
  EXPECT_LE((cache->size + 2) * 8, uint64_t(1) << 20);
  store_eval_cache(cache, ~uint64_t(0), 9);
  EXPECT_NE(errors.find("transposition table"), std::string::npos);
  EXPECT_NE(errors.find("evaluation cache"), std::string::npos);
  destroy_hash_table(table);
  destroy_eval_cache(cache);
}

TEST(HashTable, NoMemoryAtAllGivesNoTable) {
  hash_allocator = failing_calloc;
  testing::internal::CaptureStderr();
  EXPECT_EQ(create_hash_table(1000), nullptr);
  EXPECT_EQ(create_eval_cache(1000), nullptr);
  const std::string errors = testing::internal::GetCapturedStderr();
  hash_allocator = std::calloc;
  EXPECT_NE(errors.find("Error"), std::string::npos);
}

}  // namespace
