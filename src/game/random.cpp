/*
 * Produces pseudo-random numbers with the Mersenne Twister. A seeding function fills the shared
 * state and marks it used up, so the next draw regenerates the whole block; each draw then tempers
 * one word. Every caller shares the one sequence.
 */
#include "game/random.h"

namespace {

constexpr int state_size = 624;
constexpr int middle_distance = 397;
constexpr uint32_t twist_matrix = 0x9908b0df;
constexpr uint32_t upper_mask = 0x80000000;
constexpr uint32_t lower_mask = 0x7fffffff;

uint32_t state[state_size];
// state_size + 1 means that the generator was never seeded.
int state_index = state_size + 1;

void regenerate() {
  auto twist = [](uint32_t upper, uint32_t lower, uint32_t far) {
    uint32_t y = (upper & upper_mask) | (lower & lower_mask);
    return far ^ (y >> 1) ^ ((y & 1) ? twist_matrix : 0);
  };
  int k = 0;
  // Split in two so that the far index needs no modulus: it is k + 397 up to k = 226, then k -
  // 227, which reads words already renewed in this pass. Ascending order is therefore required.
  for (; k < state_size - middle_distance; k++)
    state[k] = twist(state[k], state[k + 1], state[k + middle_distance]);
  for (; k < state_size - 1; k++)
    state[k] = twist(state[k], state[k + 1], state[k + middle_distance - state_size]);
  state[state_size - 1] = twist(state[state_size - 1], state[0], state[middle_distance - 1]);
  state_index = 0;
}

}  // namespace

void seed_random(uint32_t seed) {
  state[0] = seed;
  for (int i = 1; i < state_size; i++) state[i] = 69069 * state[i - 1];
  state_index = state_size;
}

void init_genrand(uint32_t seed) {
  state[0] = seed;
  for (int i = 1; i < state_size; i++)
    state[i] = 1812433253 * (state[i - 1] ^ (state[i - 1] >> 30)) + uint32_t(i);
  state_index = state_size;
}

void init_by_array(const uint32_t* key, int length) {
  init_genrand(19650218);
  int i = 1, j = 0;
  // length must be at least 1, as key[0] is read in any case. Running for the larger of both sizes
  // uses every key word.
  for (int k = state_size > length ? state_size : length; k; k--) {
    state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1664525)) + key[j] + uint32_t(j);
    i++;
    j++;
    if (i >= state_size) {
      state[0] = state[state_size - 1];
      i = 1;
    }
    if (j >= length) j = 0;
  }
  for (int k = state_size - 1; k; k--) {
    state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1566083941)) - uint32_t(i);
    i++;
    if (i >= state_size) {
      state[0] = state[state_size - 1];
      i = 1;
    }
  }
  // A set top bit keeps the state from being all zero, which would yield only zeros.
  state[0] = 0x80000000;
  state_index = state_size;
}

uint32_t random32() {
  if (state_index == state_size + 1) seed_random(4357);
  if (state_index >= state_size) regenerate();
  uint32_t y = state[state_index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680;
  y ^= (y << 15) & 0xefc60000;
  y ^= y >> 18;
  return y;
}

uint64_t random64() {
  // Separate statements fix the order of the two draws.
  uint64_t high = random32();
  return high << 32 | random32();
}

float random_float() { return unit_float(random32()); }
