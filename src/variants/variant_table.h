#pragma once
// The variant vocabulary of the program: the table of built-in variants,
// the table of aliases, and the factory that turns a variant name into a
// new game object.

struct game_t;

// One built-in variant: the board size and holdings announced to the GUI,
// the protocol name (lower case, matched exactly) and its set-up.
struct variant_entry_t {
  int files;
  int ranks;
  int holdings;
  const char* name;
  game_t* (*create)(const char* name);
};

// Another name for a variant; canonical may itself be an alias or the
// xboard name of a user variant.
struct variant_alias_t {
  const char* canonical;
  const char* alias;
};

constexpr int variant_count = 31;
constexpr int variant_alias_count = 16;

// In this order the xboard feature lines list the built-in variants.
extern const variant_entry_t variant_table[variant_count];
extern const variant_alias_t variant_aliases[variant_alias_count];

// The variants that "normal" and "fairy" stand for; the front end writes
// them ("chess" at start-up).
constexpr int variant_name_size = 512;
extern char normal_variant[variant_name_size];
extern char fairy_variant[variant_name_size];

// A new game of the named variant (user variants first, then the built-in
// table, then up to two alias replacements, then "test"), or null. Callers
// pass depth 0. The caller owns the game.
game_t* create_variant_game(const char* name, int depth = 0);

// The built-in table's name that the name or its alias chain reaches, or
// null. Neither user variants nor "test" are known here. Callers pass 0.
const char* lookup_variant(const char* name, int level = 0);
