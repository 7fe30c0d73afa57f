#pragma once
// How a variant's games end and which special rules it plays by, as a
// "Rule:" line of a variant-description file states them. A line holds at
// most one keyword at its start (the condition or limit it sets), an
// outcome word anywhere ("loss", "win", "draw" or "illegal") and any number
// of rule words anywhere, each of which switches on one bit of the rule
// flags. Later lines overwrite values and add bits; no line clears a bit.

#include "game/flags.h"

struct game_t;

// The "Rule:" words that may stand anywhere in a line, with their bits.
struct rule_word_t {
  const char* word;
  rule_flags_t bit;
};
constexpr int rule_word_count = 19;
extern const rule_word_t rule_words[rule_word_count];

// Applies the text after "Rule:" to the game: outcome scores, the check,
// repetition and move-count limits, and the rule flags.
void apply_rule_line(game_t* game, const char* text);

// Reads a decimal number after optional white space and sign, as "%d"
// would; values beyond a billion are cut there. False when there is none;
// else *end (when given) is set past the digits.
bool read_decimal(const char* text, int& value, const char** end = nullptr);
