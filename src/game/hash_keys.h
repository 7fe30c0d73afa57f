#pragma once
// Zobrist keys, drawn once at start-up from the process-wide generator with
// a fixed seed, so that keys are the same in every run. Both bitboard widths
// use the same tables (128 square entries each).

#include <cstdint>

// By piece type, side and square.
extern uint64_t piece_key[32][2][128];
// Drawn but not used; drawing them keeps the later keys in place.
extern uint64_t square_key[128];
// By side and castling wing (only wings 0 and 1 are used).
extern uint64_t castle_key[2][8];
// Toggled whenever the side to move changes.
extern uint64_t side_key;
// By piece type, side and number of pieces in hand; count 0 has key 0.
extern uint64_t hold_key[32][2][128];

constexpr uint32_t hash_key_seed = 337825365;

// Seeds the generator with hash_key_seed and draws every key.
void init_hash_keys();
