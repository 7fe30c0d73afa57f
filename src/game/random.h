#pragma once
// The process-wide pseudo-random generator: the 32-bit Mersenne twister
// MT19937 as published in 1998, with that version's seeding. Every user
// shares one state; the hash keys are drawn from it first, at start-up.

#include <cstdint>

// Seeds the generator: word 0 := seed, word i := 69069 * word i-1.
void seed_random(uint32_t seed);
// The next 32-bit output. A generator that was never seeded seeds itself
// with 4357 first.
uint32_t random32();
// Two outputs: the first is the high half.
uint64_t random64();
// An output scaled by 2^-32, a value in [0, 1).
float random_float();

// The largest float below 1.
constexpr float below_one = 0x1.fffffep-1f;

// A 32-bit value scaled by 2^-32. The top 128 values would round to 1.0
// as floats; they give the largest float below 1, so that a random index
// (int)(random_float() * n) always stays below n.
constexpr float unit_float(uint32_t value) {
  const float scaled = float(value) * (1.0f / 4294967296.0f);
  return scaled < 1.0f ? scaled : below_one;
}

// The seedings of the later revision of the generator, which keeps the same
// recurrence and tempering; they serve to check the generator against its
// published outputs.
void init_genrand(uint32_t seed);
void init_by_array(const uint32_t* key, int length);
