#pragma once
// The pseudo-legal move generator: every move one side may make under the
// rules of the variant, without asking whether it leaves its own royal
// piece attacked. Only pieces on from_mask move, and only moves that end on
// to_mask are produced (the stay move, castling without free squares,
// pickups and promotions in place aside).
//
// One template, five compile-time switches, 32 builds per width:
//   with_drops       drops of held pieces, before everything else
//   capture_to_hand  every capture sends its victim to a hand
//   with_pickup      own pieces taken into the hand as a move
//   promote_here     promotion in place of pieces already in their zone
//   special_captures allowed-victim masks and assimilating captures
// A build without a switch holds none of its code. The dispatch (dispatch.h)
// picks the build from the position's rule word; callers never call a build
// directly.
//
// Order: drops (types in table order, squares in scan order, each promoting
// drop right after its plain drop), pickups, then per piece type in table
// order: promotions in place, stepper moves of the Move, Special and
// Initial words, stepper captures, castling, and per origin square in scan
// order the two-leg moves and captures, the stay move, quiet moves,
// captures, quiet promotions and capture promotions. On the 128-bit width
// every scan visits squares 64-127 before 0-63.

#include <cstdint>

#include "game/bitboard.h"
#include "game/board.h"
#include "game/flags.h"
#include "game/geometry.h"
#include "game/move.h"
#include "game/movelist.h"
#include "game/piece_table.h"
#include "movegen/attacks.h"
#include "movegen/double_leaper.h"
#include "movegen/movegen.h"
#include "movegen/movement.h"
#include "movegen/promotions.h"
#include "movegen/steppers.h"

namespace generator_detail {

// The parts of a movement word that the per-square pass handles: slides,
// hops, riders and leapers.
constexpr movement_t per_square_kinds = slide_bits | hop_bits | rider_bits | leaper_bit;
// What is left of a word once its two-leg leaper has been handled.
constexpr movement_t line_kinds = slide_bits | hop_bits | rider_bits;

constexpr bool is_unmasked_double_leaper(movement_t word) {
  return (word & (double_leaper_bit | masked_leaper_bit)) == double_leaper_bit;
}

// The leaper, slider, hopper and rider targets of a word from one square.
// The leaper part keeps the square itself when the word reaches it.
template <bitboard_width B>
inline B word_targets(const movegen_t<B>& movegen, movement_t word, int side, int square,
                      B occupancy) {
  B targets = 0;
  if (word & leaper_bit) targets |= leaper_attacks(movegen, word, side, square, occupancy);
  if (word & slide_bits) targets |= slider_attacks(movegen, word, side, square, occupancy);
  if (word & hop_bits) targets |= hopper_attacks(movegen, word, side, square, occupancy);
  if (word & rider_bits) targets |= rider_attacks(movegen, word, side, square, occupancy);
  return targets;
}

// Everything about one side and one call that the per-type code reads.
template <bitboard_width B>
struct context_t {
  const movegen_t<B>& movegen;
  movelist_t& list;
  const board_t<B>& board;
  const piece_table_t<B>& pieces;
  B to_mask;
  int side;
  uint32_t promotion_mask;
  uint32_t decline_mask;
  rule_flags_t rules;
  B own, enemy, all;
  int receiver;  // The hand that receives captured pieces.
};

// Drops of every held type of hand_mask. Returns true when the side held
// such a type (whether or not a square was left for it).
template <bitboard_width B>
inline bool generate_drops(const context_t<B>& c, uint32_t hand_mask) {
  using G = board_geometry_t<B>;
  const board_t<B>& board = c.board;
  const piece_table_t<B>& pieces = c.pieces;
  bool held = false;
  for (int t = 0; t < pieces.count; t++) {
    if (!board.holdings[t][c.side] || !(hand_mask >> t & 1)) continue;
    held = true;
    B targets = c.to_mask & pieces.drop_zone[c.side][t] & ~c.all;
    if (pieces.flags[t] & pf_drop_one_file) {
      const B mine = c.own & board.type[t];
      const int limit = pieces.file_limit[t];
      for (int f = 0; f < G::board_files; f++) {
        const int n = popcount(mine & G::file_mask[f]);
        if (n > 0 && (limit <= 1 || n >= limit)) targets &= ~G::file_mask[f];
      }
    }
    const int code = piece_code(t, c.side);
    const uint32_t promoted =
        (c.rules & rf_promote_drop) ? c.promotion_mask & pieces.promotion_targets[t] : 0;
    while (targets) {
      const int square = pop_square(targets);
      movelist_push(c.list, encode_drop_move(code, square) | move_irreversible);
      for (uint32_t choices = promoted; choices; choices &= choices - 1) {
        const int p = std::countr_zero(choices);
        if (!below_max_count(board, pieces, p, c.side)) continue;
        const int promoted_code = piece_code(p, c.side);
        move_t move = move_add_drop(move_with_mover(promoted_code), promoted_code, square);
        movelist_push(c.list, move_add_hold(move, code, false) | move_irreversible);
      }
    }
  }
  return held;
}

// Pickups of the side's non-royal pieces of hand_mask types on from_mask.
template <bitboard_width B>
inline void generate_pickups(const context_t<B>& c, B from_mask, uint32_t hand_mask) {
  for (int t = 0; t < c.pieces.count; t++) {
    if (c.pieces.flags[t] & pf_royal) continue;
    B squares = from_mask & c.own & c.board.type[t];
    if (!squares || !(hand_mask >> t & 1)) continue;
    const int code = piece_code(t, c.side);
    while (squares)
      movelist_push(c.list, encode_pickup_move(code, pop_square(squares), code) | move_irreversible);
  }
}

// Promotions in place of the movers of type t standing in a zone of one of
// its rules: rule by rule, square by square, type by type. Without
// `merge_rules` every rule offers all its choices that are promotion
// targets of the type; with it a type listed by an earlier rule whose zone
// holds the square is not offered again.
template <bitboard_width B, bool merge_rules>
inline void generate_promotions_in_place(const context_t<B>& c, int t, B movers) {
  using G = board_geometry_t<B>;
  const piece_table_t<B>& pieces = c.pieces;
  const promotion_rule_t<B>* rules = pieces.promotion_rules[t];
  const bool anywhere = promotes_anywhere(c.board, pieces, t, c.side);
  const int mover = piece_code(t, c.side);
  for (int r = 0; r < max_promotion_rules && rules[r].choice_mask; r++) {
    for (B squares = movers & (anywhere ? G::board_all : rules[r].zone[c.side]); squares;) {
      const int s = pop_square(squares);
      uint32_t choices = rules[r].choice_mask & c.promotion_mask;
      if constexpr (merge_rules) {
        for (int q = 0; q < r; q++)
          if (anywhere || is_set(rules[q].zone[c.side], s)) choices &= ~rules[q].choice_mask;
      } else {
        choices &= pieces.promotion_targets[t];
      }
      for (; choices; choices &= choices - 1) {
        const int p = std::countr_zero(choices);
        if (below_max_count(c.board, pieces, p, c.side))
          movelist_push(c.list,
                        encode_promotion_move(mover, s, s, piece_code(p, c.side)) | move_irreversible);
      }
    }
  }
}

// Castling of a castling type's movers, wing 0 then wing 1.
template <bitboard_width B>
inline void generate_castling(const context_t<B>& c, int t, B movers, B occupancy) {
  using G = board_geometry_t<B>;
  const board_t<B>& board = c.board;
  const movegen_t<B>& movegen = c.movegen;
  if (!(movers & board.unmoved)) return;
  if ((c.pieces.flags[t] & pf_royal) && (board.status & status_in_check)) return;
  const int mover = piece_code(t, c.side);
  for (int wing = 0; wing < 2; wing++) {
    const B unmoved = movegen.castle_unmoved[wing][c.side];
    const B free = movegen.castle_empty[wing][c.side];
    const B safe = movegen.castle_safe[wing][c.side];
    if (!(unmoved & movers) || (unmoved & ~board.unmoved)) continue;
    if (free && ((free & occupancy) || !(free & c.to_mask))) continue;
    if (safe) {
      const B sources = squares_table_union(safe, movegen.reach_any);
      if (attacks_by_side(movegen, board, safe, sources, G::board_all, c.side ^ 1) & safe) continue;
    }
    B king_to = movegen.castle_king_to[wing][c.side];
    B partner_to = movegen.castle_partner_to[wing][c.side];
    const B partners = unmoved & ~movers;
    if (!king_to || !partner_to || !partners) continue;
    // The partner must be the piece the castling was set up with: a pawn
    // (which stays unmoved until it moves) standing on a rook's corner
    // does not castle.
    const int partner_type = c.pieces.castle_partner[c.side][wing];
    if (partner_type >= 0 && (partners & ~(board.side[c.side] & board.type[partner_type]))) continue;
    const int from = bit_scan(movers & unmoved);
    const int partner_from = bit_scan(partners);
    while (king_to && partner_to)
      movelist_push(c.list, encode_castle_move(mover, from, pop_square(king_to), partner_from,
                                               pop_square(partner_to)));
  }
}

// The quiet targets of a royal mover on s under "en-passant check": when a
// target is attacked, the targets whose path from s crosses an attacked
// square drop out.
template <bitboard_width B>
inline B filter_en_passant_check(const context_t<B>& c, int s, B targets) {
  using G = board_geometry_t<B>;
  if (!targets) return targets;
  const B sources = squares_table_union(targets, c.movegen.reach_any);
  const B attacked = attacks_by_side(c.movegen, c.board, B(0), sources, G::board_all, c.side ^ 1);
  if (!(targets & attacked)) return targets;
  B kept = 0;
  for (B rest = targets; rest;) {
    const int x = pop_square(rest);
    if (!(G::between[s][x] & attacked)) kept |= square_set<B>(x);
  }
  return kept;
}

// The targets of the promotion choices' own movements from s ("promote by
// move"): quiet targets into *quiet, capture targets into *captures.
template <bitboard_width B>
inline void promotion_by_move_targets(const context_t<B>& c, int t, int s, B occupancy,
                                      bool anywhere, B* quiet, B* captures) {
  const piece_table_t<B>& pieces = c.pieces;
  const promotion_rule_t<B>* rules = pieces.promotion_rules[t];
  B by_move = 0, by_capture = 0;
  uint32_t seen = 0;
  for (int r = 0; r < max_promotion_rules && rules[r].choice_mask; r++) {
    if (!anywhere && !is_set(rules[r].zone[c.side], s)) continue;
    uint32_t choices = rules[r].choice_mask & c.promotion_mask & ~seen;
    seen |= rules[r].choice_mask;
    for (; choices; choices &= choices - 1) {
      const int p = std::countr_zero(choices);
      const movement_t move_word = pieces.move[p] & ~stepper_bits;
      const movement_t capture_word = pieces.capture[p] & ~stepper_bits;
      const B reached = word_targets(c.movegen, move_word, c.side, s, occupancy);
      by_move |= reached;
      by_capture |= pieces.capture[p] == pieces.move[p]
                        ? reached
                        : word_targets(c.movegen, capture_word, c.side, s, occupancy);
    }
  }
  *quiet = by_move;
  *captures = by_capture;
}

// The moves of one piece type. `drop_game` marks the builds with both drops
// and captures to hand, whose promotions in place do not merge the choices
// of several rules, and whose capture promotions onto assimilating victims
// follow the rules' choice lists.
template <bitboard_width B, bool capture_to_hand, bool promote_here, bool special_captures,
          bool drop_game>
inline void generate_type_moves(const context_t<B>& c, int t, B movers) {
  const board_t<B>& board = c.board;
  const piece_table_t<B>& pieces = c.pieces;
  const movegen_t<B>& movegen = c.movegen;
  const int side = c.side;
  const int mover = piece_code(t, side);
  const piece_flags_t flags = pieces.flags[t];
  const movement_t move_word = pieces.move[t];
  const movement_t capture_word = pieces.capture[t];
  const movement_t special_word = pieces.special[t];
  const movement_t initial_word = pieces.initial[t];
  const B occupancy = c.all | pieces.block_zone[side][t];
  const bool royal = flags & pf_royal;

  B special_set = pieces.special_zone[side][t];
  if (c.rules & rf_special_init) special_set &= board.unmoved;
  if (royal && (board.status & status_in_check)) special_set = 0;
  const B initial_set = initial_word ? board.unmoved : B(0);
  const B ep_squares = (flags & pf_take_ep) ? board.ep : B(0);
  const B zone = pieces.promotion_zone[side][t];
  const B optional_zone = pieces.optional_zone[side][t];
  const promotion_rule_t<B>* rules = pieces.promotion_rules[t];

  if constexpr (promote_here) generate_promotions_in_place<B, !drop_game>(c, t, movers);

  // The stepper routines are called only for words with a stepper part
  // and movers to walk: most types have none, and a call passes many sets.
  auto steps = [](movement_t word, B walkers) { return stepper_index(word) && walkers; };
  // Quiet steps end on empty squares of the target mask: with none (the
  // captures of the quiescence search) they have nothing to list.
  const B quiet_room = c.to_mask & ~occupancy;
  if (const B walkers = quiet_room ? movers & ~special_set & ~initial_set : B(0);
      steps(move_word, walkers))
    generate_stepper_moves(movegen, c.list, board, mover, move_word, flags, pieces, walkers,
                           c.to_mask, occupancy, rules, zone, optional_zone, side,
                           c.promotion_mask);
  if (const B walkers = quiet_room ? movers & special_set : B(0); steps(special_word, walkers))
    generate_stepper_special_moves(movegen, c.list, board, mover, special_word, flags, pieces,
                                   walkers, c.to_mask, occupancy, rules, zone, optional_zone, side,
                                   c.promotion_mask);
  if (const B walkers = quiet_room ? movers & initial_set : B(0); steps(initial_word, walkers))
    generate_stepper_special_moves(movegen, c.list, board, mover, initial_word, flags, pieces,
                                   walkers, c.to_mask, occupancy, rules, zone, optional_zone, side,
                                   c.promotion_mask);
  if (steps(capture_word, movers)) {
    if constexpr (capture_to_hand)
      generate_stepper_captures_to_hand(movegen, c.list, board, mover, capture_word, flags,
                                        pieces, movers, c.to_mask, occupancy, c.enemy, ep_squares,
                                        rules, zone, optional_zone, side, c.promotion_mask);
    else
      generate_stepper_captures(movegen, c.list, board, mover, capture_word, flags, pieces, movers,
                                c.to_mask, occupancy, c.enemy, ep_squares, rules, zone,
                                optional_zone, side, c.promotion_mask);
  }

  if (flags & pf_can_castle) generate_castling(c, t, movers, occupancy);

  const movement_t words = move_word | capture_word | special_word | initial_word;
  if (!(words & per_square_kinds) && !(c.rules & rf_promote_by_move)) return;

  // The per-square pass.
  const B prison = pieces.prison_zone[side][t];
  const B capture_room = c.to_mask & c.enemy;
  const B mandatory_zone = zone & ~optional_zone;
  const B promotion_squares = pieces.entry_zone[side][t] & (zone | optional_zone);
  const bool has_zones = (zone | optional_zone) != 0;
  const bool may_decline = c.decline_mask >> t & 1;
  const bool by_move = c.rules & rf_promote_by_move;
  const bool ep_check = royal && (c.rules & rf_ep_check);
  const bool anywhere = promotes_anywhere(board, pieces, t, side);
  const uint32_t allowed = pieces.allowed_victims[t];
  // A type whose words join a stepper part with other kinds may reach one
  // square both ways; without promotions the two moves are the same move,
  // and the stepper routines have already listed it.
  const movement_t non_capture_words = move_word | special_word | initial_word;
  const bool stepper_overlap =
      !has_zones && (((non_capture_words & stepper_bits) && (non_capture_words & per_square_kinds)) ||
                     ((capture_word & stepper_bits) && (capture_word & per_square_kinds)));

  auto finish_capture = [&](move_t move, int victim) {
    if constexpr (capture_to_hand) move = add_capture_hold(move, pieces, victim, c.receiver);
    return move | move_irreversible;
  };

  for (B squares = movers; squares;) {
    const int s = pop_square(squares);
    movement_t word = (initial_word && is_set(initial_set, s)) ? initial_word
                      : is_set(special_set, s)                 ? special_word
                                                               : move_word;
    movement_t capture = capture_word & ~stepper_bits;
    word &= ~stepper_bits;

    if (is_unmasked_double_leaper(word)) {
      generate_double_leaper_moves(movegen, c.list, word, c.to_mask, side, occupancy, mover, s);
      word &= line_kinds;
    }
    if (is_unmasked_double_leaper(capture)) {
      if constexpr (capture_to_hand)
        generate_double_leaper_captures_to_hand(movegen, c.list, capture, c.to_mask, side,
                                                occupancy, c.enemy, mover, s, board, pieces,
                                                c.receiver);
      else
        generate_double_leaper_captures(movegen, c.list, capture, c.to_mask, side, occupancy,
                                        c.enemy, mover, s);
      capture &= line_kinds;
    }

    B quiet = word_targets(movegen, word, side, s, occupancy) & prison;
    if (ep_check) quiet = filter_en_passant_check(c, s, quiet);
    B captures =
        capture == word ? quiet : word_targets(movegen, capture, side, s, occupancy) & prison;
    if (is_set(quiet, s)) movelist_push(c.list, encode_normal_move(mover, s, s));
    quiet &= quiet_room;
    captures &= capture_room;
    if (stepper_overlap) {
      const B from = square_set<B>(s);
      if (!is_set(special_set | initial_set, s))
        quiet &= ~stepper_attacks(movegen, move_word, side, from, occupancy, prison);
      if (is_set(special_set, s))
        quiet &= ~stepper_attacks(movegen, special_word, side, from, occupancy, prison);
      if (is_set(initial_set, s))
        quiet &= ~stepper_attacks(movegen, initial_word, side, from, occupancy, prison);
      captures &= ~stepper_attacks(movegen, capture_word, side, from, occupancy, prison);
    }

    // Split off the targets on which the move promotes.
    B quiet_promotions = 0, capture_promotions = 0;
    if (has_zones) {
      quiet_promotions = quiet & promotion_squares;
      capture_promotions = captures & promotion_squares;
      quiet &= ~mandatory_zone;
      captures &= ~mandatory_zone;
      if (is_set(zone, s)) {
        quiet_promotions |= quiet;
        capture_promotions |= captures;
        if (!is_set(optional_zone, s)) quiet = captures = 0;
      }
      if (!may_decline) {
        quiet &= ~quiet_promotions;
        captures &= ~capture_promotions;
      }
    }

    while (quiet) movelist_push(c.list, encode_normal_move(mover, s, pop_square(quiet)));
    while (captures) {
      const int x = pop_square(captures);
      const int victim = board.piece[x];
      if constexpr (special_captures) {
        if (!(allowed >> victim & 1)) continue;
        if (!royal && (pieces.flags[victim] & pf_assimilate)) {
          movelist_push(c.list, finish_capture(encode_capture_promotion_move(
                                                   mover, s, x, x, piece_code(victim, side)),
                                               victim));
          continue;
        }
      }
      movelist_push(c.list, finish_capture(encode_capture_move(mover, s, x, x), victim));
    }

    if (by_move) {
      promotion_by_move_targets(c, t, s, occupancy, anywhere, &quiet_promotions,
                                &capture_promotions);
      quiet_promotions &= quiet_room;
      capture_promotions &= capture_room;
    }
    if (c.rules & rf_quiet_promotion) capture_promotions = 0;

    while (quiet_promotions) {
      const int x = pop_square(quiet_promotions);
      walk_promotion_choices<B, assimilation_t::none>(
          c.list, board, pieces, rules, side, c.promotion_mask, 0,
          [&](B rule_zone) { return anywhere || is_set(rule_zone, x) || is_set(rule_zone, s); },
          [&](int code) { return encode_promotion_move(mover, s, x, code) | move_irreversible; });
    }
    while (capture_promotions) {
      const int x = pop_square(capture_promotions);
      const int victim = board.piece[x];
      auto applies = [&](B rule_zone) {
        return anywhere || is_set(rule_zone, x) || is_set(rule_zone, s);
      };
      auto word_of = [&](int code) {
        return finish_capture(encode_capture_promotion_move(mover, s, x, x, code), victim);
      };
      if constexpr (special_captures) {
        if (!(allowed >> victim & 1)) continue;
        if (pieces.flags[victim] & pf_assimilate) {
          constexpr assimilation_t assimilation =
              drop_game ? assimilation_t::unless_listed : assimilation_t::first_rule;
          walk_promotion_choices<B, assimilation>(c.list, board, pieces, rules, side,
                                                  c.promotion_mask, victim, applies, word_of);
          continue;
        }
      }
      walk_promotion_choices<B, assimilation_t::none>(c.list, board, pieces, rules, side,
                                                      c.promotion_mask, victim, applies, word_of);
    }
  }
}

// The generator proper. With include_drops false a with_drops build leaves
// out its drop section (the second call of a split special-captures
// request). Returns true when the "force drop" rule ended the call after
// the drops.
template <bitboard_width B, bool with_drops, bool capture_to_hand, bool with_pickup,
          bool promote_here, bool special_captures>
inline bool generate_pseudo_moves_body(const movegen_t<B>& movegen, movelist_t& list,
                                       const board_t<B>& board, B from_mask, B to_mask, int side,
                                       uint32_t promotion_mask, uint32_t hand_mask,
                                       uint32_t decline_mask, bool include_drops) {
  if (!board.pieces) return false;
  const piece_table_t<B>& pieces = *board.pieces;
  const B own = board.side[side];
  const B enemy = board.side[side ^ 1];
  const context_t<B> c{movegen,       list,         board,
                       pieces,        to_mask,      side,
                       promotion_mask, decline_mask, board.rule_flags,
                       own,           enemy,        own | enemy,
                       capture_receiver(board.rule_flags, side)};

  if constexpr (with_drops) {
    if (include_drops && hand_mask) {
      if (!pieces.count) return false;
      if (generate_drops(c, hand_mask) && (c.rules & rf_force_drop)) return true;
    }
  }
  if constexpr (with_pickup) {
    if (hand_mask && !(board.status & status_in_check)) {
      if (!pieces.count) return false;
      generate_pickups(c, from_mask, hand_mask);
    }
  }

  B remaining = from_mask & own;
  constexpr bool drop_game = with_drops && capture_to_hand;
  for (int t = 0; t < pieces.count && remaining; t++) {
    const B movers = remaining & board.type[t];
    if (!movers) continue;
    remaining &= ~movers;
    generate_type_moves<B, capture_to_hand, promote_here, special_captures, drop_game>(c, t,
                                                                                        movers);
  }
  return false;
}

}  // namespace generator_detail

// Appends the pseudo-legal moves of side whose piece stands on from_mask
// and that end on to_mask. promotion_mask: the types a promotion may
// choose; hand_mask: the types that may be dropped or picked up (0 for
// neither); decline_mask: the types whose optional promotions may also be
// declined. -1 allows every type.
template <bitboard_width B, bool with_drops, bool capture_to_hand, bool with_pickup,
          bool promote_here, bool special_captures>
void generate_pseudo_moves(const movegen_t<B>& movegen, movelist_t& list, const board_t<B>& board,
                           B from_mask, B to_mask, int side, uint32_t promotion_mask,
                           uint32_t hand_mask, uint32_t decline_mask) {
  generator_detail::generate_pseudo_moves_body<B, with_drops, capture_to_hand, with_pickup,
                                               promote_here, special_captures>(
      movegen, list, board, from_mask, to_mask, side, promotion_mask, hand_mask, decline_mask,
      true);
}

// The 32 builds of each width are compiled once, in generator.cpp.
#define KORVAT_GENERATOR_BUILD(B, D, H, P, X, S)                                          \
  extern template void generate_pseudo_moves<B, D, H, P, X, S>(                           \
      const movegen_t<B>&, movelist_t&, const board_t<B>&, B, B, int, uint32_t, uint32_t, \
      uint32_t);                                                                          \
  extern template bool generator_detail::generate_pseudo_moves_body<B, D, H, P, X, S>(    \
      const movegen_t<B>&, movelist_t&, const board_t<B>&, B, B, int, uint32_t, uint32_t, \
      uint32_t, bool);
#define KORVAT_GENERATOR_BUILDS_S(B, D, H, P, X) \
  KORVAT_GENERATOR_BUILD(B, D, H, P, X, false) KORVAT_GENERATOR_BUILD(B, D, H, P, X, true)
#define KORVAT_GENERATOR_BUILDS_X(B, D, H, P) \
  KORVAT_GENERATOR_BUILDS_S(B, D, H, P, false) KORVAT_GENERATOR_BUILDS_S(B, D, H, P, true)
#define KORVAT_GENERATOR_BUILDS_P(B, D, H) \
  KORVAT_GENERATOR_BUILDS_X(B, D, H, false) KORVAT_GENERATOR_BUILDS_X(B, D, H, true)
#define KORVAT_GENERATOR_BUILDS_H(B, D) \
  KORVAT_GENERATOR_BUILDS_P(B, D, false) KORVAT_GENERATOR_BUILDS_P(B, D, true)
#define KORVAT_GENERATOR_BUILDS(B) \
  KORVAT_GENERATOR_BUILDS_H(B, false) KORVAT_GENERATOR_BUILDS_H(B, true)

#ifndef KORVAT_GENERATOR_INSTANTIATE
KORVAT_GENERATOR_BUILDS(bb64_t)
KORVAT_GENERATOR_BUILDS(bb128_t)
#endif
