#include "game/mating_potential.h"

#include <initializer_list>

#include "game/game_template.h"
#include "game/geometry.h"
#include "movegen/attacks.h"

namespace {

// What every test of the analysis reads.
template <bitboard_width B>
struct mating_context_t {
  const movegen_t<B>& movegen;
  const piece_table_t<B>& pieces;
  const type_square_sets_t<B>& reverse_moves;
  const type_square_sets_t<B>& reverse_captures;
  const type_square_sets_t<B>& capture_set;
  int squares;      // files x ranks
  int white_royal;  // royal type of each side
  int black_royal;

  B attacks(movement_t word, int square, B occupancy, int side) const {
    return movement_attacks(movegen, word, square, occupancy, side);
  }
};

// The lone black royal piece on K facing the white royal piece on W.
template <bitboard_width B>
struct royal_setting_t {
  B occupancy;  // {W, K}
  B flights;    // where the black royal piece can step
  B guard;      // what the white royal piece covers
  B box;        // {K} and the flights: all of it must be covered for mate
};

// Places both royal pieces; false when the setting cannot be a mate that
// needs a further piece: the royal pieces touch, the white one stands in
// the box, it alone already covers every flight, or it does not reach the
// box at all.
template <bitboard_width B>
bool place_royal_pieces(const mating_context_t<B>& context, int k, int w,
                        royal_setting_t<B>& setting) {
  if (k == w) return false;
  const B king = square_set<B>(k), white = square_set<B>(w);
  setting.occupancy = king | white;
  setting.flights =
      context.attacks(context.pieces.move[context.black_royal], k, setting.occupancy, 1) & ~king;
  setting.guard =
      context.attacks(context.pieces.capture[context.white_royal], w, setting.occupancy, 0);
  setting.box = king | setting.flights;
  if (setting.guard & king) return false;
  if (setting.box & white) return false;
  if (!(setting.flights & ~(white | setting.guard))) return false;
  return (context.capture_set[context.white_royal][w] & setting.box) != 0;
}

// The squares where the lone royal piece is tried: the upper-left quarter
// of the board, its top edge first.
template <bitboard_width B>
void candidate_squares(int* squares, int& count) {
  using G = board_geometry_t<B>;
  const B quarter = G::board_all & G::board_north_half & G::west_of_file[G::board_files / 2];
  count = 0;
  for (B group : {quarter & G::board_north_edge, quarter & ~G::board_north_edge})
    while (group) squares[count++] = pop_square(group);
}

// True when type t and the white royal piece can mate somewhere.
template <bitboard_width B>
bool mates_alone(const mating_context_t<B>& context, int t, const int* candidates,
                 int candidate_count) {
  const movement_t capture = context.pieces.capture[t];
  for (int i = 0; i < candidate_count; i++) {
    const int k = candidates[i];
    for (int w = 0; w < context.squares; w++) {
      royal_setting_t<B> setting;
      if (!place_royal_pieces(context, k, w, setting)) continue;
      for (int p = 0; p < context.squares; p++) {
        if (is_set(setting.occupancy, p) || !(context.capture_set[t][p] & setting.box)) continue;
        // The black royal piece does not block the attacker's lines.
        const B hits = context.attacks(capture, p, square_set<B>(p) | square_set<B>(w), 0);
        if (!(setting.box & ~(hits | setting.guard))) return true;
      }
    }
  }
  return false;
}

// The squares from which every square of targets can be reached: the
// intersection of table[y] over y in targets (all squares for none).
template <bitboard_width B>
B common_sources(const B* table, B targets) {
  B result = ~B(0);
  while (targets) result &= table[pop_square(targets)];
  return result;
}

// One mating net of two pieces, the checker c on cs and the other piece o
// on os covering ho: the lone royal piece has flights U that only the
// checker covers, and for one of them the net still closes after the
// royal piece steps there.
template <bitboard_width B>
bool net_closes(const mating_context_t<B>& context, const royal_setting_t<B>& setting, int w,
                int k, int c, int cs, int o, int os, B ho) {
  const B white = square_set<B>(w), other = square_set<B>(os), checker = square_set<B>(cs);
  const B flights = setting.flights & ~(white | setting.guard | other);
  if (!flights) return false;
  // Empty squares from which the checker can move to cs without attacking K.
  const B retreats = context.reverse_moves[c][cs] & ~context.reverse_captures[c][k] &
                     ~setting.occupancy & ~other;
  for (B rest = flights; rest;) {
    const int f = pop_square(rest);
    const B replies = context.attacks(context.pieces.move[context.black_royal], f,
                                      setting.occupancy, 1) &
                      ~(white | setting.guard | ho);
    if (replies == square_set<B>(k)) {
      const B others = flights & ~square_set<B>(f);
      for (B xs = retreats; xs;)
        if (!((others | checker) & ~context.reverse_captures[c][pop_square(xs)])) return true;
      for (int y = 0; y < context.squares; y++)
        if (!((others | other) & ~context.reverse_moves[o][y])) return true;
    } else if (replies) {
      if (retreats & common_sources(context.reverse_captures[c], replies)) return true;
    }
  }
  return false;
}

// True when a piece of type a and one of type b (with the white royal
// piece) mate the lone royal piece in the top-left corner or next to it.
template <bitboard_width B>
bool mates_together(const mating_context_t<B>& context, int a, int b) {
  const int corner = (board_geometry_t<B>::board_ranks - 1) * board_geometry_t<B>::board_files;
  for (int k = corner; k <= corner + 1; k++) {
    for (int w = 0; w < context.squares; w++) {
      royal_setting_t<B> setting;
      if (!place_royal_pieces(context, k, w, setting)) continue;
      const B king = square_set<B>(k);
      for (int pa = 0; pa < context.squares; pa++) {
        if (is_set(setting.occupancy, pa) || !(context.capture_set[a][pa] & setting.box)) continue;
        for (int pb = 0; pb < context.squares; pb++) {
          if (pb == pa || is_set(setting.occupancy, pb) ||
              !(context.capture_set[b][pb] & setting.box))
            continue;
          const B occupancy = setting.occupancy | square_set<B>(pa) | square_set<B>(pb);
          const B hit_a = context.attacks(context.pieces.capture[a], pa, occupancy, 0);
          const B hit_b = context.attacks(context.pieces.capture[b], pb, occupancy, 0);
          if (setting.box & ~(setting.guard | hit_a | hit_b)) continue;
          if ((hit_a & king) && (hit_b & king)) continue;  // double check
          const bool b_checks = (hit_b & king) != 0;
          const bool closes =
              b_checks ? net_closes(context, setting, w, k, b, pb, a, pa, hit_a)
                       : net_closes(context, setting, w, k, a, pa, b, pb, hit_b);
          if (closes) return true;
        }
      }
    }
  }
  return false;
}

// The royal type of a side: the type on its first royal square, else the
// first royal type it holds in hand; -1 when it has none.
template <bitboard_width B>
int royal_type_of(const board_t<B>& board, const piece_table_t<B>& pieces, int side) {
  const B royal = board.royal & board.side[side];
  if (royal) return board.piece[bit_scan(royal)];
  for (int t = 0; t < pieces.count; t++)
    if (pieces.is_royal(t) && board.holdings[t][side]) return t;
  return -1;
}

}  // namespace

template <bitboard_width B>
void analyse_mating_potential(game_template_t<B>* game, const type_square_sets_t<B>& reverse_moves,
                              const type_square_sets_t<B>& reverse_captures,
                              const type_square_sets_t<B>& capture_set) {
  using G = board_geometry_t<B>;
  piece_table_t<B>& pieces = game->piece_table;
  const int white_royal = royal_type_of(game->board, pieces, 0);
  const int black_royal = royal_type_of(game->board, pieces, 1);
  if (white_royal < 0 || black_royal < 0) return;

  const mating_context_t<B> context{game->movegen,   pieces,       reverse_moves,
                                    reverse_captures, capture_set, G::board_files * G::board_ranks,
                                    white_royal,      black_royal};
  int candidates[bitboard_bits<B>];
  int candidate_count;
  candidate_squares<B>(candidates, candidate_count);

  for (int t = 0; t < pieces.count; t++) {
    pieces.flags[t] |= pf_cannot_mate_alone;
    // A single royal piece per side is the king itself.
    if (pieces.is_royal(t) && pieces.max_count[t][0] == 1 && pieces.max_count[t][1] == 1) continue;
    if (mates_alone(context, t, candidates, candidate_count)) pieces.flags[t] &= ~pf_cannot_mate_alone;
  }

  if (game->board.rule_flags & rf_ep_check) return;

  for (int a = 0; a < pieces.count; a++) {
    for (int b = a; b < pieces.count; b++) {
      bool found;
      if (!(pieces.flags[a] & pf_cannot_mate_alone) || !(pieces.flags[b] & pf_cannot_mate_alone))
        found = true;
      else if ((pieces.flags[a] | pieces.flags[b]) & (pf_no_return | pf_royal))
        found = false;
      else
        found = mates_together(context, a, b);
      if (found) pieces.mate_pair[a][b] = pieces.mate_pair[b][a] = 1;
    }
  }
}

template void analyse_mating_potential<bb64_t>(game_template_t<bb64_t>*,
                                               const type_square_sets_t<bb64_t>&,
                                               const type_square_sets_t<bb64_t>&,
                                               const type_square_sets_t<bb64_t>&);
template void analyse_mating_potential<bb128_t>(game_template_t<bb128_t>*,
                                                const type_square_sets_t<bb128_t>&,
                                                const type_square_sets_t<bb128_t>&,
                                                const type_square_sets_t<bb128_t>&);
