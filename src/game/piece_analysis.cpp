#include "game/piece_analysis.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "game/game_template.h"
#include "game/geometry.h"
#include "game/squares.h"
#include "movegen/attacks.h"

namespace {

// Working tables of one analysis, discarded at its end.
template <bitboard_width B>
struct analysis_tables_t {
  static constexpr int S = bitboard_bits<B>;
  // [t][q][side]: Move targets from q on an empty board within the prison.
  B move_set[max_piece_types][S][2];
  // [t][q]: the squares from which t moves to q (white).
  type_square_sets_t<B> reverse_moves;
  // [t][q]: Capture targets from q on an empty board (white, no prison).
  type_square_sets_t<B> capture_set;
  // [t][q]: the squares from which t captures on q.
  type_square_sets_t<B> reverse_captures;
  // [side][q]: what a pawn on q attacks now or after advancing.
  B attacks_ahead[2][bitboard_bits<B>];
};

// Everything the steps of the analysis share.
template <bitboard_width B>
struct analysis_t {
  using G = board_geometry_t<B>;
  static constexpr int S = bitboard_bits<B>;

  game_template_t<B>* game;
  piece_table_t<B>& pieces;
  const board_t<B>& board;
  const movegen_t<B>& movegen;
  analysis_tables_t<B>& tables;
  int files, ranks, squares;  // squares = files x ranks
  int centre;

  rule_flags_t rules() const { return board.rule_flags; }

  // The targets of a word from a square on an empty board.
  B empty_targets(movement_t word, int square, int side) const {
    return movement_attacks(movegen, word, square, B(0), side);
  }
  B empty_targets_from_set(movement_t word, B set, int side) const {
    return movement_attacks_from_set(movegen, word, set, B(0), side);
  }
  bool in_class(uint32_t mask, int t) const { return (mask >> t) & 1; }
};

// A value scaled by a factor in double precision and truncated.
inline int16_t scaled(int value, double factor) { return int16_t(int(value * factor)); }

// Score arithmetic wraps at 16 bits.
inline void add_score(int16_t& half, int amount) { half = int16_t(half + amount); }

// The pair bonus of a type worth value.
inline score_pair_t pair_bonus_of(int value) { return {scaled(value, 0.1), scaled(value, 0.15)}; }

template <bitboard_width B>
bool one_colour_only(B set) {
  using G = board_geometry_t<B>;
  return !(set & G::board_dark) || !(set & G::board_light);
}

// No_return unless the piece can come back to the centre from where it
// moves, within files moves; and always when it has no move towards
// white's side of the board.
template <bitboard_width B>
bool never_returns(const analysis_t<B>& a, movement_t move, B centre_moves) {
  using G = board_geometry_t<B>;
  bool no_return = true;
  if (a.files > 0) {
    B frontier = centre_moves;
    for (int i = 0; i < a.files; i++) {
      const B reached = a.empty_targets_from_set(move, frontier, 0);
      if (is_set(reached, a.centre)) {
        no_return = false;
        break;
      }
      frontier = reached;
    }
  }
  if (!(centre_moves & G::south_of_rank[a.ranks / 2])) no_return = true;
  return no_return;
}

// Move sets, reverse tables and the mobility statistics of type t.
template <bitboard_width B>
void analyse_mobility(analysis_t<B>& a, int t) {
  using G = board_geometry_t<B>;
  piece_table_t<B>& pieces = a.pieces;
  analysis_tables_t<B>& tables = a.tables;
  const int n = a.squares;
  const movement_t move = pieces.move[t], capture = pieces.capture[t];
  int m[bitboard_bits<B>] = {};
  int sum = 0;
  pieces.mobility_max[t] = 0;
  pieces.mobility_min[t] = n;
  for (B all = G::board_all; all;) {
    const int q = pop_square(all);
    B(&moves)[2] = tables.move_set[t][q];
    moves[0] = a.empty_targets(move, q, 0) & pieces.prison_zone[0][t];
    moves[1] = a.empty_targets(move, q, 1) & pieces.prison_zone[1][t];
    const int count = popcount(moves[0]);
    m[q] = count ? count : 1;
    sum += count;
    pieces.mobility_max[t] = std::max(pieces.mobility_max[t], count);
    pieces.mobility_min[t] = std::min(pieces.mobility_min[t], count);
    for (B targets = moves[0]; targets;) {
      const int y = pop_square(targets);
      m[q] += popcount(a.empty_targets(move, y, 0)) / 2;
      tables.reverse_moves[t][y] |= square_set<B>(q);
    }
    tables.capture_set[t][q] = a.empty_targets(capture, q, 0);
    for (B targets = tables.capture_set[t][q]; targets;)
      tables.reverse_captures[t][pop_square(targets)] |= square_set<B>(q);
  }

  const int average = (sum + n / 2) / n;
  pieces.mobility_average[t] = average;
  int total = 0;
  for (int q = 0; q < n; q++) total += m[q];
  const int mean = std::max(1, (total + n / 2) / n);
  for (int q = 0; q < n; q++) pieces.square_mobility[t][q] = int8_t((m[q] - mean) * 3 * average / mean);
}

// Colour binding, return test, centre reach, pawn type, phase weight and
// mobility of type t.
template <bitboard_width B>
void analyse_type(analysis_t<B>& a, int t) {
  piece_table_t<B>& pieces = a.pieces;
  const movement_t move = pieces.move[t];
  const int value = pieces.piece_value[t];
  const B centre_moves = a.empty_targets(move, a.centre, 0);
  piece_flags_t& flags = pieces.flags[t];

  flags |= pf_no_return;
  if (one_colour_only<B>(centre_moves | square_set<B>(a.centre))) {
    flags |= pf_colour_bound | pf_pair_bonus;
    pieces.pair_value[t] = pair_bonus_of(value);
  }
  if (!never_returns(a, move, centre_moves)) flags &= ~pf_no_return;

  B block3, block5;
  centre_blocks<B>(a.centre, a.files, block3, block5);
  int near1 = popcount(centre_moves & block3);
  const int near2 = popcount(centre_moves & block5);
  if ((flags & pf_colour_bound) && !(flags & pf_no_return)) near1 = 0;
  pieces.centre_reach[t] = near1 == near2 ? near1 : near1 + near2;

  // A piece that only steps forward to the squares next to it is a pawn.
  if (near1 == near2 && (flags & pf_no_return)) {
    if (a.board.type[t] & a.board.side[0]) pieces.pawn_type[0] = int8_t(t);
    if (a.board.type[t] & a.board.side[1]) pieces.pawn_type[1] = int8_t(t);
  }

  pieces.phase_weight[t] = pieces.centre_reach[t];
  if (pieces.is_royal(t) || t == pieces.pawn_type[0] || t == pieces.pawn_type[1])
    pieces.phase_weight[t] = 0;

  analyse_mobility(a, t);
}

// Pawns are worth a little less in the middle game.
template <bitboard_width B>
void scale_pawn_values(piece_table_t<B>& pieces) {
  const int white = pieces.pawn_type[0], black = pieces.pawn_type[1];
  if (white >= 0) pieces.eval_value[white].mg = scaled(pieces.eval_value[white].mg, 0.8);
  if (black >= 0 && black != white) pieces.eval_value[black].mg = scaled(pieces.eval_value[black].mg, 0.8);
}

// Types confined to their own half are defensive; every type's value
// takes its final shape.
template <bitboard_width B>
void shape_values(piece_table_t<B>& pieces) {
  using G = board_geometry_t<B>;
  for (int t = 0; t < pieces.count; t++) {
    if (!(pieces.prison_zone[0][t] & G::board_north_half) ||
        !(pieces.prison_zone[1][t] & G::board_south_half)) {
      pieces.defensive_types |= 1u << t;
      pieces.flags[t] |= pf_pair_bonus;
      pieces.phase_weight[t] = 0;
      pieces.pair_value[t] = pair_bonus_of(pieces.piece_value[t]);
    }
  }
  for (int t = 0; t < pieces.count; t++) {
    score_pair_t& value = pieces.eval_value[t];
    if ((pieces.defensive_types >> t) & 1) {
      value.mg = scaled(value.mg, 1.1);
      value.eg = scaled(value.eg, 0.8);
      continue;
    }
    const movement_t words = pieces.move[t] | pieces.capture[t];
    if (words & masked_leaper_bit) {
      value.mg = scaled(value.mg, 0.9);
      value.eg = scaled(value.eg, 1.1);
    }
    if (words & hop_bits) value.eg = scaled(value.eg, 0.7);
  }
}

// Pawn spans (every square a pawn can still reach) and what it attacks on
// the way, for each side whose pawn can promote.
template <bitboard_width B>
void compute_pawn_spans(analysis_t<B>& a) {
  using G = board_geometry_t<B>;
  piece_table_t<B>& pieces = a.pieces;
  for (int s = 0; s < 2; s++) {
    const int p = pieces.pawn_type[s];
    if (p < 0 || !pieces.promotion_targets[p]) continue;
    for (int q = 0; q < a.squares; q++) {
      a.tables.attacks_ahead[s][q] = a.empty_targets(pieces.capture[p], q, s);
      const int rank = square_rank(q), file = square_file(q);
      const B sideways = G::rank_mask[rank] & (G::west_of_file[file] | G::east_of_file[file]);
      B frontier = square_set<B>(q);
      for (int i = 0; i < a.squares; i++) {
        const B reach = a.empty_targets_from_set(pieces.move[p], frontier, s) & ~sideways;
        pieces.pawn_span[s][q] |= reach;
        if (!reach) break;
        frontier = reach;
      }
      a.tables.attacks_ahead[s][q] |= a.empty_targets_from_set(pieces.capture[p], pieces.pawn_span[s][q], s);
    }
  }
}

// passer_mask[s][q]: the squares from which an enemy pawn can stop a pawn
// of s on q.
template <bitboard_width B>
void compute_passer_masks(analysis_t<B>& a) {
  piece_table_t<B>& pieces = a.pieces;
  for (int s = 0; s < 2; s++) {
    if (pieces.pawn_type[s] < 0) continue;
    const int o = s ^ 1;
    for (int q = 0; q < a.squares; q++)
      for (int y = 0; y < a.squares; y++) {
        const B stops = a.tables.attacks_ahead[o][y] | pieces.pawn_span[o][y] | square_set<B>(y);
        if (stops & pieces.pawn_span[s][q]) pieces.passer_mask[s][q] |= square_set<B>(y);
      }
  }
}

// pawn_attack_span[s][q]: every square that a pawn of s which can still
// reach q attacks from there.
template <bitboard_width B>
void compute_pawn_attack_spans(analysis_t<B>& a) {
  piece_table_t<B>& pieces = a.pieces;
  for (int s = 0; s < 2; s++) {
    const int p = pieces.pawn_type[s];
    if (p < 0 || pieces.move[p] == pieces.capture[p]) continue;
    for (int q = 0; q < a.squares; q++) {
      B behind = 0;
      for (int y = 0; y < a.squares; y++)
        if (is_set(pieces.pawn_span[s][y], q)) behind |= square_set<B>(y);
      pieces.pawn_attack_span[s][q] = a.empty_targets_from_set(pieces.capture[p], behind, s);
    }
  }
}

// The class masks of every type, made disjoint where they must be.
template <bitboard_width B>
void classify_types(analysis_t<B>& a) {
  piece_table_t<B>& pieces = a.pieces;
  for (int t = 0; t < pieces.count; t++) {
    const uint32_t bit = 1u << t;
    if (pieces.is_royal(t)) pieces.royal_types |= bit;
    if (pieces.flags[t] & pf_shak) pieces.shak_types |= bit;
    if (t == pieces.pawn_type[0] || t == pieces.pawn_type[1]) pieces.pawn_class_types |= bit;
    if (pieces.flags[t] & pf_cannot_mate_alone)
      pieces.minor_types |= bit;
    else if (pieces.centre_reach[t] > 19)
      pieces.super_types |= bit;
    else
      pieces.major_types |= bit;
  }

  // A type that loses a move somewhere by promoting may decline.
  pieces.decline_types = 0;
  for (int t = 0; t < pieces.count; t++) {
    for (uint32_t targets = pieces.promotion_targets[t]; targets; targets &= targets - 1) {
      const int u = std::countr_zero(targets);
      bool loses = false;
      for (int q = 0; q < a.squares && !loses; q++)
        loses = (a.tables.move_set[t][q][0] & ~a.tables.move_set[u][q][0]) != 0;
      if (loses) {
        pieces.decline_types |= 1u << t;
        break;
      }
    }
  }

  pieces.pawn_class_types &= ~pieces.royal_types;
  pieces.defensive_types &= ~(pieces.royal_types | pieces.pawn_class_types);
  pieces.minor_types = (pieces.minor_types & ~pieces.pawn_class_types) | pieces.defensive_types;
  pieces.major_types &= ~(pieces.minor_types | pieces.pawn_class_types);
  pieces.super_types &= ~(pieces.major_types | pieces.minor_types | pieces.pawn_class_types);
  if (!(a.rules() & rf_shak_rule)) pieces.shak_types = ~0u;
}

// True when some file holds no piece of a pawn-class type.
template <bitboard_width B>
bool has_open_file(const analysis_t<B>& a) {
  B pawns = 0;
  for (int t = 0; t < a.pieces.count; t++)
    if (a.in_class(a.pieces.pawn_class_types, t)) pawns |= a.board.type[t];
  for (int k = 1; k < a.ranks; k *= 2) pawns |= pawns >> (k * a.files);
  for (int f = 0; f < a.files; f++)
    if (!is_set(pawns, f)) return true;
  return false;
}

// The weight of the pieces of the start position, board and hands.
template <bitboard_width B>
void compute_phase_total(analysis_t<B>& a) {
  piece_table_t<B>& pieces = a.pieces;
  int total = 0;
  for (int t = 0; t < pieces.count; t++)
    total += pieces.phase_weight[t] *
             (popcount(a.board.type[t]) + a.board.holdings[t][0] + a.board.holdings[t][1]);
  pieces.phase_total = total <= 79 ? 80 : total;
}

// Promotion may be declined where the piece could still move, unless the
// variant gave the optional zone; a piece is not dropped where it cannot
// move, unless it may drop dead.
template <bitboard_width B>
void derive_zones(analysis_t<B>& a) {
  using G = board_geometry_t<B>;
  piece_table_t<B>& pieces = a.pieces;
  for (int t = 0; t < pieces.count; t++) {
    for (int s = 0; s < 2; s++) {
      if (!pieces.has_optional_zone[t] && !pieces.optional_zone[s][t]) {
        B optional = 0;
        for (B zone = pieces.promotion_zone[s][t]; zone;) {
          const int q = pop_square(zone);
          if (a.tables.move_set[t][q][s]) optional |= square_set<B>(q);
        }
        pieces.optional_zone[s][t] = optional;
      }
      if (!(pieces.flags[t] & pf_drop_dead)) {
        for (B all = G::board_all; all;) {
          const int q = pop_square(all);
          if (!a.tables.move_set[t][q][s]) pieces.drop_zone[s][t] &= ~square_set<B>(q);
        }
      }
    }
  }
}

// Subtracts the mean of each half from every square.
void centre_piece_square(score_pair_t* table, int n) {
  int16_t mg_sum = 0, eg_sum = 0;
  for (int q = 0; q < n; q++) {
    add_score(mg_sum, table[q].mg);
    add_score(eg_sum, table[q].eg);
  }
  add_score(mg_sum, n / 2);
  add_score(eg_sum, n / 2);
  const int mg_mean = mg_sum / n, eg_mean = eg_sum / n;
  for (int q = 0; q < n; q++) {
    add_score(table[q].mg, -mg_mean);
    add_score(table[q].eg, -eg_mean);
  }
}

// distance[q] := the mean of the summed distances minus the summed
// distance from q to the squares of targets: positive where type t is
// closer than usual.
template <bitboard_width B>
void relative_closeness(const analysis_t<B>& a, int t, B targets, int* distance) {
  int total = 0;
  for (int q = 0; q < a.squares; q++) {
    distance[q] = 0;
    for (B rest = targets; rest;) distance[q] += a.pieces.piece_distance[t][q][pop_square(rest)];
    total += distance[q];
  }
  const int mean = (total + a.squares / 2) / a.squares;
  for (int q = 0; q < a.squares; q++) distance[q] = mean - distance[q];
}

// Pulls type t towards every enemy palace.
template <bitboard_width B>
void attract_to_palaces(const analysis_t<B>& a, int t, score_pair_t* table) {
  using G = board_geometry_t<B>;
  const piece_table_t<B>& pieces = a.pieces;
  const int n = a.squares, files = a.files;
  for (int u = 0; u < pieces.count; u++) {
    if (!pieces.is_royal(u) || pieces.prison_zone[0][u] == G::board_all ||
        pieces.prison_zone[1][u] == G::board_all)
      continue;
    const B palace = pieces.prison_zone[1][u] & G::board_north_half;
    int distance[bitboard_bits<B>];
    relative_closeness(a, t, palace, distance);
    const bool pawn_class = a.in_class(pieces.pawn_class_types, t);
    if (pawn_class)
      for (int q = (a.ranks - 1) * files; q < n; q++) {
        distance[q] = 0;
        if (q >= files) distance[q - files] /= 2;
      }
    int k = pawn_class ? 1 : 0;
    if (a.in_class(pieces.minor_types, t)) k = 2;
    if (pieces.capture[t] & hop_bits) k = 3;
    for (int q = 0; q < n; q++) {
      add_score(table[q].mg, k * distance[q]);
      add_score(table[q].eg, 2 * k * distance[q]);
    }
    if (pieces.capture[t] & slide_bits)
      for (int q = 0; q < n; q++) {
        const B reach = a.empty_targets(pieces.capture[t], q, 0) & palace;
        if (!reach) continue;
        add_score(table[q].mg, 5);
        if (reach & G::file_mask[square_file(q)]) add_score(table[q].eg, 10);
      }
    for (int q = 0; q < n; q++) {
      table[q].mg = scaled(table[q].mg, 1.1);
      table[q].eg = scaled(table[q].eg, 1.1);
    }
  }
}

// The piece-square table of type t (white's view).
template <bitboard_width B>
void compute_piece_square(analysis_t<B>& a, int t, bool open_file) {
  using G = board_geometry_t<B>;
  piece_table_t<B>& pieces = a.pieces;
  score_pair_t* table = pieces.piece_square[t];
  const int n = a.squares, files = a.files, ranks = a.ranks;
  const int value = pieces.piece_value[t];
  const bool royal = pieces.is_royal(t);
  const bool pawn_class = a.in_class(pieces.pawn_class_types, t);
  const bool to_hand = (a.rules() & rf_capture_to_hand) != 0;

  bool use_mobility = false;
  for (int q = 0; q < n; q++) use_mobility |= pieces.square_mobility[t][q] != 0;
  double weight = (a.rules() & rf_drops_or_gates) ? 1.0 : 0.5;
  if (pawn_class) {
    use_mobility = false;
    if (open_file) weight = 0;
  }

  for (int q = 0; q < n; q++) {
    const int c = centre_table[q];
    const int16_t base = use_mobility ? int16_t(pieces.square_mobility[t][q])
                                      : int16_t(int(weight * c * std::abs(c)));
    table[q] = {base, base};
    if (royal) {
      table[q].mg = int16_t((-4 - std::abs(c)) * c - 2 * advance_table[q] +
                            std::abs(4 * square_file(q) + 2 - 2 * files));
      table[q].eg = int16_t(c * c * c);
      if (to_hand) {
        const int r = square_rank(q);
        add_score(table[q].mg, 8 * r * (r - 1) * (1 - r));
      }
    }
  }
  centre_piece_square(table, n);

  // A royal piece kept in a palace.
  if (royal && (pieces.prison_zone[0][t] | pieces.prison_zone[1][t]) != G::board_all) {
    for (int q = 0; q < bitboard_bits<B>; q++) table[q] = {0, 0};
    for (B palace = pieces.prison_zone[0][t] | pieces.prison_zone[1][t]; palace;) {
      const int q = pop_square(palace), c = centre_table[q];
      table[q].mg = int16_t(-16 * advance_table[q] - std::abs(16 * square_file(q) + 8 - 8 * files));
      table[q].eg = int16_t(c * c * c);
    }
  }

  if (pawn_class) {
    if (pieces.promotion_targets[t]) {
      // Boards of a single rank have no advance to reward.
      const int span = (ranks - 1) * (ranks - 1);
      for (int q = 0; q < n; q++) {
        const int advance = advance_table[q];
        if (span) add_score(table[q].eg, 98 * advance * advance / span);
        const int k = square_rank(q) + 1 - ranks / 2;
        if (k > 0) add_score(table[q].mg, -k);
        if (to_hand) add_score(table[q].mg, advance);
      }
    } else {
      for (B zone = pieces.prison_zone[0][t] & G::board_north_half; zone;) {
        const int q = pop_square(zone);
        if (q >= (ranks - 1) * files) continue;
        add_score(table[q].eg, value);
        add_score(table[q].mg, 2 * value / 3);
      }
    }
  }

  if (!royal && !a.in_class(pieces.defensive_types, t)) attract_to_palaces(a, t, table);

  // Towards the flag squares white must occupy.
  if (pieces.flags[t] & pf_capture_flag) {
    int distance[bitboard_bits<B>];
    relative_closeness(a, t, a.board.flag[0], distance);
    const int f = (a.rules() & rf_capture_any_flag) ? 10 : 5;
    for (int q = 0; q < n; q++) {
      add_score(table[q].eg, 2 * f * distance[q]);
      if (!royal) add_score(table[q].mg, f * distance[q]);
    }
  }
}

}  // namespace

template <bitboard_width B>
void compute_piece_distances(game_template_t<B>* game) {
  using G = board_geometry_t<B>;
  piece_table_t<B>& pieces = game->piece_table;
  const int n = G::board_files * G::board_ranks;
  std::fill_n(&pieces.piece_distance[0][0][0], sizeof(pieces.piece_distance), int8_t(127));

  // The one-move targets of every square, looked up for each start square.
  auto targets = std::make_unique<B[]>(n);
  for (int t = 0; t < pieces.count; t++) {
    for (int x = 0; x < n; x++)
      targets[x] = movement_attacks(game->movegen, pieces.move[t], x, B(0), 0);
    for (int s = 0; s < n; s++) {
      int8_t* distance = pieces.piece_distance[t][s];
      int d = 0;
      if (square_set<B>(s) != G::board_all) {
        // Breadth first: a square gets the number of the pass in which it
        // is first among the reached squares.
        B reached = square_set<B>(s), frontier = reached;
        do {
          B next = 0;
          for (B rest = frontier; rest;) {
            const int x = pop_square(rest);
            distance[x] = int8_t(std::min<int>(distance[x], d));
            if (x < n) next |= targets[x];
          }
          frontier = next & ~reached;
          reached |= next;
          d++;
        } while (reached != G::board_all && d != 32);
      }
      for (int x = 0; x < n; x++) {
        if (distance[x] > d) distance[x] = int8_t(d);
        if (distance[x] == 32) distance[x] = 0;
      }
    }
  }
}

template <bitboard_width B>
void analyse_piece_types(game_template_t<B>* game) {
  using G = board_geometry_t<B>;
  piece_table_t<B>& pieces = game->piece_table;
  pieces.pawn_type[0] = pieces.pawn_type[1] = -1;
  pieces.royal_types = pieces.defensive_types = pieces.pawn_class_types = 0;
  pieces.minor_types = pieces.major_types = pieces.super_types = 0;
  pieces.shak_types = pieces.decline_types = 0;
  game->setup_from_fen(game->start_fen, false);

  // Value-initialised: every working set starts empty.
  auto tables = std::make_unique<analysis_tables_t<B>>();
  const int files = G::board_files, ranks = G::board_ranks;
  analysis_t<B> a{game,  pieces, game->board, game->movegen, *tables,
                  files, ranks,  files * ranks, (ranks / 2) * files + files / 2};

  for (int t = 0; t < pieces.count; t++) analyse_type(a, t);
  compute_piece_distances(game);
  scale_pawn_values(pieces);
  shape_values(pieces);

  for (int s = 0; s < 2; s++)
    for (int q = 0; q < bitboard_bits<B>; q++)
      pieces.passer_mask[s][q] = pieces.pawn_attack_span[s][q] = pieces.pawn_span[s][q] = 0;
  compute_pawn_spans(a);
  compute_passer_masks(a);
  compute_pawn_attack_spans(a);

  analyse_mating_potential(game, tables->reverse_moves, tables->reverse_captures, tables->capture_set);
  classify_types(a);

  const bool open_file = has_open_file(a);
  compute_phase_total(a);
  for (int t = 0; t < pieces.count; t++)
    for (int k = 0; k < a.squares; k++) {
      const int16_t score = int16_t(128 * (k - pieces.mobility_average[t]));
      pieces.mobility_score[t][k] = {score, score};
    }
  derive_zones(a);
  for (int t = 0; t < pieces.count; t++) compute_piece_square(a, t, open_file);
  derive_evaluation_profile(*game);
}

template void analyse_piece_types<bb64_t>(game_template_t<bb64_t>*);
template void analyse_piece_types<bb128_t>(game_template_t<bb128_t>*);
template void compute_piece_distances<bb64_t>(game_template_t<bb64_t>*);
template void compute_piece_distances<bb128_t>(game_template_t<bb128_t>*);
