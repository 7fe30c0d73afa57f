/*
 * Fills the global key tables from one seeded random sequence; until init_hash_keys runs they are
 * all zero, so positions hashed earlier would collide.
 */
#include "game/hash_keys.h"

#include "game/random.h"

uint64_t piece_key[32][2][128];
uint64_t square_key[128];
uint64_t castle_key[2][8];
uint64_t side_key;
uint64_t hold_key[32][2][128];

// The draw order is fixed: changing it changes every key after the change.
void init_hash_keys() {
  seed_random(hash_key_seed);
  for (auto& type : piece_key)
    for (auto& side : type)
      for (uint64_t& key : side) key = random64();
  for (uint64_t& key : square_key) key = random64();
  for (auto& side : castle_key)
    for (uint64_t& key : side) key = random64();
  side_key = random64();
  for (auto& type : hold_key)
    for (auto& side : type) {
      // Count 0 takes no draw, so each type and side uses 127 values, not 128.
      side[0] = 0;
      for (int count = 1; count < 128; count++) side[count] = random64();
    }
}
