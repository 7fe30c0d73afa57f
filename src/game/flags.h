#pragma once
// The two switch words of a variant. rule_flags_t holds the rules of the
// whole game (one bit per "Rule:" word plus bits set only by built-in set-ups
// or derived at finalisation); piece_flags_t holds the properties of one
// piece type (one bit per "Flags:" word plus bits the set-up analysis
// derives). Readers test bits with the masks below.

#include <cstdint>

using rule_flags_t = uint32_t;
using piece_flags_t = uint32_t;

// Rule bits. The bit 0x2 has no meaning.
constexpr rule_flags_t rf_forced_capture = 0x1;          // "forced capture"
constexpr rule_flags_t rf_keep_capture = 0x4;            // "keep capture"
constexpr rule_flags_t rf_return_capture = 0x8;          // "return capture"
constexpr rule_flags_t rf_taboo = 0x10;                  // "taboo"
constexpr rule_flags_t rf_palace = 0x20;                 // xiangqi set-up only
constexpr rule_flags_t rf_check_any_king = 0x40;         // "check any king"
constexpr rule_flags_t rf_duplecheck = 0x80;             // "duplecheck"
constexpr rule_flags_t rf_allow_drop = 0x100;            // "allow drop"
constexpr rule_flags_t rf_force_drop = 0x200;            // "force drop"
constexpr rule_flags_t rf_gate_drop = 0x400;             // "gate drop"
constexpr rule_flags_t rf_allow_pickup = 0x800;          // "allow pickup"
constexpr rule_flags_t rf_promote_here = 0x1000;         // "promote here"
constexpr rule_flags_t rf_promote_drop = 0x2000;         // "promote drop"
constexpr rule_flags_t rf_special_init = 0x4000;         // "special init"
constexpr rule_flags_t rf_special_capture_rule = 0x8000; // derived at finalisation
constexpr rule_flags_t rf_shak_rule = 0x10000;           // "shak rule"
constexpr rule_flags_t rf_bare_rule = 0x20000;           // "bare rule"
constexpr rule_flags_t rf_chase_rule = 0x40000;          // "chase rule"
constexpr rule_flags_t rf_quiet_promotion = 0x80000;     // "quiet promotion"
constexpr rule_flags_t rf_capture_any_flag = 0x100000;   // "captureanyflag"
constexpr rule_flags_t rf_capture_all_flags = 0x200000;  // "captureallflags"
constexpr rule_flags_t rf_ep_check = 0x400000;           // "en-passant check"
constexpr rule_flags_t rf_promote_by_move = 0x800000;    // "promote by move"

// Rule masks tested as a whole.
constexpr rule_flags_t rf_capture_to_hand = rf_keep_capture | rf_return_capture;  // 0xc
constexpr rule_flags_t rf_drops = rf_allow_drop | rf_force_drop;                  // 0x300
constexpr rule_flags_t rf_drops_or_gates = rf_drops | rf_gate_drop;               // 0x700
constexpr rule_flags_t rf_holdings =
    rf_capture_to_hand | rf_drops_or_gates | rf_allow_pickup;                     // 0xf0c
constexpr rule_flags_t rf_flag_rules = rf_capture_any_flag | rf_capture_all_flags; // 0x300000

// Piece bits.
constexpr piece_flags_t pf_royal = 0x1;                 // "royal"
constexpr piece_flags_t pf_can_castle = 0x2;            // derived; the word "castle" sets nothing
constexpr piece_flags_t pf_set_ep = 0x4;                // "set_ep"
constexpr piece_flags_t pf_take_ep = 0x8;               // "take_ep"
constexpr piece_flags_t pf_drop_no_check = 0x10;        // "drop_no_check"
constexpr piece_flags_t pf_drop_no_mate = 0x20;         // "drop_no_mate"
constexpr piece_flags_t pf_drop_one_file = 0x40;        // "drop_one_file"
constexpr piece_flags_t pf_drop_dead = 0x80;            // "drop_dead"
constexpr piece_flags_t pf_cannot_mate_alone = 0x100;   // derived
constexpr piece_flags_t pf_colour_bound = 0x200;        // derived
constexpr piece_flags_t pf_pair_bonus = 0x400;          // derived
constexpr piece_flags_t pf_no_return = 0x800;           // derived
constexpr piece_flags_t pf_no_mate = 0x1000;            // "no_mate"
constexpr piece_flags_t pf_shak = 0x2000;               // "shak"
constexpr piece_flags_t pf_capture_flag = 0x4000;       // "capture_flag"
constexpr piece_flags_t pf_assimilate = 0x8000;         // "assimilate"
constexpr piece_flags_t pf_no_retaliate = 0x10000;      // "no_retaliate"
constexpr piece_flags_t pf_endangered = 0x20000;        // "endangered"
constexpr piece_flags_t pf_iron = 0x40000;              // "iron"
constexpr piece_flags_t pf_promote_when_last = 0x80000; // sittuyin pawn only

// Other names the same bits go by.
constexpr piece_flags_t pf_pawn_class = pf_no_return;
constexpr piece_flags_t pf_last_promotes_anywhere = pf_promote_when_last;

// A word of a variant-description file and the bit it sets.
struct flag_word_t {
  const char* word;
  uint32_t bit;
};

// The "Rule:" words, ending with a null word. "captureanyflag" and
// "captureallflags" are outcome words of "Rule:" lines and are listed too.
extern const flag_word_t rule_flag_words[];
// The "Flags:" words, ending with a null word. "castle" is listed with bit 0.
extern const flag_word_t piece_flag_words[];

// The bit of a word of either table, 0 when the word is not there.
uint32_t rule_flag_of_word(const char* word);
uint32_t piece_flag_of_word(const char* word);
