/*
 * Turns a variant's loaded description into the tables the rest of the program reads.
 * finalise_variant drives the steps on one shared game object: piece names given as text become
 * type masks and hand types, the start position is set up briefly to learn which types castle, and
 * piece values left at zero are estimated from mobility. The order matters, because value
 * derivation reads the hand types and promotion targets, the sort reads the values, and zone
 * masking needs the zones already joined.
 */
#include "game/finalise.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "game/game_template.h"
#include "game/geometry.h"
#include "game/piece_analysis.h"
#include "movegen/attacks.h"
#include "movegen/movegen.h"

namespace {

// The perpetual-check result that stands for "as the repetition result".
constexpr int16_t perpetual_as_repeat = 16501;

// A type may lack a symbol for one side; reading null as "" keeps the string functions legal.
inline const char* text_or_empty(const char* text) { return text ? text : ""; }

// True when the text is the white or the black symbol of type u.
template <bitboard_width B>
bool names_type(const piece_table_t<B>& pieces, int u, const char* text) {
  return std::strcmp(text_or_empty(pieces.symbols[u][0]), text) == 0 ||
         std::strcmp(text_or_empty(pieces.symbols[u][1]), text) == 0;
}

// The first type the text names, or -1.
template <bitboard_width B>
int first_named_type(const piece_table_t<B>& pieces, const char* text) {
  for (int u = 0; u < pieces.count; u++)
    if (names_type(pieces, u, text)) return u;
  return -1;
}

// Resolves one choice text of type t: returns the types it names and makes
// t the hand type of promoted forms ("+", "X~", or any choice of a type
// whose own symbol begins with "+").
template <bitboard_width B>
uint32_t resolve_choices(piece_table_t<B>& pieces, int t, const char* text) {
  uint32_t mask = 0;
  const char* white = text_or_empty(pieces.symbols[t][0]);
  // Walks the text one token at a time. "+" is a token of its own and does not join the next
  // character: for a type "P", the text "+N" names "+P" and then "N".
  for (const char* c = text; *c;) {
    char token[3] = {};
    int length = 1;
    if (*c == '+') {
      // "+" names the promoted form of t, or, for a promoted type, the
      // unpromoted form.
      if (white[0] == '+') {
        token[0] = white[1];
      } else {
        token[0] = '+';
        token[1] = white[0];
      }
    } else {
      token[0] = *c;
      if (c[1] == '~') {
        token[1] = '~';
        length = 2;
      }
    }
    const bool promoted_form = token[0] == '+' || token[1] == '~' || white[0] == '+';
    for (int u = 0; u < pieces.count; u++) {
      if (!names_type(pieces, u, token)) continue;
      mask |= 1u << u;
      // Types are resolved in index order, so when several name the same promoted form, the last
      // one becomes its hand type.
      if (promoted_form) pieces.hand_type[u] = int8_t(t);
    }
    c += length;
  }
  return mask;
}

// True when the first length characters of text are the white or the black
// symbol of type u.
template <bitboard_width B>
bool names_type(const piece_table_t<B>& pieces, int u, const char* text, size_t length) {
  for (const char* symbol : pieces.symbols[u]) {
    const char* s = text_or_empty(symbol);
    // The length is compared first, so that "N" does not match the start of a longer symbol. The
    // item has no terminator of its own, hence memcmp.
    if (std::strlen(s) == length && std::memcmp(s, text, length) == 0) return true;
  }
  return false;
}

// The types named by a comma-separated list; empty items name nothing.
template <bitboard_width B>
uint32_t resolve_type_list(const piece_table_t<B>& pieces, const char* text) {
  uint32_t mask = 0;
  for (const char* start = text;;) {
    const char* end = std::strchr(start, ',');
    const size_t length = end ? size_t(end - start) : std::strlen(start);
    // Without this test an empty item would match every type that lacks a symbol for one side.
    if (length > 0)
      for (int u = 0; u < pieces.count; u++)
        if (names_type(pieces, u, start, length)) mask |= 1u << u;
    if (!end) break;
    start = end + 1;
  }
  return mask;
}

// Number of piece types a hand can hold, from the hand types and from the
// holdings of the start position.
template <bitboard_width B>
int count_holdings_types(const game_template_t<B>* game) {
  const piece_table_t<B>& pieces = game->piece_table;
  uint32_t marked = 0;
  int size = 0;
  // First the plain case: types that are their own hand type. Royal types are not counted.
  for (int t = 0; t < pieces.count; t++)
    if (!pieces.is_royal(t) && pieces.hand_type[t] == t) {
      size++;
      marked |= 1u << t;
    }
  for (int t = 0; t < pieces.count; t++) {
    const int h = pieces.hand_type[t];
    // What remains are pairs whose hand types point at each other. Marking both members makes the
    // pair count once.
    if (pieces.is_royal(t) || pieces.hand_type[h] != t || ((marked >> t) & 1)) continue;
    size++;
    marked |= 1u << t | 1u << h;
  }
  const char* bracket = game->start_fen ? std::strchr(game->start_fen, '[') : nullptr;
  if (bracket) {
    const char* c = bracket + 1;
    // Counts the leading run of capitals and then the run of small letters, so "[PPNpn]" gives 3
    // and 2. Repeated letters count each time, and any other character ends the run. The larger
    // run can only raise the size.
    int upper = 0, lower = 0;
    while (std::isupper(static_cast<unsigned char>(*c))) upper++, c++;
    while (std::islower(static_cast<unsigned char>(*c))) lower++, c++;
    size = std::max({size, upper, lower});
  }
  return size;
}

// Every zone the generator reads square by square loses the squares cut
// out of the board; block and entry zones stay as given.
template <bitboard_width B>
void mask_zones(piece_table_t<B>& pieces) {
  const B all = board_geometry_t<B>::board_all;
  for (int s = 0; s < 2; s++)
    for (int t = 0; t < pieces.count; t++) {
      // resolve_piece_name_lists joined this zone from rule zones that were not yet masked, so the
      // union and the rules below are both cut.
      pieces.promotion_zone[s][t] &= all;
      pieces.optional_zone[s][t] &= all;
      pieces.special_zone[s][t] &= all;
      pieces.prison_zone[s][t] &= all;
      pieces.drop_zone[s][t] &= all;
      for (int r = 0; r < max_promotion_rules; r++) pieces.promotion_rules[t][r].zone[s] &= all;
    }
}

// The display grid of the position and the square-to-grid maps.
template <bitboard_width B>
void set_display_grid(game_template_t<B>* game) {
  board_t<B>& board = game->board;
  // A negative virtual size means none was given, and the real board size applies.
  board.display_files = game->virtual_files >= 0 ? game->virtual_files : game->files;
  board.display_ranks = game->virtual_ranks >= 0 ? game->virtual_ranks : game->ranks;
  std::fill(std::begin(board.square_to_display), std::end(board.square_to_display), -1);
  // When several indexes name one square, the highest wins.
  for (int d = 0; d < 256; d++) {
    const int s = game->fen_to_square[d];
    if (s < 0 || s > 127) continue;
    game->square_to_fen[s] = d;
    board.square_to_display[s] = d;
  }
}

// The rule bits that follow from the piece types.
template <bitboard_width B>
void derive_rule_flags(game_template_t<B>* game) {
  piece_table_t<B>& pieces = game->piece_table;
  rule_flags_t& rules = game->board.rule_flags;

  movement_t moves = 0;
  for (int t = 0; t < pieces.count; t++) moves |= pieces.move[t];
  // With no type having a plain move, only captures are left to play.
  if (pieces.count == 0 || moves == 0) rules |= rf_forced_capture;

  if (rules & rf_flag_rules) {
    bool flagged = false;
    for (int t = 0; t < pieces.count; t++) flagged |= (pieces.flags[t] & pf_capture_flag) != 0;
    // If no type is marked, the flag rules apply to all of them.
    if (!flagged)
      for (int t = 0; t < pieces.count; t++) pieces.flags[t] |= pf_capture_flag;
  }

  // An allowed_victims mask of all ones means no restriction, so resolve_piece_name_lists must
  // have filled the masks before this runs.
  for (int t = 0; t < pieces.count; t++)
    if ((pieces.flags[t] & pf_special_capture_flags) || pieces.allowed_victims[t] != ~0u)
      rules |= rf_special_capture_rule;
}

}  // namespace

// Hand types are settled in three passes: promotion choices propose them, a demotion text
// overrides the proposal, and mutual pairs are broken last. If "P" and "+P" each have the choice
// "+", they first name each other; "P", when it comes first and has no demotion text, then becomes
// its own hand type and "+P" keeps pointing at it.
template <bitboard_width B>
void resolve_piece_name_lists(game_template_t<B>* game) {
  piece_table_t<B>& pieces = game->piece_table;
  for (int t = 0; t < pieces.count; t++) {
    pieces.promotion_targets[t] = 0;
    for (promotion_rule_t<B>& rule : pieces.promotion_rules[t]) {
      rule.choice_mask = rule.choices ? resolve_choices(pieces, t, rule.choices) : 0;
      pieces.promotion_targets[t] |= rule.choice_mask;
    }
  }

  for (int s = 0; s < 2; s++)
    for (int t = 0; t < pieces.count; t++) {
      B zone = 0;
      for (const promotion_rule_t<B>& rule : pieces.promotion_rules[t]) zone |= rule.zone[s];
      pieces.promotion_zone[s][t] = zone;
    }

  for (int t = 0; t < pieces.count; t++) {
    if (!pieces.demotion[t]) continue;
    const int u = first_named_type(pieces, pieces.demotion[t]);
    // A demotion text that names no type leaves the hand type as it was.
    if (u >= 0) pieces.hand_type[t] = int8_t(u);
  }
  // Of two types that name each other, the first becomes its own hand type.
  for (int t = 0; t < pieces.count; t++)
    if (!pieces.demotion[t] && pieces.hand_type[pieces.hand_type[t]] == t)
      pieces.hand_type[t] = int8_t(t);

  for (int t = 0; t < pieces.count; t++)
    if (pieces.victims_text[t]) pieces.allowed_victims[t] = resolve_type_list(pieces, pieces.victims_text[t]);
}

template <bitboard_width B>
void setup_castling(game_template_t<B>* game) {
  piece_table_t<B>& pieces = game->piece_table;
  const movegen_t<B>& movegen = game->movegen;
  board_t<B>& board = game->board;
  // Reset before the early return, so a variant without a start position has no partner types.
  for (auto& partners : pieces.castle_partner) partners[0] = partners[1] = -1;
  if (!game->start_fen) return;

  // Passing true for no_castle keeps the reader from rebuilding the castling entries, which are
  // read just below and whose partner types are still unset.
  game->setup_from_fen(game->start_fen, true);
  for (int wing = 0; wing < 2; wing++)
    for (int side = 0; side < 2; side++) {
      const int king = movegen.castle_king_from[wing][side];
      if (king < 0) continue;
      // The flag belongs to the type, so one side's castling king marks it for both sides.
      if (is_set(board.side[side], king)) pieces.flags[board.piece[king]] |= pf_can_castle;
      // An entry without a partner square records no partner.
      const B partner = movegen.castle_unmoved[wing][side] & ~square_set<B>(king);
      if (partner) pieces.castle_partner[side][wing] = board.piece[bit_scan(partner)];
    }
  // The position served only to look up types; the board must be set up again before play.
  board.clear_board();
}

// Estimates a value from the targets a type has from the centre square, weighing those in block3
// and block5. Four targets in block3 and eight in block5, balanced north and south, some of them
// sideways and on both colours, sum to 4+8+8+16 = 36 and give 500.
template <bitboard_width B>
int mobility_value(game_template_t<B>* game, int type) {
  using G = board_geometry_t<B>;
  const int files = game->files, ranks = game->ranks;
  const int centre = game->square_index(ranks / 2, files / 2);
  const B moves = movement_attacks(game->movegen, game->piece_table.move[type], centre, B(0), 0);
  B block3, block5;
  centre_blocks<B>(centre, files, block3, block5);
  const B north = G::north_of_rank[ranks / 2], south = G::south_of_rank[ranks / 2];
  const B sideways = G::west_of_file[files / 2] | G::east_of_file[files / 2];

  const int near1 = popcount(moves & block3), near2 = popcount(moves & block5);
  const int north1 = popcount(moves & block3 & north), north2 = popcount(moves & block5 & north);
  const int south2 = popcount(moves & block5 & south), side2 = popcount(moves & block5 & sideways);

  // The centre itself is included, so a piece that changes colour on every move still counts as
  // reaching both colours. One bound to a single colour gets no a and b: the 36 above becomes 24,
  // which gives 333.
  const B reach = moves | square_set<B>(centre);
  int a = 0, b = 0;
  if ((reach & G::board_dark) && (reach & G::board_light)) a = near1, b = 2 * near1;
  int c = near2, d = 2 * near2;
  // Unequal reach north and south adds a bonus based on the northern targets. It is not mirrored
  // by side.
  if (north2 != south2) {
    const int e = (side2 + 2 * north2) / 3;
    a += north1;
    b += north1;
    c += e;
    d += e;
  }
  // No sideways targets in block5 cancels the near terms. A single step north, counted in both
  // blocks, keeps only c + d = 1 + 2 and gives 1500 / 36 = 41.
  if (side2 == 0) a = b = 0;
  // Equal near and far terms mean nothing was gained beyond block3, so the near term is dropped
  // unless every target lies north.
  if (a == c && c != north2) a = 0;
  if (b == d && d != north2) b = 0;
  return (a + b + c + d) * 500 / 36;
}

template <bitboard_width B>
void derive_piece_values(game_template_t<B>* game) {
  piece_table_t<B>& pieces = game->piece_table;
  bool derived = false;
  for (int t = 0; t < pieces.count; t++) {
    // Zero stands for "not given"; other values are kept at this stage.
    if (pieces.piece_value[t] != 0) continue;
    if (pieces.is_royal(t)) {
      pieces.piece_value[t] = 8000;
    } else {
      pieces.piece_value[t] = int16_t(mobility_value(game, t));
      derived = true;
    }
  }
  // If only royal values were missing, the given values stay exact. Once a single value is
  // derived, all the adjustments below apply to given values as well.
  if (!derived) return;

  // A promoting type gains a little of what it can become.
  for (int t = 0; t < pieces.count; t++) {
    const uint32_t targets = pieces.promotion_targets[t];
    if (!targets) continue;
    int best = 0;
    for (int u = 0; u < pieces.count; u++)
      if ((targets >> u) & 1) best = std::max<int>(best, pieces.piece_value[u]);
    // The fraction is cut off: a best target of 333 adds 19. Targets with a lower index have
    // already had their own bonus.
    pieces.piece_value[t] = int16_t(pieces.piece_value[t] + int(0.06 * best));
  }

  // A promoted type is worth more the more it gains over its unpromoted
  // twin with the same moves.
  for (int t = 0; t < pieces.count; t++) {
    const int h = pieces.hand_type[t];
    const int v = pieces.piece_value[h];
    if (h == t || v == 0) continue;
    int twin = -1;
    for (int c = 0; c < pieces.count && twin < 0; c++)
      if (pieces.hand_type[c] == c && pieces.move[c] == pieces.move[t] &&
          pieces.capture[c] == pieces.capture[t])
        twin = c;
    const int w = twin >= 0 ? pieces.piece_value[twin] : 0;
    // With a twin worth 500 and a hand type worth 100, the bonus is 100 * 400 / 500 = 80; without
    // a twin it is 100 / 20 = 5. A twin worth less than the hand type gives a negative bonus.
    pieces.piece_value[t] = int16_t(pieces.piece_value[t] + (w ? 100 * (w - v) / w : v / 20));
  }

  if (game->board.rule_flags & rf_capture_to_hand)
    for (int t = 0; t < pieces.count; t++) pieces.piece_value[t] = int16_t(pieces.piece_value[t] / 3);
}

template <bitboard_width B>
void sort_pieces_by_value(piece_table_t<B>& pieces) {
  int key[max_piece_types];
  for (int t = 0; t < pieces.count; t++) {
    const int value = pieces.piece_value[t];
    // The offset puts royal types last in the ascending order. The key is stored in 16 bits, so a
    // royal value must not exceed 16767; the default of 8000 gives 24000.
    key[t] = pieces.is_royal(t) ? value + 16000 : value;
    pieces.eval_value[t] = {int16_t(value), int16_t(value)};
    pieces.sort_value[t] = int16_t(key[t]);
    pieces.value_order[t] = t;
  }
  // A stable sort keeps types of equal key in index order.
  std::stable_sort(pieces.value_order, pieces.value_order + pieces.count,
                   [&key](int x, int y) { return key[x] < key[y]; });
}

template <bitboard_width B>
void finalise_variant(game_template_t<B>* game) {
  piece_table_t<B>& pieces = game->piece_table;
  mask_movegen_tables(game->movegen);
  // The movement tables must be complete before setup_castling, whose FEN reader tests for check,
  // and before mobility_value, which reads attacks from them.
  finalise_movegen(game->movegen);
  resolve_piece_name_lists(game);
  setup_castling(game);
  derive_piece_values(game);
  sort_pieces_by_value(pieces);
  set_display_grid(game);
  mask_zones(pieces);

  game->holdings_size = (game->board.rule_flags & rf_holdings) ? count_holdings_types(game) : 0;
  derive_rule_flags(game);

  analyse_piece_types(game);

  // Replaces the placeholder for each side separately, so later readers find a real result.
  for (int s = 0; s < 2; s++)
    if (game->rule_result[result_perpetual][s] == perpetual_as_repeat)
      game->rule_result[result_perpetual][s] = game->rule_result[result_repeat][s];
  // Halving a mask of low ones drops its top bit, for example 1023 becomes 511.
  if (game->board.rule_flags & rf_drops_or_gates) game->node_poll_mask /= 2;

  // Stays set only while no castling entry offers the king more than one destination.
  game->castle_oo_allowed = 1;
  for (int wing = 0; wing < 2; wing++)
    for (int side = 0; side < 2; side++)
      if (more_than_one(game->movegen.castle_king_to[wing][side])) game->castle_oo_allowed = 0;
}

// The template bodies live here, so both board widths are instantiated explicitly for callers
// elsewhere. A new public template needs a line in this list.
#define KORVAT_FINALISE_INSTANTIATE(B)                          \
  template void finalise_variant<B>(game_template_t<B>*);       \
  template void resolve_piece_name_lists<B>(game_template_t<B>*); \
  template void setup_castling<B>(game_template_t<B>*);         \
  template void derive_piece_values<B>(game_template_t<B>*);    \
  template int mobility_value<B>(game_template_t<B>*, int);     \
  template void sort_pieces_by_value<B>(piece_table_t<B>&);
KORVAT_FINALISE_INSTANTIATE(bb64_t)
KORVAT_FINALISE_INSTANTIATE(bb128_t)
#undef KORVAT_FINALISE_INSTANTIATE
