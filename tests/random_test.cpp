#include "game/random.h"

#include <gtest/gtest.h>

#include "game/hash_keys.h"

// Published outputs of MT19937: the later revision's seeding with 5489 and
// with the key array {0x123, 0x234, 0x345, 0x456}, and the 1998 seeding
// with 4357 (the 1998 version's default seed).
TEST(Random, MatchesReferenceOutputs) {
  init_genrand(5489);
  EXPECT_EQ(random32(), 3499211612u);

  const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
  init_by_array(key, 4);
  const uint32_t expected[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
  for (uint32_t value : expected) EXPECT_EQ(random32(), value);

  seed_random(4357);
  const uint32_t expected_1998[] = {3510405877u, 4290933890u, 2191955339u, 564929546u, 152112058u};
  for (uint32_t value : expected_1998) EXPECT_EQ(random32(), value);
}

TEST(Random, WideDrawsAndFloats) {
  seed_random(12345);
  uint64_t high = random32();
  uint64_t low = random32();
  seed_random(12345);
  EXPECT_EQ(random64(), high << 32 | low);

  seed_random(99);
  for (int i = 0; i < 1000; i++) {
    float value = random_float();
    EXPECT_GE(value, 0.0f);
    EXPECT_LT(value, 1.0f);
  }
}

// The top outputs round to 1.0 as floats; they must stay below 1, so that a
// scaled index never reaches its bound.
TEST(Random, FloatsStayBelowOne) {
  EXPECT_EQ(unit_float(0), 0.0f);
  EXPECT_EQ(unit_float(0x80000000u), 0.5f);
  EXPECT_EQ(unit_float(0xffffff7fu), float(0xffffff7fu) / 4294967296.0f);
  for (uint32_t value : {0xffffff80u, 0xffffffffu}) {
    EXPECT_LT(unit_float(value), 1.0f) << value;
    EXPECT_EQ(int(unit_float(value) * 20), 19) << value;
  }
}

TEST(HashKeys, DrawOrderAndRepeatability) {
  init_hash_keys();
  seed_random(hash_key_seed);
  uint64_t first = random64();
  EXPECT_EQ(piece_key[0][0][0], first);

  // The keys come in a fixed order: piece keys, square keys, castling keys,
  // the side key, then the hold keys without a draw for count 0.
  seed_random(hash_key_seed);
  for (int i = 0; i < 32 * 2 * 128; i++) random64();
  EXPECT_EQ(square_key[0], random64());
  for (int i = 1; i < 128; i++) random64();
  EXPECT_EQ(castle_key[0][0], random64());
  for (int i = 1; i < 16; i++) random64();
  EXPECT_EQ(side_key, random64());
  EXPECT_EQ(hold_key[0][0][1], random64());

  for (int type = 0; type < 32; type++)
    for (int side = 0; side < 2; side++) EXPECT_EQ(hold_key[type][side][0], 0u);

  uint64_t last = hold_key[31][1][127];
  uint64_t side = side_key;
  init_hash_keys();
  EXPECT_EQ(piece_key[0][0][0], first);
  EXPECT_EQ(side_key, side);
  EXPECT_EQ(hold_key[31][1][127], last);
  EXPECT_NE(piece_key[0][0][0], piece_key[0][0][1]);
}
