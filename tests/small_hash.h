#pragma once
// Games created while one of these lives get a small transposition table,
// which keeps tests that build many games quick.

#include <cstdint>

#include "game/game.h"

struct small_hash_t {
  uint64_t saved = default_hash_size;
  small_hash_t() { default_hash_size = 1024; }
  ~small_hash_t() { default_hash_size = saved; }
  small_hash_t(const small_hash_t&) = delete;
  small_hash_t& operator=(const small_hash_t&) = delete;
};
