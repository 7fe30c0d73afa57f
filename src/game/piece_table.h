#pragma once
// The table of a game's piece types: at most 32 types, each with its
// movement words, flags, zones, promotion rules, limits, names and symbols,
// and the tables that the set-up analysis derives for the evaluation.
//
// A piece type is referred to everywhere by its index 0-31; a piece of type
// t and side s is coded t | s << 5. The variant definitions fill the table
// type by type in index order; finalisation and the piece analysis complete
// it; afterwards it is read only.

#include <cstdint>

#include "game/bitboard.h"
#include "game/flags.h"
#include "movegen/movement.h"

constexpr int max_piece_types = 32;
constexpr int max_promotion_rules = 16;

// Most pieces of a type a side may have when nothing limits it.
constexpr int no_piece_limit = 128;

// A middle-game and an end-game score.
struct score_pair_t {
  int16_t mg;
  int16_t eg;
};

// One promotion rule of a piece type.
template <bitboard_width B>
struct promotion_rule_t {
  B zone[2];             // Squares where the rule applies, per side.
  char* choices;         // Choice text as written in the variant ("Q~R~B~N~", "+").
  uint32_t choice_mask;  // Types the text resolves to; 0 ends the type's list.
};

// One "Piece:" block as the variant-description reader collects it. The
// reader zeroes the record, fills it, hands it to add_described_piece and
// then frees it with the texts it owns.
template <bitboard_width B>
struct piece_description_t {
  B special_zone[2];
  B promotion_zone[max_promotion_rules][2];
  B optional_zone[2];
  B prison_zone[2];
  B block_zone[2];
  B drop_zone[2];
  B entry_zone[2];
  char* name;
  char* notation;
  char* symbols;  // White symbol, a comma, black symbol.
  char* promotion_choices[max_promotion_rules];
  char* demotion;
  char* allowed_victims;
  movement_t move;
  movement_t capture;
  movement_t special;
  movement_t initial;
  piece_flags_t flags;
  int value;
  int max_count[2];  // 0 when not given.
  uint8_t has_capture;
  uint8_t has_prison;
  uint8_t has_block;
  uint8_t has_optional;
  uint8_t has_drop_zone;
  uint8_t has_entry;
  int promotion_count;
};

// Per-type letters of the most recently set-up variant, one character per
// type index, NUL after the last type: first and second notation character
// and the upper-cased first character of the white symbol.
extern char piece_letters[max_piece_types + 1];
extern char piece_letters2[max_piece_types + 1];
extern char drop_letters[max_piece_types + 1];

template <bitboard_width B>
struct piece_table_t {
  static constexpr int S = bitboard_bits<B>;

  promotion_rule_t<B> promotion_rules[max_piece_types][max_promotion_rules];
  B promotion_zone[2][max_piece_types];  // Union of the rule zones.
  B optional_zone[2][max_piece_types];   // Promotion may be declined here.
  B special_zone[2][max_piece_types];    // The Special movement applies here.
  B prison_zone[2][max_piece_types];     // The only squares the piece may stand on.
  B block_zone[2][max_piece_types];      // Squares the piece treats as occupied.
  B drop_zone[2][max_piece_types];       // Squares where the piece may be dropped.
  B entry_zone[2][max_piece_types];      // Entry-promotion squares.
  int count;
  int8_t pawn_type[2];
  int8_t castle_partner[2][2];  // [side][wing]
  movement_t move[max_piece_types];
  movement_t capture[max_piece_types];
  movement_t special[max_piece_types];
  movement_t initial[max_piece_types];
  uint32_t promotion_targets[max_piece_types];
  uint32_t allowed_victims[max_piece_types];
  piece_flags_t flags[max_piece_types];
  int8_t hand_type[max_piece_types];
  uint8_t max_count[max_piece_types][2];
  uint8_t file_limit[max_piece_types];
  // Non-zero when the two types together can force mate against a bare
  // royal piece ([a][a]: two pieces of type a).
  uint8_t mate_pair[max_piece_types][max_piece_types];
  // Type indexes by ascending sort_value, so royal types come last.
  int value_order[max_piece_types];
  int16_t piece_value[max_piece_types];  // Centipawns; 0 is derived at finalisation.
  int16_t sort_value[max_piece_types];   // piece_value, plus 16000 for royal types.
  // Per side and square of a pawn: the squares of enemy pawns that can stop
  // or catch it (passed-pawn mask); the Capture targets of own pawns from
  // every square from which they can advance onto it (pawn support); the
  // squares it passes on its way forward (pawn path).
  B passer_mask[2][S];
  B pawn_attack_span[2][S];
  B pawn_span[2][S];
  // Class masks, one bit per type. pawn_class_types: the pawn type of each
  // side, not royal. defensive_types: kept in their own half by their
  // prison. minor_types: cannot mate alone, or defensive. major_types and
  // super_types: can mate alone, with a centre_reach up to 19 or above it.
  // shak_types: the types whose checks count (the shak types under the shak
  // rule, else all). decline_types: may decline promotion in the search.
  uint32_t royal_types;
  uint32_t defensive_types;
  uint32_t pawn_class_types;
  uint32_t minor_types;
  uint32_t major_types;
  uint32_t super_types;
  uint32_t shak_types;
  uint32_t decline_types;
  // The types whose Capture words slide, hop, or ride or leap in two legs
  // or masked, kept by add_piece_type for the attack tests.
  uint32_t slide_capture_types;
  uint32_t hop_capture_types;
  uint32_t walk_capture_types;
  // Evaluation tables: value, score by number of reachable squares, pair
  // bonus, and piece-square table from white's view.
  score_pair_t eval_value[max_piece_types];
  score_pair_t mobility_score[max_piece_types][S];
  score_pair_t pair_value[max_piece_types];
  score_pair_t piece_square[max_piece_types][S];
  // Squares reached near the centre of an empty board: the attack weight
  // of the type.
  int centre_reach[max_piece_types];
  // Game-phase weight (0 for royal, pawn and defensive types), and the
  // phase of the start position on the board and in hand (at least 80,
  // the full middle game).
  int phase_weight[max_piece_types];
  int phase_total;
  // Reachable squares on an empty board: average, most and fewest.
  int mobility_average[max_piece_types];
  int mobility_max[max_piece_types];
  int mobility_min[max_piece_types];
  // Moves from one square to another on an empty board, 0 when unreachable.
  int8_t piece_distance[max_piece_types][S][S];
  int8_t square_mobility[max_piece_types][S];
  char* names[max_piece_types];
  char* symbols[max_piece_types][2];  // Both point into one owned text.
  char* notation[max_piece_types];
  char* demotion[max_piece_types];
  char* victims_text[max_piece_types];
  uint8_t has_optional_zone[max_piece_types];

  // Starts all zero (no types) and releases every owned text at the end.
  piece_table_t() { zero(); }
  ~piece_table_t() { release_texts(); }
  piece_table_t(const piece_table_t&) = delete;
  piece_table_t& operator=(const piece_table_t&) = delete;

  // Zeroes the whole table without releasing anything.
  void zero();
  // Frees every owned text and zeroes the pointers.
  void release_texts();
  // Clears the promotion-rule zones, the zone tables and the derived tables.
  void clear_piece_tables();

  // Appends a type; returns its index, or -1 (nothing changes) when 32 types
  // exist. Null texts count as empty. symbols is "white,black"; without a
  // comma the black symbol is empty.
  int add_piece_type(movement_t move_word, movement_t capture_word, piece_flags_t piece_flags,
                     const B zones[2], const char* choices, const char* name, const char* symbols,
                     const char* notation_text, int value);
  // Commits one piece of the variant-description reader; returns its index
  // or -1 when the table is full (the piece is not added).
  int add_described_piece(const piece_description_t<B>& description);

  // The first type whose white or black symbol equals the text, or -1.
  int find_by_symbol(const char* symbol) const;

  int set_special_move_by_symbol(const char* symbol, const B zones[2], movement_t word);
  int set_special_move(const char* symbol, B zone, movement_t word);
  int set_initial_move_by_symbol(const char* symbol, movement_t word);

  // Limits the count of every type with that white or black symbol.
  void set_piece_limit(const char* symbol, int side, int limit);
  // Limits the count of every royal type.
  void set_royal_limit(int side, int limit);

  bool is_royal(int type) const { return (flags[type] & pf_royal) != 0; }
};

extern template struct piece_table_t<bb64_t>;
extern template struct piece_table_t<bb128_t>;
