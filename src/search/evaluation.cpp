#include "search/evaluation.h"

#include <cstdio>
#include <cstdlib>

#include "game/game_template.h"
#include "game/geometry.h"
#include "game/hash_keys.h"
#include "game/random.h"
#include "game/squares.h"
#include "movegen/attacks.h"
#include "search/hash_table.h"
#include "search/pawn_cache.h"
#include "search/pawn_structure.h"

namespace {

// A middle-game and an end-game sum. The sums are kept in 32 bits, so that
// nothing wraps on the largest boards; the score is clamped once at the end.
struct sum_pair_t {
  int mg = 0;
  int eg = 0;
  void add(int both) { mg += both, eg += both; }
  void add(int m, int e) { mg += m, eg += e; }
  void add(score_pair_t p) { mg += p.mg, eg += p.eg; }
  void add(const sum_pair_t& p) { mg += p.mg, eg += p.eg; }
  void subtract(const sum_pair_t& p) { mg -= p.mg, eg -= p.eg; }
};

// One piece seen by the first pass: its square, its quiet destinations and
// its attack set. The square is 16 bits wide: a store through a char type
// may alias anything, which would make the compiler reload every running
// sum after it.
template <bitboard_width B>
struct piece_entry_t {
  B quiet;
  B attacks;
  int16_t square;
};

// What the first pass learns about one side.
template <bitboard_width B>
struct side_data_t {
  int pieces, royals, pawns, mate_capable, defensive, super_pieces, light_bound, dark_bound;
  uint32_t types_present;  // Non-royal types on the board.
  uint32_t types_seen;     // Types on the board.
  int royal_square;        // -1 when none.
  B attacks, attacked_twice;  // The second only where drop games ask for it.
  B pawn_attacks, pawn_squares;
  int king_cover;
  bool can_win;
};

// Holdings under the gate-drop rule: a held piece counts fully only while
// enough unmoved pieces on the first and last rank remain to gate it.
struct gate_share_t {
  bool full;      // Value and square bonus; otherwise a share f of the value.
  float factor;   // f of the value (and of the phase when phase_scaled).
  bool phase_scaled;
};

inline gate_share_t gate_share(int gates, int held, int files) {
  if (gates > held + 2) return {true, 1.0f, false};
  const float pairs = float(gates) * float(gates - 1);
  if (gates >= held) return {false, pairs / (pairs + 1.0f), false};
  const float spots = float(files) * float(files - 1);
  return {false, spots > 0 ? pairs / spots : 0.0f, true};
}

// The gate share of side s's held pieces; false when it holds none.
template <bitboard_width B>
bool held_gate_share(const board_t<B>& board, int piece_types, int s, gate_share_t& share) {
  using G = board_geometry_t<B>;
  int held = 0;
  for (int t = 0; t < piece_types; t++) held += board.holdings[t][s];
  if (!held) return false;
  const B back_ranks = G::board_south_edge | G::board_north_edge;
  const int gates = popcount(board.unmoved & board.side[s] & ~board.royal & back_ranks);
  share = gate_share(gates, held, G::board_files);
  return true;
}

// The squares of a plan from one square over the occupancy, whatever its
// kind: the stepper's one-step table, the walked steps and the other parts
// of the word (the attack set of movement_attacks).
template <bitboard_width B>
inline B walk_reach(const movegen_t<B>& movegen, const reach_plan_t& plan, int square, B occupancy, int side) {
  B result = plan.table ? movegen.stepper_table[plan.table][side][square] : B(0);
  if (uint32_t descriptor = plan.descriptor) {
    const B from = square_set<B>(square);
    while (descriptor) {
      const int d = std::countr_zero(descriptor) / 4;
      const int steps = stepper_steps(descriptor, d);
      descriptor &= ~(15u << (4 * d));
      B walk = from;
      for (int k = 0; k < steps && walk; k++) {
        walk = step_squares(movegen, walk, d);
        result |= walk;
        walk &= ~occupancy;
      }
    }
  }
  if (plan.rest) result |= square_attacks(movegen, plan.rest, side, square, occupancy);
  return result;
}

inline int clamp_score(int64_t e) {
  return e > evaluation_limit ? evaluation_limit : e < -evaluation_limit ? -evaluation_limit : int(e);
}

template <bitboard_width B>
struct evaluation_t {
  using G = board_geometry_t<B>;
  static constexpr int S = bitboard_bits<B>;

  game_template_t<B>& game;
  const board_t<B>& board;
  const piece_table_t<B>& pieces;
  const int max_phase;

  // The terms from white's view, once run has added them up.
  sum_pair_t material, square_terms, mobility, pawn_terms;
  int king_safety = 0;
  // Each side's own terms while the passes add them up.
  struct side_sums_t {
    sum_pair_t material, square_terms, mobility, pawn_terms;
    int king_safety = 0;
  };
  side_sums_t own[2];
  int phase = 0;

  side_data_t<B> sides[2];
  // Per side and type the attacks of the side's cheaper types; none for a
  // type the side does not have.
  B cheaper[2][max_piece_types];
  B royal_zones = 0, defensive_squares = 0, defensive_attacks = 0;
  // Per side, the types it holds in hand (none where pieces are not held).
  uint32_t held_types[2] = {0, 0};
  B occupied;
  // The pieces in the order the first pass visits them: white's, then
  // black's from list_start[1].
  piece_entry_t<B> list[S];
  int list_count = 0;
  int list_start[3] = {0, 0, 0};
  // Per side, the list's pieces by type: each run holds the pieces of one
  // type from its first entry to the next run's (or the side's end).
  struct type_run_t {
    B squares;
    int type;
    int first, end;
  };
  type_run_t runs[2][max_piece_types];
  int run_count[2] = {0, 0};
  // The pawn summary: from the pawn cache, or analysed into computed.
  pawn_structure_t<B> computed;
  const pawn_structure_t<B>& structure;
  // Pieces of each side that attack each weak pawn; only the entries of
  // weak-pawn squares are set.
  uint16_t weak_attackers[2][S];

  explicit evaluation_t(game_template_t<B>& g)
      : game(g), board(g.board), pieces(g.piece_table), max_phase(g.piece_table.phase_total),
        occupied(g.board.side[0] | g.board.side[1]), structure(pawn_summary(g, computed)) {}

  // Each side's terms are added up from its own point of view; run leaves
  // white's terms minus black's in the sums above.
  void add_sides() {
    material = own[0].material, square_terms = own[0].square_terms, pawn_terms = own[0].pawn_terms;
    material.subtract(own[1].material);
    square_terms.subtract(own[1].square_terms);
    pawn_terms.subtract(own[1].pawn_terms);
    mobility.mg = (own[0].mobility.mg - own[1].mobility.mg) / 16;
    mobility.eg = (own[0].mobility.eg - own[1].mobility.eg) / 16;
    king_safety = own[0].king_safety - own[1].king_safety;
  }

  void held_pieces(int s);
  template <bool Twice>
  [[gnu::always_inline]] inline void first_pass(int s);
  void king_shelter(int s);
  void decide_can_win(int s);
  void mop_up(int s);
  void pawnless_scaling();
  [[gnu::noinline]] void piece_pass(int s);
  void weak_pawns(int s);
  [[gnu::noinline]] void run();
};

// Pieces in hand: value and a small bonus each; under gate drop only as
// much as the remaining gates let the side bring in.
template <bitboard_width B>
void evaluation_t<B>::held_pieces(int s) {
  const rule_flags_t rules = board.rule_flags;
  if (!(rules & rf_holdings)) return;
  if (!(rules & rf_gate_drop)) {
    for (uint32_t set = held_types[s]; set; set &= set - 1) {
      const int t = std::countr_zero(set);
      const int h = board.holdings[t][s];
      own[s].square_terms.add(5 * h);
      own[s].material.add(h * pieces.eval_value[t].mg, h * pieces.eval_value[t].eg);
    }
    return;
  }
  gate_share_t share;
  if (!held_gate_share(board, pieces.count, s, share)) return;
  for (int t = 0; t < pieces.count; t++) {
    const int h = board.holdings[t][s];
    if (!h) continue;
    const score_pair_t v = pieces.eval_value[t];
    if (share.full) {
      own[s].material.add(h * v.mg, h * v.eg);
      own[s].square_terms.add(5 * h);
      phase += h * pieces.phase_weight[t];
      continue;
    }
    own[s].material.add(int(float(h * v.mg) * share.factor), int(float(h * v.eg) * share.factor));
    phase += share.phase_scaled ? int(float(h * pieces.phase_weight[t]) * share.factor)
                                : h * pieces.phase_weight[t];
  }
}

// Material, piece squares, phase, attack sets and the counts of each class
// of piece, type by type from the cheapest; with Twice also the squares
// two or more pieces attack.
template <bitboard_width B>
template <bool Twice>
void evaluation_t<B>::first_pass(int s) {
  const rule_flags_t rules = board.rule_flags;

  if (rules & rf_capture_all_flags) {
    const int n = popcount(board.flag[s]);
    const int k = popcount(board.flag[s] & board.side[s]);
    if (n > 0) own[s].square_terms.add(5 * k * k / n);
  }
  own[s].square_terms.mg += 5 * popcount(game.eval_profile.half[s] & ~occupied);

  held_pieces(s);

  const B flags_squares = board.flag[0] | board.flag[1];
  const B light = G::board_light;
  const movegen_t<B>& movegen = game.movegen;
  const int* relative = relative_square[s];
  // What the piece loops gather stays in locals, so that the compiler keeps
  // it in registers; what only the type loop adds to goes to the members.
  side_data_t<B>& me = sides[s];
  sum_pair_t mat, sq;
  int ph = 0, count = list_count, run = 0;
  uint64_t counts = 0;
  B cheaper_types = 0;
  B all_attacks = 0, twice = 0;
  for (int i = 0; i < pieces.count; i++) {
    const int t = pieces.value_order[i];
    B group = board.side[s] & board.type[t];
    if (!group) {
      cheaper[s][t] = 0;
      continue;
    }
    const type_profile_t& profile = game.eval_profile.type[t];
    const uint32_t classes = profile.classes;
    const bool defensive = classes & tc_defensive;
    if (((classes & tc_pair_bonus) && (group & light) && (group & ~light)) ||
        (defensive && more_than_one(group)))
      mat.add(pieces.pair_value[t]);

    // What counts the same for every piece of the type.
    const int n = popcount(group);
    counts += uint64_t(n) * profile.counts;
    mat.add(n * pieces.eval_value[t].mg, n * pieces.eval_value[t].eg);
    ph += n * pieces.phase_weight[t];
    if (defensive) defensive_squares |= group;
    if (classes & tc_colour_bound) {
      me.light_bound += popcount(group & light);
      me.dark_bound += popcount(group & ~light);
    }
    const bool pawn_class = classes & tc_pawn_class;
    if (pawn_class) me.pawn_squares |= group;
    if (classes & tc_royal) {
      me.royals += n;
      royal_zones |= pieces.prison_zone[s][t] & game.eval_profile.half[s];
      me.royal_square = highest_square(group);
    }
    if (classes & tc_vertical) {
      const int k = popcount(group & structure.open);
      sq.add(10 * k, 15 * k);
    }
    // The pieces of the type from this entry on.
    type_run_t& type_run = runs[s][run++];
    type_run.squares = group;
    type_run.type = t;
    type_run.first = count;

    // Square bonus, reach and attacks of each piece. A type whose move and
    // capture sets come whole from one table each (a one-step stepper
    // such as a pawn or king, a leaper such as a knight) only reads them,
    // and a slider only looks its lines up.
    const score_pair_t* square_table = pieces.piece_square[t];
    B type_attacks = 0;
    // Enters one piece's square, quiet moves and attacks.
    auto add_piece = [&](int q, B reach, B attacks) {
      sq.add(square_table[relative[q]]);
      piece_entry_t<B>& entry = list[count++];
      entry.quiet = reach & ~occupied;
      entry.attacks = attacks;
      entry.square = int16_t(q);
      type_attacks |= attacks;
      if (Twice) {
        twice |= attacks & all_attacks;
        all_attacks |= attacks;
      }
    };
    const type_reach_t& plans = game.eval_profile.reach[t];
    const reach_plan_t& move_plan = plans.move[s];
    const reach_kind_t kind = flags_squares ? reach_walk : profile.kind[s];
    if (kind == reach_table) {
      const B* move_table = movegen.stepper_table[move_plan.table][s];
      const B* capture_table = movegen.stepper_table[plans.capture[s].table][s];
      while (group) {
        const int q = pop_square(group);
        add_piece(q, move_table[q], capture_table[q]);
      }
    } else if (kind == reach_leaper) {
      const B* table = move_plan.asymmetric ? movegen.aleaper[s][move_plan.leaper] : movegen.leaper[move_plan.leaper];
      while (group) {
        const int q = pop_square(group);
        const B reach = table[q] & ~square_set<B>(q);
        add_piece(q, reach, reach);
      }
    } else if (kind == reach_slider) {
      const movement_t word = pieces.move[t];
      while (group) {
        const int q = pop_square(group);
        const B reach = slider_attacks(movegen, word, s, q, occupied);
        add_piece(q, reach, reach);
      }
    } else if (kind == reach_slide_hop) {
      const movement_t move_word = pieces.move[t], capture_word = pieces.capture[t];
      while (group) {
        const int q = pop_square(group);
        add_piece(q, slider_attacks(movegen, move_word, s, q, occupied),
                  hopper_attacks(movegen, capture_word, s, q, occupied));
      }
    } else {
      const reach_plan_t& capture_plan = plans.capture[s];
      while (group) {
        const int q = pop_square(group);
        const B reach = walk_reach(movegen, move_plan, q, occupied, s);
        const B attacks = profile.same_words ? reach : walk_reach(movegen, capture_plan, q, occupied, s);
        add_piece(q, reach, attacks);
        if (attacks & flags_squares) sq.add(2 * popcount(attacks & flags_squares));
      }
    }
    if (pawn_class) me.pawn_attacks |= type_attacks;
    if (defensive) defensive_attacks |= type_attacks;
    cheaper[s][t] = cheaper_types;
    me.types_seen |= 1u << t;
    cheaper_types |= type_attacks;
    type_run.end = count;
  }
  me.pieces = int(counts >> count_all_shift) & 0xffff;
  me.mate_capable = int(counts >> count_mate_shift) & 0xffff;
  me.super_pieces = int(counts >> count_super_shift) & 0xffff;
  me.defensive = int(counts >> count_defensive_shift) & 0xffff;
  const int pawn_type = pieces.pawn_type[s];
  me.pawns = pawn_type >= 0 ? popcount(board.side[s] & board.type[pawn_type]) : 0;
  me.types_present = me.types_seen & ~pieces.royal_types;
  me.attacks = cheaper_types;
  me.attacked_twice = twice;
  run_count[s] = run;
  own[s].material.add(mat);
  own[s].square_terms.add(sq);
  phase += ph;
  list_count = count;
}

// King shelter by pawns (raised towards what castling could still reach),
// palace cover by defensive pieces, and cover by neighbours in drop games.
template <bitboard_width B>
void evaluation_t<B>::king_shelter(int s) {
  side_data_t<B>& me = sides[s];
  if (me.royals != 1) return;
  const side_data_t<B>& them = sides[s ^ 1];
  const int k = me.royal_square, file = square_file(k);
  const int shelter = structure.shelter_of(s, file);
  int sh = shelter;
  me.king_cover = 4 * sh;
  int best = 0;
  for (int wing = 0; wing < 2; wing++) {
    const B castle = game.movegen.castle_unmoved[wing][s];
    if (!castle || (castle & board.unmoved & board.side[s]) != castle) continue;
    for (B to = game.movegen.castle_king_to[wing][s]; to;) {
      const int f = square_file(pop_square(to));
      if (structure.shelter_of(s, f) > best) best = structure.shelter_of(s, f);
    }
  }
  if (sh < best) sh = (sh + best) / 2;
  own[s].king_safety += 4 * sh;

  const B palace = royal_zones & defensive_squares;
  if (palace) {
    const B half = game.eval_profile.half[s];
    B side_files = 0;
    if (file > 0) side_files |= G::file_mask[file - 1];
    if (file < G::board_files - 1) side_files |= G::file_mask[file + 1];
    int v = 2 * (2 * popcount(palace & G::file_mask[file] & half) + popcount(palace & side_files & half) +
                 popcount(royal_zones & defensive_attacks) +
                 popcount(royal_zones & defensive_attacks & defensive_squares));
    if (v > 32) v = 32;
    own[s].king_safety += v;
    me.king_cover = v;
  }

  if (!pieces.defensive_types && (board.rule_flags & rf_capture_to_hand)) {
    const B near = G::neighbours[k];
    const B cover = cheaper[s][board.piece[k]];
    int v = shelter + 2 * popcount(board.side[s] & near) + popcount(near & cover);
    if (v > 32) v = 32;
    if (!(near & them.attacks & ~cover) && !(near & them.attacked_twice)) v /= 2;
    me.king_cover = v;
    own[s].king_safety += v / 2;
  }
}

// Whether the side still has the material to win.
template <bitboard_width B>
void evaluation_t<B>::decide_can_win(int s) {
  side_data_t<B>& me = sides[s];
  bool win = me.mate_capable > 0;
  if (!win) {
    const int n = me.pieces - me.pawns - me.royals - me.defensive;
    win = me.pawns > 0 || n > 2;
    if (n == 2 && !win) {
      int previous = -1;
      for (uint32_t set = me.types_present; set && !win; set &= set - 1) {
        const int t = std::countr_zero(set);
        win = previous < 0 ? pieces.mate_pair[t][t] : pieces.mate_pair[previous][t];
        previous = t;
      }
      if (!me.pawns && (me.light_bound == n || me.dark_bound == n)) win = false;
    }
  }
  // Where a bare king loses, any piece left can win by taking the enemy's
  // last piece, so the position keeps its material and positional score.
  if ((board.rule_flags & rf_bare_rule) && me.pieces > me.royals) win = true;
  if (!(me.types_present & (pieces.pawn_class_types | pieces.shak_types))) win = false;
  me.can_win = win;
}

// A bare royal piece against a colour-bound mating force: the attacker
// wants the bare king near the corner of its pieces' colour and near its
// own pieces; the score replaces every piece-square term.
template <bitboard_width B>
void evaluation_t<B>::mop_up(int s) {
  const side_data_t<B>& me = sides[s];
  const side_data_t<B>& them = sides[s ^ 1];
  if (me.royals != 1 || me.pieces != 1) return;
  if (!them.can_win || them.royal_square < 0) return;
  if (them.light_bound + them.dark_bound == 0) return;
  if (them.pieces - them.pawns - them.royals - them.defensive - them.light_bound - them.dark_bound > 1)
    return;
  const int k = me.royal_square, ko = them.royal_square;
  const int r = board.piece[k];
  const int h = (G::board_files + G::board_ranks) / 2;
  auto d = [&](int a, int x) { return int(pieces.piece_distance[r][a][x]); };
  auto near = [&](int x) {
    const int v = h - d(k, x);
    return v * std::abs(v);
  };
  const int df = std::abs(square_file(k) - square_file(ko));
  const int dr = std::abs(square_rank(k) - square_rank(ko));
  const int far = df > dr ? df : dr;
  int m = 4 * far * far - 16;
  for (B set = board.side[s ^ 1]; set;) m += 4 * near(pop_square(set));
  m += 8 * popcount(me.attacks & ~them.attacks);
  const int ck = centre_table[k], cko = centre_table[ko];
  for (int colour = 0; colour < 2; colour++) {
    const int sigma = colour == 0 ? them.light_bound - them.dark_bound : them.dark_bound - them.light_bound;
    if (sigma <= 0) continue;
    const B corners = G::board_corners & (colour == 0 ? G::board_light : G::board_dark);
    for (B set = corners; set;) {
      const int x = pop_square(set);
      m += ck * std::abs(ck) - 3 * cko * std::abs(cko) - d(ko, x) / 2 - 2 * sigma * near(x);
    }
  }
  // The sums stand from white's view here, between the two sides' passes.
  own[0].square_terms.mg = own[0].square_terms.eg = s == 0 ? m : -m;
  own[1].square_terms = {};
}

template <bitboard_width B>
void evaluation_t<B>::pawnless_scaling() {
  const side_data_t<B>& w = sides[0];
  const side_data_t<B>& b = sides[1];
  if (w.pawns || b.pawns) return;
  // The material from white's view, scaled; black's share is in it.
  sum_pair_t& material = own[0].material;
  material.mg -= own[1].material.mg;
  material.eg -= own[1].material.eg;
  own[1].material = {};
  if (w.mate_capable == 1 && b.mate_capable == 1 && std::abs(w.pieces - b.pieces) <= 1) {
    material.mg /= 4;
    material.eg /= 4;
  }
  if (w.pieces == 1 && b.pieces == 1 && w.mate_capable + b.mate_capable == 1) {
    material.mg /= 8;
    material.eg /= 8;
  }
}

// What the piece pass adds up over the types of one side.
struct pass_sums_t {
  sum_pair_t mob, sq;
  int attackers = 0;
  int64_t weight = 0;
  int safety = 0;
};

// The per-piece terms of the piece pass for the pieces of one type, in
// list order, and their sums for the type. Royal, Centre (a type with a
// centre weight) and Linear (its mobility score a straight line, added
// once for the whole type) are fixed per type, so that each kind of type
// runs a loop of only its own terms; the rarer terms (rooks behind the
// enemy pawns, defensive pieces on the rank of their royal piece, hoppers
// next to the enemy royal piece) are behind one test per piece.
template <bitboard_width B>
struct type_terms_t {
  using G = board_geometry_t<B>;
  B zone, weak, their_attacks, their_pawn_attacks, weak_or_passed, my_royal;
  // The weight of a square for centre control, in bits: 3 in the centre,
  // 2 in the ring around it, 1 in the rest of the middle, and 1 more in the
  // enemy half.
  B centre_weights[3];
  const B* ahead;  // By square: the ranks ahead of it.
  uint16_t* weak_attackers;
  int ko;

  template <bool Royal, bool Centre, bool Linear>
  void run(const piece_entry_t<B>* entry, int n, B cheaper_types, const type_profile_t& profile,
           const score_pair_t* mobility_table, pass_sums_t& sums) const {
    const piece_entry_t<B>* end = entry + n;
    const uint32_t classes = profile.classes;
    const B zone_targets = zone & ~cheaper_types;
    const B mobility_squares = Royal ? ~their_attacks : ~cheaper_types;
    const bool defensive = classes & tc_defensive;
    const int hopper_ko = classes & tc_hopper ? ko : -1;
    const bool rare = defensive || hopper_ko >= 0;
    int zone_hits = 0, reached = 0, no_forward = 0, centre = 0, weak_or_passed_count = 0;
    sum_pair_t mob;
    for (; entry != end; entry++) {
      const B attacks = entry->attacks, quiet = entry->quiet;
      zone_hits += (attacks & zone_targets) != 0;
      if (B set = attacks & weak)
        while (set) weak_attackers[pop_square(set)]++;

      const int k = popcount(quiet & mobility_squares);
      if (Linear) {
        reached += k;
      } else {
        const score_pair_t v = mobility_table[k];
        if (!Royal) mob.mg += v.mg / 16;
        mob.eg += v.eg / 16;
      }
      // A piece with no quiet move forward. Squares of the side's own
      // pawns would not count, but a quiet move never goes to one.
      if (!Royal) no_forward += !(quiet & ahead[entry->square]);

      if (Centre || Royal) {
        const B reach = attacks & ~their_pawn_attacks;
        if (Centre)
          centre += popcount(reach & centre_weights[0]) + 2 * popcount(reach & centre_weights[1]) +
                    4 * popcount(reach & centre_weights[2]);
        weak_or_passed_count += popcount(reach & weak_or_passed);
      }

      if (rare) {
        const int q = entry->square, rank = square_rank(q);
        if (defensive && (my_royal & G::rank_mask[rank])) sums.sq.add(10);
        if (hopper_ko >= 0 && square_file(q) == square_file(hopper_ko) && q != hopper_ko &&
            !G::between[q][hopper_ko] && std::abs(square_rank(hopper_ko) - rank) == 1)
          sums.safety += 50;
      }
    }

    // The type's sums.
    if (Linear) {
      if (!Royal) mob.mg = profile.slope_mg * reached + profile.base_mg * n;
      mob.eg = profile.slope_eg * reached + profile.base_eg * n;
    }
    if (Centre) mob.mg += 16 * profile.centre_weight * (centre - 4 * n);
    if (Centre || Royal) mob.eg += weak_or_passed_count * (Royal ? 256 : 64 * profile.centre_weight);
    sums.mob.add(mob);
    if (!Royal) sums.sq.mg -= 5 * no_forward;
    sums.attackers += zone_hits;
    sums.weight += int64_t(zone_hits) * profile.zone_weight;
  }

  template <bool Royal, bool Centre>
  void run(const piece_entry_t<B>* entry, int n, B cheaper_types, const type_profile_t& profile,
           const score_pair_t* mobility_table, pass_sums_t& sums) const {
    if (profile.linear_mobility)
      run<Royal, Centre, true>(entry, n, cheaper_types, profile, mobility_table, sums);
    else
      run<Royal, Centre, false>(entry, n, cheaper_types, profile, mobility_table, sums);
  }
};

// King attack, rooks behind the enemy pawns, passed pawns, mobility, centre
// control, minor pieces without pawn cover, defensive pieces and hoppers
// next to the enemy royal piece.
template <bitboard_width B>
void evaluation_t<B>::piece_pass(int s) {
  const side_data_t<B>& me = sides[s];
  const side_data_t<B>& them = sides[s ^ 1];
  const int o = s ^ 1;
  pass_sums_t sums;
  B zone = 0;
  if (them.royals == 1) {
    zone = G::king_zone[o][them.royal_square];
    for (uint32_t set = held_types[s]; set; set &= set - 1) {
      const int t = std::countr_zero(set);
      sums.attackers++;
      sums.weight += pieces.centre_reach[t] > 1 ? pieces.centre_reach[t] : 1;
    }
  }
  int rearmost_rank = -1;
  if (them.pawn_squares)
    rearmost_rank = square_rank(o == 1 ? highest_square(them.pawn_squares) : lowest_square(them.pawn_squares));

  // Passed pawns: the pawns of the side's pawn-class types that the
  // summary finds passed.
  const B my_attacks = me.attacks, their_attacks = them.attacks;
  int passer_eg = 0;
  for (B set = structure.passed & me.pawn_squares; set;) {
    const int q = pop_square(set);
    const int rank = square_rank(q);
    const B here = square_set<B>(q);
    const int advance = s == 0 ? rank : G::board_ranks - 1 - rank;
    const B path = pieces.pawn_span[s][q];
    const int bonus = 4 + !(path & occupied) + ((my_attacks & here) != 0) +
                      (((here | path) & ~my_attacks) == 0) + (((here | path) & their_attacks) == 0);
    passer_eg += advance * advance * bonus;
  }
  own[s].pawn_terms.eg += passer_eg;

  type_terms_t<B> terms;
  terms.zone = zone;
  terms.weak = structure.weak;
  terms.their_attacks = their_attacks;
  terms.their_pawn_attacks = them.pawn_attacks;
  {
    // The centre, its ring and the middle do not meet: the weight is one
    // of 0 to 3, with 1 more in the enemy half.
    const B enemy_half = game.eval_profile.half[o], centre = G::board_centre, ring = G::centre_ring;
    const B middle = G::outer_squares;
    terms.centre_weights[0] = ((centre | middle) & ~enemy_half) | (ring & enemy_half) |
                              (enemy_half & ~(centre | ring | middle));
    terms.centre_weights[1] = (centre & ~enemy_half) | ring | (middle & enemy_half);
    terms.centre_weights[2] = centre & enemy_half;
  }
  terms.weak_or_passed = (structure.weak | structure.passed) & board.side[s];
  terms.my_royal = board.royal & board.side[s];
  terms.ahead = game.eval_profile.ahead[s];
  terms.weak_attackers = weak_attackers[s];
  terms.ko = them.royal_square;
  const B my_pawn_attacks = me.pawn_attacks;
  const int minor_penalty = (5 * them.super_pieces + 5) / 2;

  for (int r = 0; r < run_count[s]; r++) {
    const type_run_t& run = runs[s][r];
    const int t = run.type;
    const type_profile_t& profile = game.eval_profile.type[t];
    const uint32_t classes = profile.classes;
    const B cheaper_types = cheaper[o][t];
    const piece_entry_t<B>* first = list + run.first;
    const int n = run.end - run.first;
    const score_pair_t* mobility_table = pieces.mobility_score[t];
    if (classes & tc_royal)
      profile.centre_weight ? terms.template run<true, true>(first, n, cheaper_types, profile, mobility_table, sums)
                            : terms.template run<true, false>(first, n, cheaper_types, profile, mobility_table, sums);
    else
      profile.centre_weight ? terms.template run<false, true>(first, n, cheaper_types, profile, mobility_table, sums)
                            : terms.template run<false, false>(first, n, cheaper_types, profile, mobility_table, sums);

    // Rooks on the rank of the rearmost enemy pawn; minor pieces without
    // pawn cover; defensive pieces that cover each other.
    if ((classes & tc_behind) && rearmost_rank >= 0) {
      const int k = popcount(run.squares & game.eval_profile.rank_squares[rearmost_rank]);
      sums.sq.add(5 * k, 10 * k);
    }
    if (classes & tc_minor) sums.sq.mg -= minor_penalty * popcount(run.squares & ~my_pawn_attacks);
    if (classes & tc_defensive) sums.sq.add(7 * popcount(run.squares & defensive_attacks));
  }
  own[s].mobility.add(sums.mob);
  own[s].square_terms.add(sums.sq);

  int safety = sums.safety;
  const int attackers = sums.attackers;
  const int64_t shift = attackers >= 9 ? 0 : 256 >> attackers;
  const int64_t product = (256 - shift) * (32 - them.king_cover) * sums.weight * 416;
  if (max_phase > 0) safety += int(product / (8192 * int64_t(max_phase)));
  own[s].king_safety += safety;
}

template <bitboard_width B>
void evaluation_t<B>::weak_pawns(int s) {
  for (B set = structure.weak & board.side[s]; set;) {
    const int x = pop_square(set);
    const int a = weak_attackers[s ^ 1][x], d = weak_attackers[s][x];
    const int t = (8 - (a >= 4 ? 0 : 8 >> a)) * (d < 8 ? 8 - d : 0);
    own[s].pawn_terms.add(-5 - 5 * t / 64, -10 - 10 * t / 64);
  }
}

// The passes in order; each per-side pass runs for white, then for black.
template <bitboard_width B>
void evaluation_t<B>::run() {
  for (int s = 0; s < 2; s++) {
    sides[s] = {};
    sides[s].royal_square = -1;
  }
  if (board.rule_flags & rf_holdings)
    for (int t = 0; t < pieces.count; t++) {
      if (board.holdings[t][0]) held_types[0] |= 1u << t;
      if (board.holdings[t][1]) held_types[1] |= 1u << t;
    }
  for (int s = 0; s < 2; s++) {
    list_start[s] = list_count;
    // Only the cover of royal pieces in drop games asks for the squares
    // attacked twice.
    if (!pieces.defensive_types && (board.rule_flags & rf_capture_to_hand))
      first_pass<true>(s);
    else
      first_pass<false>(s);
  }
  list_start[2] = list_count;
  king_shelter(0);
  king_shelter(1);
  decide_can_win(0);
  decide_can_win(1);
  mop_up(0);
  mop_up(1);
  pawnless_scaling();
  for (B set = structure.weak; set;) {
    const int x = pop_square(set);
    weak_attackers[0][x] = weak_attackers[1][x] = 0;
  }
  piece_pass(0);
  piece_pass(1);
  weak_pawns(0);
  weak_pawns(1);
  add_sides();
}

// The game phase from the pieces alone: what the first pass adds up, for a
// position found in the cache.
template <bitboard_width B>
int position_phase(const board_t<B>& board, const piece_table_t<B>& pieces) {
  int phase = 0;
  for (int t = 0; t < pieces.count; t++) phase += popcount(board.type[t]) * pieces.phase_weight[t];
  if (!(board.rule_flags & rf_gate_drop)) return phase;
  for (int s = 0; s < 2; s++) {
    gate_share_t share;
    if (!held_gate_share(board, pieces.count, s, share)) continue;
    for (int t = 0; t < pieces.count; t++) {
      const int h = board.holdings[t][s];
      if (!h) continue;
      phase += share.phase_scaled ? int(float(h * pieces.phase_weight[t]) * share.factor)
                                  : h * pieces.phase_weight[t];
    }
  }
  return phase;
}

// The bonus of the side to evaluate for the pieces it holds, in games where
// captured pieces come back or pieces can be picked up, before its scaling
// by the phase.
template <bitboard_width B>
int hand_tempo(const board_t<B>& board, const piece_table_t<B>& pieces, int side) {
  if (!(board.rule_flags & (rf_capture_to_hand | rf_allow_pickup))) return 0;
  int tempo = 0;
  for (int t = 0; t < pieces.count; t++)
    if (board.holdings[t][side]) tempo += pieces.centre_reach[t] >= 2 ? 2 * pieces.centre_reach[t] : 2;
  return tempo;
}

// The check outcome of a side as a size: the side that has given more
// checks stands better whatever sign the variant gives the outcome.
inline int check_weight(int value) { return value < 0 ? -value : value; }

template <bitboard_width B>
int evaluate_position(game_template_t<B>& game, int side, bool verbose) {
  const board_t<B>& board = game.board;
  const piece_table_t<B>& pieces = game.piece_table;
  const int max_phase = pieces.phase_total;
  int e = 0, tempo = 0;
  int16_t cached = 0;

  if (!verbose && probe_eval_cache(game.eval_cache, board.key, cached)) {
    e = cached;
    const int raw_tempo = hand_tempo(board, pieces, side);
    if (raw_tempo && max_phase > 0) {
      const int phase = board.rule_flags & rf_capture_to_hand ? max_phase : position_phase(board, pieces);
      tempo = raw_tempo * phase / max_phase;
    }
  } else if (game.skill_level == 2) {
    e = int(random32() & 2047);
    if (side == 1) e = -e;
  } else {
    // The slot of the other side to move, stored below, loads meanwhile.
    prefetch_eval_cache(game.eval_cache, board.key ^ side_key);
    evaluation_t<B> ev(game);
    ev.run();
    if (board.rule_flags & rf_capture_to_hand) ev.phase = max_phase;
    const int raw_tempo = hand_tempo(board, pieces, side);
    const int phase = ev.phase;
    tempo = max_phase > 0 ? raw_tempo * phase / max_phase : 0;
    if (verbose) {
      std::printf("Component:       MG:    EG:\n");
      std::printf("Material:        % 4d   % 4d\n", ev.material.mg, ev.material.eg);
      std::printf("Piece square:    % 4d   % 4d\n", ev.square_terms.mg, ev.square_terms.eg);
      std::printf("Mobility:        % 4d   % 4d\n", ev.mobility.mg, ev.mobility.eg);
      std::printf("Pawn structure:  % 4d   % 4d\n", ev.pawn_terms.mg, ev.pawn_terms.eg);
      std::printf("King safety:     % 4d   % 4d\n", ev.king_safety, 0);
      std::printf("Tempo:           % 4d   % 4d\n", raw_tempo, 0);
    }
    int64_t total = 0;
    if (max_phase > 0) {
      const int64_t mg = int64_t(ev.material.mg) + ev.square_terms.mg + ev.mobility.mg + ev.pawn_terms.mg +
                         ev.king_safety;
      const int64_t eg = int64_t(ev.material.eg) + ev.square_terms.eg + ev.mobility.eg + ev.pawn_terms.eg;
      total = (mg * max_phase + int64_t(max_phase - phase) * (eg - mg)) / max_phase;
    }
    const int check_limit = game.check_limit;
    if (check_limit > 0)
      total += int64_t(board.checks[1] - board.checks[0]) *
               check_weight(game.rule_result[result_check][side]) / (20 * int64_t(check_limit));

    const bool white_wins = ev.sides[0].can_win, black_wins = ev.sides[1].can_win;
    bool tapered = false;
    if (!white_wins && !black_wins) {
      total = 0;
    } else if ((!white_wins && total > 0) || (!black_wins && total < 0)) {
      const int capped = phase < max_phase ? phase : max_phase;
      total = max_phase > 0 ? (int64_t(ev.square_terms.mg) * max_phase +
                               int64_t(max_phase - capped) * (ev.square_terms.eg - ev.square_terms.mg)) /
                                  max_phase
                            : 0;
      tapered = true;
    }
    e = clamp_score(total);
    store_eval_cache(game.eval_cache, board.key, int16_t(e));
    const bool same_checks =
        check_limit <= 0 || check_weight(game.rule_result[result_check][0]) ==
                                check_weight(game.rule_result[result_check][1]);
    if (raw_tempo == 0 && !tapered && same_checks)
      store_eval_cache(game.eval_cache, board.key ^ side_key, int16_t(e));
  }

  // Fade towards the move-count draw, past 80 % of the limit.
  const int limit = game.move_count_limit, taper = game.move_count_taper;
  const int clock = board.fifty;
  if (taper > 0 && clock > taper && limit > taper)
    e = int(int64_t(e) * (clock < limit ? limit - clock : 0) / (limit - taper));

  if (game.random_noise && game.random_amplitude != 0) {
    const int64_t plies = int64_t(game.ply_offset) + game.moves_played;
    const int64_t n = game.random_ply_count;
    if (plies < n) {
      const int64_t spread = (n - plies) * game.random_amplitude / n;
      const int noise = int((int64_t((board.key ^ uint64_t(int64_t(game.random_key))) & 255) - 127) * spread / 127);
      if (verbose) std::printf("Random factor:   % 4d\n", noise);
      e += noise;
    }
  }
  return clamp_score(int64_t(side == 0 ? e : -e) + tempo);
}

}  // namespace

template <bitboard_width B>
int game_template_t<B>::evaluate(int side, int alpha, int beta) {
  (void)alpha;
  (void)beta;
  return evaluate_position(*this, side, false);
}

template <bitboard_width B>
int game_template_t<B>::evaluate_verbose(int side, int alpha, int beta) {
  (void)alpha;
  (void)beta;
  return evaluate_position(*this, side, true);
}

template int game_template_t<bb64_t>::evaluate(int, int, int);
template int game_template_t<bb128_t>::evaluate(int, int, int);
template int game_template_t<bb64_t>::evaluate_verbose(int, int, int);
template int game_template_t<bb128_t>::evaluate_verbose(int, int, int);
