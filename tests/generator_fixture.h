#pragma once
// Small variants set up in code for the move-generation tests: a game of
// either width with its board sized, piece types added from movement texts
// and the few finalisation steps the generator relies on (movement tables
// completed, promotion zones and choices, castling pieces and partners).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/bitboard.h"
#include "game/board.h"
#include "game/fen.h"
#include "game/game_template.h"
#include "game/geometry.h"
#include "game/movelist.h"
#include "game/squares.h"
#include "movegen/check.h"
#include "movegen/dispatch.h"
#include "movegen/generator_entry.h"
#include "movegen/movement.h"

template <bitboard_width B>
struct test_game_t {
  using G = board_geometry_t<B>;
  std::unique_ptr<game_template_t<B>> game{new game_template_t<B>()};

  test_game_t(int files, int ranks) { set_board_size(game.get(), files, ranks); }

  piece_table_t<B>& pieces() { return game->piece_table; }
  board_t<B>& board() { return game->board; }
  movegen_t<B>& movegen() { return game->movegen; }

  movement_t word(const char* text) { return text ? parse_movement(game->movegen, text) : 0; }

  // Adds a type moving by `move` and capturing by `capture` (the Move text
  // when null). Texts joined by ';' are parsed one by one and or-ed.
  int add(const char* name, const char* symbols, const char* notation, const char* move,
          const char* capture = nullptr, piece_flags_t flags = 0) {
    const B none[2] = {0, 0};
    const movement_t m = words(move);
    const movement_t c = capture ? words(capture) : m;
    return pieces().add_piece_type(m, c, flags, none, "", name, symbols, notation, 100);
  }

  movement_t words(const char* texts) {
    movement_t result = 0;
    std::string all(texts);
    size_t start = 0;
    while (start <= all.size()) {
      size_t end = all.find(';', start);
      if (end == std::string::npos) end = all.size();
      result |= word(all.substr(start, end - start).c_str());
      start = end + 1;
    }
    return result;
  }

  // Promotion rule `rule` of a type: the zone of each side and the choice
  // mask. The type's promotion zone becomes the union of its rule zones.
  void promotion(int type, int rule, B white_zone, B black_zone, uint32_t choices) {
    promotion_rule_t<B>& r = pieces().promotion_rules[type][rule];
    r.zone[0] = white_zone;
    r.zone[1] = black_zone;
    r.choice_mask = choices;
  }

  void special(int type, B white_zone, B black_zone, const char* text) {
    pieces().special_zone[0][type] = white_zone;
    pieces().special_zone[1][type] = black_zone;
    pieces().special[type] = words(text);
  }

  void castling(int side, int from, int to, int partner_from) {
    game->add_castling(side, from, to, partner_from);
  }

  // The finalisation steps the generator depends on.
  void finish(rule_flags_t rules = 0) {
    board().rule_flags |= rules;
    mask_movegen_tables(movegen());
    finalise_movegen(movegen());
    piece_table_t<B>& p = pieces();
    for (int t = 0; t < p.count; t++) {
      p.promotion_targets[t] = 0;
      for (int side = 0; side < 2; side++) p.promotion_zone[side][t] = 0;
      for (int r = 0; r < max_promotion_rules && p.promotion_rules[t][r].choice_mask; r++) {
        p.promotion_targets[t] |= p.promotion_rules[t][r].choice_mask;
        for (int side = 0; side < 2; side++)
          p.promotion_zone[side][t] |= p.promotion_rules[t][r].zone[side];
      }
      if (p.flags[t] & pf_royal) p.royal_types |= 1u << t;
      if (p.flags[t] & pf_no_return) p.pawn_class_types |= 1u << t;
    }
    board().display_files = game->files;
    board().display_ranks = game->ranks;
    for (int s = 0; s < 128; s++) board().square_to_display[s] = s;
  }

  void castling_types(int king, int partner) {
    pieces().flags[king] |= pf_can_castle;
    for (int side = 0; side < 2; side++)
      for (int wing = 0; wing < 2; wing++) pieces().castle_partner[side][wing] = int8_t(partner);
  }

  void fen(const char* text) { game->setup_from_fen(text, false); }
};

// Square by name on the current board ("e4").
inline int sq(const char* name) { return parse_square(name); }

template <bitboard_width B>
B squares_of(std::initializer_list<const char*> names) {
  B set = 0;
  for (const char* name : names) set |= square_set<B>(sq(name));
  return set;
}

// Orthodox chess: Knight, Bishop, Rook, Queen, King, Pawn.
enum chess_type_t { knight, bishop, rook, queen, king, pawn };

template <bitboard_width B>
std::unique_ptr<test_game_t<B>> make_chess(int files = 8, int ranks = 8,
                                           rule_flags_t rules = 0) {
  using G = board_geometry_t<B>;
  auto g = std::make_unique<test_game_t<B>>(files, ranks);
  for (const char* text : {"slide (A,D)", "slide (H,V)", "leap (1,2)", "leap (1,0)|(1,1)",
                           "step N", "step NE, NW", "step 2N"})
    g->word(text);
  g->add("Knight", "N,n", "N", "leap (1,2)");
  g->add("Bishop", "B,b", "B", "slide (A,D)");
  g->add("Rook", "R,r", "R", "slide (H,V)");
  g->add("Queen", "Q,q", "Q", "slide (H,V);slide (A,D)");
  g->add("King", "K,k", "K", "leap (1,0)|(1,1)", nullptr, pf_royal);
  g->add("Pawn", "P,p", " ", "step N", "step NE, NW", pf_set_ep | pf_take_ep | pf_no_return);
  g->promotion(pawn, 0, G::rank_mask[ranks - 1], G::rank_mask[0],
               1u << queen | 1u << rook | 1u << bishop | 1u << knight);
  g->special(pawn, G::rank_mask[1], G::rank_mask[ranks - 2], "step 2N");
  g->pieces().max_count[king][0] = g->pieces().max_count[king][1] = 1;
  if (files == 8) {
    const int top = (ranks - 1) * files;
    g->castling(0, 4, 6, 7);
    g->castling(0, 4, 2, 0);
    g->castling(1, top + 4, top + 6, top + 7);
    g->castling(1, top + 4, top + 2, top);
    g->castling_types(king, rook);
  }
  g->finish(rules);
  return g;
}

// Crazyhouse: chess with promoted forms (types 6-9) that go to the hand as
// pawns, drops and captures to the capturer's hand.
template <bitboard_width B>
std::unique_ptr<test_game_t<B>> make_crazyhouse() {
  using G = board_geometry_t<B>;
  auto g = make_chess<B>(8, 8, rf_allow_drop | rf_keep_capture);
  const int n = g->add("Knight", "N~,n~", "N~", "leap (1,2)");
  g->add("Bishop", "B~,b~", "B~", "slide (A,D)");
  g->add("Rook", "R~,r~", "R~", "slide (H,V)");
  g->add("Queen", "Q~,q~", "Q~", "slide (H,V);slide (A,D)");
  g->promotion(pawn, 0, G::rank_mask[7], G::rank_mask[0], 0xfu << n);
  piece_table_t<B>& p = g->pieces();
  for (int t = n; t < n + 4; t++) p.hand_type[t] = pawn;
  p.promotion_targets[pawn] = 0xfu << n;
  for (int t = 0; t < p.count; t++) {
    const B both = G::board_all & ~(t == pawn ? G::rank_mask[0] | G::rank_mask[7] : B(0));
    p.drop_zone[0][t] = p.drop_zone[1][t] = both;
  }
  mask_movegen_tables(g->movegen());
  finalise_movegen(g->movegen());
  return g;
}

// Moves of the side to move through the game-level entry.
template <bitboard_width B>
std::vector<move_t> player_moves(test_game_t<B>& g, bool captures_only = false) {
  movelist_t list;
  movelist_init(list);
  generate_player_moves(g.movegen(), list, g.board(), g.board().side_to_move, captures_only,
                        ~uint32_t(0));
  std::vector<move_t> moves(list.moves, list.moves + list.count);
  movelist_release(list);
  return moves;
}

// Moves of one generator request through the full entry.
template <bitboard_width B>
std::vector<move_t> masked_moves(test_game_t<B>& g, B from_mask, B to_mask,
                                 uint32_t promotion_mask = ~0u, uint32_t hand_mask = ~0u,
                                 uint32_t decline_mask = ~0u, bool no_drops = false) {
  movelist_t list;
  movelist_init(list);
  generate_moves_masked(g.movegen(), list, g.board(), from_mask, to_mask,
                        g.board().side_to_move, promotion_mask, hand_mask, decline_mask,
                        no_drops);
  std::vector<move_t> moves(list.moves, list.moves + list.count);
  movelist_release(list);
  return moves;
}

// Leaf-counting perft with make and unmake on a copy of the game's board;
// a move is legal when it leaves the mover's royal pieces out of check.
template <bitboard_width B>
uint64_t perft(const movegen_t<B>& movegen, board_t<B>& board, int depth,
               std::vector<movelist_t>& lists) {
  movelist_t& list = lists[depth];
  const int side = board.side_to_move;
  generate_player_moves(movegen, list, board, side, false, ~uint32_t(0));
  uint64_t nodes = 0;
  for (int i = 0; i < list.count; i++) {
    const move_t move = list.moves[i];
    move_undo_t<B> undo;
    board.do_move(move, undo);
    if (!player_in_check(movegen, board, side)) {
      if (depth == 1) {
        nodes++;
      } else {
        board.set_check_state(player_in_check(movegen, board, board.side_to_move));
        nodes += perft(movegen, board, depth - 1, lists);
      }
    }
    board.undo_move(move, undo);
  }
  return nodes;
}

template <bitboard_width B>
uint64_t perft(test_game_t<B>& g, int depth) {
  std::vector<movelist_t> lists(depth + 1);
  for (movelist_t& list : lists) movelist_init(list);
  board_t<B> board;
  board.copy_board(g.board());
  const uint64_t nodes = depth == 0 ? 1 : perft(g.movegen(), board, depth, lists);
  for (movelist_t& list : lists) movelist_release(list);
  return nodes;
}

// A neutral rendering of a move word for the tests, field by field:
// pickups "x<square>", swaps "<from>-<to>", drops "<symbol>@<square>" and
// the hold field "[+<symbol>]" (into the hand) or "[-<symbol>]".
template <bitboard_width B>
std::string describe(test_game_t<B>& g, move_t move) {
  std::string out;
  auto part = [&](const char* a, const char* b = "", const char* c = "") {
    if (!out.empty()) out.push_back(' ');
    out.append(a).append(b).append(c);
  };
  auto symbol = [&](int code) {
    const char* s = g.pieces().symbols[piece_code_type(code)][piece_code_side(code)];
    return s ? s : "?";
  };
  for (int i = 0; i < move_pickups(move); i++) part("x", square_names[move_pickup_square(move, i)]);
  for (int i = 0; i < move_swaps(move); i++)
    part(square_names[move_swap_from_square(move, i)], "-",
         square_names[move_swap_to_square(move, i)]);
  for (int i = 0; i < move_drops(move); i++)
    part(symbol(move_drop_piece(move, i)), "@", square_names[move_drop_square(move, i)]);
  if (move_has_hold(move)) {
    const int hold = move_hold(move);
    part(hold_goes_into_hand(hold) ? "[+" : "[-",
         symbol(piece_code(hold_piece_type(hold), hold_side(hold))), "]");
  }
  return out;
}

template <bitboard_width B>
std::string describe(test_game_t<B>& g, const std::vector<move_t>& moves) {
  std::string out;
  for (move_t m : moves) out += (out.empty() ? "" : ", ") + describe(g, m);
  return out;
}
