/*
 * Turns the words of a variant description into rule and piece bits. Each table pairs words with
 * bits, and both public lookups run the same linear scan over their own table, matching whole
 * words with case.
 */
#include "game/flags.h"

#include <cstring>

// The null row ends the scan, so new words go above it. The bits rf_palace and
// rf_special_capture_rule have no row, so no word yields them.
const flag_word_t rule_flag_words[] = {
    {"forced capture", rf_forced_capture},
    {"keep capture", rf_keep_capture},
    {"return capture", rf_return_capture},
    {"taboo", rf_taboo},
    {"check any king", rf_check_any_king},
    {"duplecheck", rf_duplecheck},
    {"allow drop", rf_allow_drop},
    {"force drop", rf_force_drop},
    {"gate drop", rf_gate_drop},
    {"allow pickup", rf_allow_pickup},
    {"promote here", rf_promote_here},
    {"promote drop", rf_promote_drop},
    {"special init", rf_special_init},
    {"shak rule", rf_shak_rule},
    {"bare rule", rf_bare_rule},
    {"chase rule", rf_chase_rule},
    {"quiet promotion", rf_quiet_promotion},
    {"captureanyflag", rf_capture_any_flag},
    {"captureallflags", rf_capture_all_flags},
    {"en-passant check", rf_ep_check},
    {"promote by move", rf_promote_by_move},
    {nullptr, 0},
};

const flag_word_t piece_flag_words[] = {
    {"royal", pf_royal},
    {"castle", 0},
    {"set_ep", pf_set_ep},
    {"take_ep", pf_take_ep},
    {"drop_no_check", pf_drop_no_check},
    {"drop_no_mate", pf_drop_no_mate},
    {"drop_one_file", pf_drop_one_file},
    {"drop_dead", pf_drop_dead},
    {"no_mate", pf_no_mate},
    {"shak", pf_shak},
    {"capture_flag", pf_capture_flag},
    {"assimilate", pf_assimilate},
    {"no_retaliate", pf_no_retaliate},
    {"endangered", pf_endangered},
    {"iron", pf_iron},
    {nullptr, 0},
};

// An unknown word, a null word and the piece word "castle" all give 0, so the result alone cannot
// tell them apart; "taboo" gives 0x10, "Taboo" 0.
static uint32_t flag_of_word(const flag_word_t* table, const char* word) {
  if (!word) return 0;
  for (; table->word; table++)
    if (std::strcmp(table->word, word) == 0) return table->bit;
  return 0;
}

uint32_t rule_flag_of_word(const char* word) { return flag_of_word(rule_flag_words, word); }
uint32_t piece_flag_of_word(const char* word) { return flag_of_word(piece_flag_words, word); }
