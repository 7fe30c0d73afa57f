/*
 * Fills and edits a variant's table of piece types. Appending a type resets its slot to neutral
 * defaults and stores the given words, zones and texts; a described piece takes the same path
 * first and overrides the defaults afterwards, so that order matters. The table owns its texts as
 * heap copies. The three letter arrays lie outside the table and are shared by both board widths,
 * so the table filled last determines them.
 */
#include "game/piece_table.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "game/geometry.h"

char piece_letters[max_piece_types + 1];
char piece_letters2[max_piece_types + 1];
char drop_letters[max_piece_types + 1];

namespace {

// A heap copy of a text; null counts as the empty text.
char* copy_text(const char* text) { return strdup(text ? text : ""); }

// Nulling the caller's pointer makes a second release of the same slot a harmless free of null.
void release(char*& text) {
  std::free(text);
  text = nullptr;
}

}  // namespace

template <bitboard_width B>
void piece_table_t<B>::zero() {
  // Owned text pointers are overwritten too, so a table that holds texts needs release_texts()
  // first or they leak.
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

template <bitboard_width B>
void piece_table_t<B>::release_texts() {
  // Goes through all 32 slots rather than up to count, as a slot past count may still hold texts.
  // The black symbol points into the white symbol's block and is only nulled; freeing it would be
  // invalid.
  for (int t = 0; t < max_piece_types; t++) {
    release(names[t]);
    release(symbols[t][0]);
    symbols[t][1] = nullptr;
    release(notation[t]);
    release(demotion[t]);
    release(victims_text[t]);
    for (promotion_rule_t<B>& rule : promotion_rules[t]) release(rule.choices);
  }
}

template <bitboard_width B>
void piece_table_t<B>::clear_piece_tables() {
  // Only the zones of a rule are cleared: its choices text and choice_mask stay, as do the type's
  // words, limits and names.
  for (int t = 0; t < max_piece_types; t++)
    for (promotion_rule_t<B>& rule : promotion_rules[t]) rule.zone[0] = rule.zone[1] = 0;
  std::memset(promotion_zone, 0, sizeof(promotion_zone));
  std::memset(optional_zone, 0, sizeof(optional_zone));
  std::memset(special_zone, 0, sizeof(special_zone));
  std::memset(prison_zone, 0, sizeof(prison_zone));
  std::memset(block_zone, 0, sizeof(block_zone));
  std::memset(drop_zone, 0, sizeof(drop_zone));
  std::memset(entry_zone, 0, sizeof(entry_zone));
  std::memset(passer_mask, 0, sizeof(passer_mask));
  std::memset(pawn_attack_span, 0, sizeof(pawn_attack_span));
  std::memset(pawn_span, 0, sizeof(pawn_span));
  std::memset(eval_value, 0, sizeof(eval_value));
  std::memset(mobility_score, 0, sizeof(mobility_score));
  std::memset(pair_value, 0, sizeof(pair_value));
  std::memset(piece_square, 0, sizeof(piece_square));
}

template <bitboard_width B>
int piece_table_t<B>::add_piece_type(movement_t move_word, movement_t capture_word,
                                     piece_flags_t piece_flags, const B zones[2],
                                     const char* choices, const char* name, const char* symbols_text,
                                     const char* notation_text, int value) {
  const int t = count;
  if (t < 0 || t >= max_piece_types) return -1;

  // A slot may hold texts of an earlier use.
  release(names[t]);
  release(symbols[t][0]);
  release(notation[t]);
  release(demotion[t]);
  release(victims_text[t]);
  for (promotion_rule_t<B>& rule : promotion_rules[t]) {
    release(rule.choices);
    rule = {};
  }

  move[t] = move_word;
  capture[t] = capture_word;
  flags[t] = piece_flags;

  using geometry = board_geometry_t<B>;
  // Neutral start: prison and drop zones cover the whole board, so they restrict nothing, while
  // block and special zones are empty. The zones argument goes only into rule 0 below, not into
  // promotion_zone.
  for (int side = 0; side < 2; side++) {
    special_zone[side][t] = geometry::board_empty;
    promotion_zone[side][t] = 0;
    optional_zone[side][t] = 0;
    entry_zone[side][t] = geometry::board_all;
    prison_zone[side][t] = geometry::board_all;
    block_zone[side][t] = geometry::board_empty;
    drop_zone[side][t] = geometry::board_all;
  }

  promotion_rule_t<B>& rule = promotion_rules[t][0];
  rule.zone[0] = zones ? zones[0] : 0;
  rule.zone[1] = zones ? zones[1] : 0;
  rule.choices = copy_text(choices);
  rule.choice_mask = 0;

  names[t] = copy_text(name);
  notation[t] = copy_text(notation_text);

  promotion_targets[t] = 0;
  piece_value[t] = int16_t(value);
  allowed_victims[t] = ~uint32_t(0);
  has_optional_zone[t] = 0;
  file_limit[t] = 1;
  // A royal type starts with a limit of one per side; the other default, 128, still fits in
  // uint8_t.
  const int limit = (piece_flags & pf_royal) ? 1 : no_piece_limit;
  max_count[t][0] = max_count[t][1] = uint8_t(limit);
  hand_type[t] = int8_t(t);

  // One text holds both symbols, cut at the first comma.
  char* both = copy_text(symbols_text);
  // For "P,p" the comma becomes a terminator, so symbols[t][0] reads "P" and symbols[t][1] points
  // two characters on, at "p". Without a comma the black symbol points at the final terminator and
  // is empty, not null.
  symbols[t][0] = both;
  symbols[t][1] = both ? both + std::strlen(both) : nullptr;
  if (both)
    if (char* comma = std::strchr(both, ',')) {
      *comma = '\0';
      symbols[t][1] = comma + 1;
    }

  count = t + 1;
  // The bit is cleared before it is set, since an earlier use of the slot may have left it on. One
  // type can enter several masks.
  const uint32_t bit = uint32_t(1) << t;
  slide_capture_types &= ~bit;
  hop_capture_types &= ~bit;
  walk_capture_types &= ~bit;
  if (capture_word & slide_bits) slide_capture_types |= bit;
  if (capture_word & hop_bits) hop_capture_types |= bit;
  if (capture_word & (rider_bits | double_leaper_bit | masked_leaper_bit))
    walk_capture_types |= bit;

  const char* letters = notation[t] ? notation[t] : "";
  piece_letters[t] = letters[0];
  piece_letters2[t] = letters[0] ? letters[1] : '\0';
  // toupper needs an unsigned char value; a negative char would be undefined behaviour.
  drop_letters[t] = char(std::toupper(static_cast<unsigned char>(both ? both[0] : '\0')));
  piece_letters[t + 1] = piece_letters2[t + 1] = drop_letters[t + 1] = '\0';
  return t;
}

template <bitboard_width B>
int piece_table_t<B>::find_by_symbol(const char* symbol) const {
  if (!symbol) return -1;
  for (int t = 0; t < count; t++)
    for (int side = 0; side < 2; side++)
      if (symbols[t][side] && std::strcmp(symbols[t][side], symbol) == 0) return t;
  return -1;
}

template <bitboard_width B>
int piece_table_t<B>::set_special_move_by_symbol(const char* symbol, const B zones[2],
                                                 movement_t word) {
  const int t = find_by_symbol(symbol);
  if (t < 0) return 0;
  special_zone[0][t] = zones[0];
  special_zone[1][t] = zones[1];
  special[t] = word;
  return 1;
}

template <bitboard_width B>
int piece_table_t<B>::set_special_move(const char* symbol, B zone, movement_t word) {
  const B zones[2] = {zone, zone};
  return set_special_move_by_symbol(symbol, zones, word);
}

template <bitboard_width B>
int piece_table_t<B>::set_initial_move_by_symbol(const char* symbol, movement_t word) {
  const int t = find_by_symbol(symbol);
  if (t < 0) return 0;
  initial[t] = word;
  return 1;
}

template <bitboard_width B>
void piece_table_t<B>::set_piece_limit(const char* symbol, int side, int limit) {
  if (!symbol || side < 0 || side > 1) return;
  for (int t = 0; t < count; t++) {
    const bool white = symbols[t][0] && std::strcmp(symbols[t][0], symbol) == 0;
    const bool black = symbols[t][1] && std::strcmp(symbols[t][1], symbol) == 0;
    // The side argument alone selects the limit to change, whichever symbol matched: "p" with side
    // 0 limits white's pieces of that type.
    if (white || black) max_count[t][side] = uint8_t(limit);
  }
}

template <bitboard_width B>
void piece_table_t<B>::set_royal_limit(int side, int limit) {
  if (side < 0 || side > 1) return;
  for (int t = 0; t < count; t++)
    if (is_royal(t)) max_count[t][side] = uint8_t(limit);
}

template <bitboard_width B>
int piece_table_t<B>::add_described_piece(const piece_description_t<B>& d) {
  // Must come first, because it resets the slot that the later steps write to. has_capture tells a
  // missing Capture, which falls back to the Move word, from one given as zero.
  const int t = add_piece_type(d.move, d.has_capture ? d.capture : d.move, d.flags,
                               d.promotion_zone[0], d.promotion_choices[0], d.name, d.symbols,
                               d.notation, d.value);
  if (t < 0) return -1;

  // The white symbol names the type for the by-symbol operations; symbols[t][0]
  // is exactly that part of the description's text.
  const char* white_symbol = symbols[t][0];
  if (d.special) set_special_move_by_symbol(white_symbol, d.special_zone, d.special);
  if (d.initial) set_initial_move_by_symbol(white_symbol, d.initial);

  for (int side = 0; side < 2; side++)
    if (d.max_count[side] > 0) max_count[t][side] = uint8_t(d.max_count[side]);

  for (int side = 0; side < 2; side++) {
    if (d.has_prison) prison_zone[side][t] = d.prison_zone[side];
    if (d.has_block) block_zone[side][t] = d.block_zone[side];
    if (d.has_drop_zone) drop_zone[side][t] = d.drop_zone[side];
  }

  // Rule 0 was stored by add_piece_type, so the loop starts at 1; with a count of 3 it fills rules
  // 1 and 2.
  const int rules = d.promotion_count < max_promotion_rules ? d.promotion_count : max_promotion_rules;
  for (int i = 1; i < rules; i++) {
    promotion_rule_t<B>& rule = promotion_rules[t][i];
    rule.zone[0] = d.promotion_zone[i][0];
    rule.zone[1] = d.promotion_zone[i][1];
    release(rule.choices);
    rule.choices = copy_text(d.promotion_choices[i]);
  }

  if (d.has_optional) {
    for (int side = 0; side < 2; side++) {
      optional_zone[side][t] = d.optional_zone[side];
      // Squares where promotion is optional are promotion squares as well, hence the union.
      promotion_zone[side][t] |= d.optional_zone[side];
    }
    has_optional_zone[t] = 1;
  }

  if (d.has_entry)
    for (int side = 0; side < 2; side++) entry_zone[side][t] = d.entry_zone[side];

  // No release is needed, as add_piece_type has just emptied both pointers. Copies let the reader
  // free its record.
  if (d.demotion) demotion[t] = copy_text(d.demotion);
  if (d.allowed_victims) victims_text[t] = copy_text(d.allowed_victims);
  return t;
}

template struct piece_table_t<bb64_t>;
template struct piece_table_t<bb128_t>;
