/*
 * Turns the text of one "Rule:" line into settings of a game: result values per condition, limits
 * and flag bits. apply_rule_line tests the start of the line for each condition word, takes counts
 * through read_decimal and stores outcomes through set_outcome, then searches the whole line for
 * flag words. The steps are independent, so one line can set a condition and flags together.
 * read_decimal also serves the variant reader.
 */
#include "variants/variant_rules.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "game/game.h"

// Each word is looked for anywhere in the line, so one line may carry several, in any order.
const rule_word_t rule_words[rule_word_count] = {
    {"taboo", rf_taboo},
    {"keep capture", rf_keep_capture},
    {"return capture", rf_return_capture},
    {"forced capture", rf_forced_capture},
    {"duplecheck", rf_duplecheck},
    {"allow pickup", rf_allow_pickup},
    {"allow drop", rf_allow_drop},
    {"force drop", rf_force_drop},
    {"gate drop", rf_gate_drop},
    {"promote here", rf_promote_here},
    {"promote drop", rf_promote_drop},
    {"special init", rf_special_init},
    {"bare rule", rf_bare_rule},
    {"chase rule", rf_chase_rule},
    {"shak rule", rf_shak_rule},
    {"check any king", rf_check_any_king},
    {"en-passant check", rf_ep_check},
    {"quiet promotion", rf_quiet_promotion},
    {"promote by move", rf_promote_by_move},
};

namespace {

constexpr int win = 16000;
constexpr int illegal = 16500;
// The perpetual entry that finalisation replaces by the repeat value.
constexpr int perpetual_as_repeat = 16501;

// The value each outcome word stores for a condition, in the order the
// words are searched: "loss", "win", "draw", "illegal".
struct outcome_values_t {
  int loss, win, draw, illegal;
};
constexpr outcome_values_t lost_by_mover = {win, -win, 0, illegal};        // checkmate, stalemate, flags
constexpr outcome_values_t repeat_values = {-win, win, 0, -illegal};       // repeat, perpetual
constexpr outcome_values_t check_values = {win, -win, 0, -illegal};        // check count
constexpr outcome_values_t material_values = {-win, win, 0, illegal};      // loneking, nopieces

// Finds the outcome word of the line; false when it has none.
bool outcome_of(const char* text, const outcome_values_t& values, int& value) {
  // The order decides when a line holds several of these words: "loss" beats "win". Without a
  // match, value stays untouched.
  if (std::strstr(text, "loss")) value = values.loss;
  else if (std::strstr(text, "win")) value = values.win;
  else if (std::strstr(text, "draw")) value = values.draw;
  else if (std::strstr(text, "illegal")) value = values.illegal;
  else return false;
  return true;
}

bool begins_with(const char* text, const char* word) {
  return std::strncmp(text, word, std::strlen(word)) == 0;
}

// Both sides get the same value. A line without an outcome word leaves the row as it was; the
// values here, up to 16500 either way, fit 16 bits.
void set_outcome(game_t* game, int row, const char* text, const outcome_values_t& values) {
  int value;
  if (!outcome_of(text, values, value)) return;
  game->rule_result[row][0] = game->rule_result[row][1] = int16_t(value);
}

// The most half-moves the 8-bit move counter can hold.
constexpr int max_move_count_limit = 127;

}  // namespace

// Skips white space and takes one optional sign. On failure neither value nor *end is written, so
// callers keep what they had.
bool read_decimal(const char* text, int& value, const char** end) {
  const char* p = text;
  while (*p && std::isspace(static_cast<unsigned char>(*p))) p++;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  if (*p < '0' || *p > '9') return false;
  long long n = 0;
  // Digits past the bound are still consumed, so *end lands after the whole number, but n stops
  // growing: 12345678901 stops at 1234567890 and is then cut to 1000000000.
  for (; *p >= '0' && *p <= '9'; p++)
    if (n < 1000000000) n = n * 10 + (*p - '0');
  if (n > 1000000000) n = 1000000000;
  value = int(negative ? -n : n);
  if (end) *end = p;
  return true;
}

void apply_rule_line(game_t* game, const char* text) {
  const char* t = text;
  while (*t && std::isspace(static_cast<unsigned char>(*t))) t++;
  int n;

  if (begins_with(t, "checkmate")) set_outcome(game, result_checkmate, t, lost_by_mover);
  if (begins_with(t, "stalemate")) set_outcome(game, result_stalemate, t, lost_by_mover);
  // "repeat 3 draw" stores a limit of 2; a count of 0 or 1 stores INT_MAX. The limit changes even
  // without an outcome word.
  if (begins_with(t, "repeat") && read_decimal(t + 6, n) && n >= 0) {
    set_outcome(game, result_repeat, t, repeat_values);
    game->repetition_limit = n >= 2 ? n - 1 : INT_MAX;
  }
  // "checkmate" and "check any king" also pass the prefix test; the number required right after
  // "check" keeps them out.
  if (begins_with(t, "check") && read_decimal(t + 5, n) && n > 0) {
    set_outcome(game, result_check, t, check_values);
    game->check_limit = n;
  }
  if (begins_with(t, "perpetual")) {
    int value;
    // An outcome word takes precedence; "repeat" counts only when none is present.
    if (outcome_of(t, repeat_values, value))
      game->rule_result[result_perpetual][0] = game->rule_result[result_perpetual][1] = int16_t(value);
    else if (std::strstr(t, "repeat"))
      game->rule_result[result_perpetual][0] = game->rule_result[result_perpetual][1] =
          int16_t(perpetual_as_repeat);
  }
  if (begins_with(t, "loneking")) set_outcome(game, result_loneking, t, material_values);
  if (begins_with(t, "nopieces")) set_outcome(game, result_nopieces, t, material_values);
  if (begins_with(t, "captureanyflag")) {
    game->set_rule_flags(rf_capture_any_flag);
    set_outcome(game, result_flag, t, lost_by_mover);
  }
  if (begins_with(t, "captureallflags")) {
    game->set_rule_flags(rf_capture_all_flags);
    set_outcome(game, result_flag, t, lost_by_mover);
  }
  // A negative count has no meaning for the 8-bit counter: such a line
  // changes nothing.
  if (begins_with(t, "movecountdraw"))
    if (const char* equals = std::strchr(t, '=')) {
      // An unreadable number after "=" counts as 50, stored as 101. 63 gives 127, and larger
      // counts are held there because 2 * 64 + 1 would overflow int8_t.
      if (!read_decimal(equals + 1, n)) n = 50;
      if (n >= 0) game->move_count_limit = int8_t(n > 63 ? max_move_count_limit : 2 * n + 1);
    }

  for (const rule_word_t& word : rule_words)
    if (std::strstr(t, word.word)) game->set_rule_flags(word.bit);
}
