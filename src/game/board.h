#pragma once
// The position of one game: colour and per-type square sets, royal,
// unmoved and en-passant sets, the piece type on each square, holdings, the
// two hash keys, state bits and counters. do_move applies a move word and
// fills an undo record; undo_move takes it back exactly.
//
// Both keys change incrementally: every piece put or removed XORs its piece
// key into both, every change of the side to move the side key, and every
// change of a holdings count the hold key of the count into the full key
// only. The castling keys are the game's business (update_castle_key).

#include <cstdint>
#include <cstring>

#include "game/bitboard.h"
#include "game/flags.h"
#include "game/geometry.h"
#include "game/hash_keys.h"
#include "game/move.h"
#include "game/piece_table.h"

// Bits of board_t::status.
constexpr uint8_t status_in_check = 0x1;       // The side to move is in check.
constexpr uint8_t status_shak_white = 0x2;     // White, to move, is checked by a shak piece.
constexpr uint8_t status_shak_black = 0x4;     // The same for black.
constexpr uint8_t status_no_retaliate = 0x8;   // The last move took a no_retaliate piece.

// Hold keys exist for counts 0 to 127; larger counts share the last key so
// that no count can index past the table.
constexpr int hold_key_index(int count) { return count < 127 ? count : 127; }

// What undo_move cannot recompute from the move word.
template <bitboard_width B>
struct move_undo_t {
  B unmoved;
  B ep;
  uint64_t board_key;
  uint64_t key;
  uint8_t fifty;
  uint8_t checks[2];
  uint8_t ep_victim;
  uint8_t status;
  uint8_t taken[3];  // Piece code on each pickup square, in pickup order.
};

template <bitboard_width B>
struct board_t {
  static constexpr int S = bitboard_bits<B>;

  B side[2];             // Squares of white's and of black's pieces.
  B type[max_piece_types];  // Squares of each piece type, both colours.
  B flag[2];             // Flag squares each side must occupy.
  B royal;
  B unmoved;             // Pieces that have not moved since set-up.
  B ep;                  // En-passant squares of the last move.
  int8_t piece[S];       // Type on each occupied square; stale on empty ones.
  uint8_t holdings[max_piece_types][2];
  uint64_t key;          // Full hash key.
  uint64_t board_key;    // Hash key without the holdings.
  rule_flags_t rule_flags;
  uint8_t status;
  uint8_t ep_victim;     // Square of the piece en passant can take.
  uint8_t fifty;         // Moves since the last irreversible move.
  uint8_t checks[2];     // Times each side was found in check when to move.
  int side_to_move;
  const piece_table_t<B>* pieces;
  int display_files, display_ranks;
  int square_to_display[128];

  B occupied() const { return side[0] | side[1]; }

  // 0 when white has the piece on the square, 1 otherwise.
  int side_on(int square) const { return is_set(side[1], square) ? 1 : 0; }
  int piece_code_on(int square) const { return piece_code(piece[square], side_on(square)); }

  bool has_flag(int piece_type, piece_flags_t bits) const {
    return pieces && (pieces->flags[piece_type] & bits);
  }

  void put_piece(int piece_type, int piece_side, int square) {
    place_piece(piece_type, piece_side, square);
    const uint64_t k = piece_key[piece_type][piece_side][square];
    key ^= k;
    board_key ^= k;
  }

  void remove_piece(int piece_type, int piece_side, int square) {
    lift_piece(piece_type, piece_side, square);
    const uint64_t k = piece_key[piece_type][piece_side][square];
    key ^= k;
    board_key ^= k;
  }

  // put_piece and remove_piece without the keys, for undo_move, which
  // takes the keys back from its record.
  void place_piece(int piece_type, int piece_side, int square) {
    assert(piece_type >= 0 && piece_type < max_piece_types && (piece_side & ~1) == 0);
    assert(square >= 0 && square < S);
    const B bit = square_set<B>(square);
    side[piece_side] |= bit;
    type[piece_type] |= bit;
    piece[square] = int8_t(piece_type);
    if (has_flag(piece_type, pf_royal)) royal |= bit;
  }

  void lift_piece(int piece_type, int piece_side, int square) {
    assert(piece_type >= 0 && piece_type < max_piece_types && (piece_side & ~1) == 0);
    assert(square >= 0 && square < S);
    const B keep = ~square_set<B>(square);
    side[piece_side] &= keep;
    type[piece_type] &= keep;
    royal &= keep;
    unmoved &= keep;
  }

  void clear_bitboards() {
    std::memset(side, 0, sizeof(side));
    std::memset(type, 0, sizeof(type));
    std::memset(flag, 0, sizeof(flag));
    royal = unmoved = ep = 0;
  }

  // Empties the position; keeps the flag squares, the rule word, the piece
  // table and the display members.
  void clear_board() {
    std::memset(side, 0, sizeof(side));
    std::memset(type, 0, sizeof(type));
    royal = unmoved = ep = 0;
    std::memset(piece, 0, sizeof(piece));
    std::memset(holdings, 0, sizeof(holdings));
    checks[0] = checks[1] = 0;
    key = board_key = 0;
    status = 0;
    ep_victim = 0;
    fifty = 0;
    side_to_move = 0;
  }

  void copy_board(const board_t& source) { *this = source; }

  void set_check_state(bool in_check) {
    status = uint8_t((status & ~status_in_check) | (in_check ? status_in_check : 0));
    if (in_check)
      checks[side_to_move]++;
    else
      status &= uint8_t(~(status_shak_white << side_to_move));
  }

  // One piece more (into_hand) or less of a type in a side's hand.
  void change_holdings(int hold) {
    const int t = hold_piece_type(hold), s = hold_side(hold);
    uint8_t& count = holdings[t][s];
    if (hold_goes_into_hand(hold)) {
      count++;
      key ^= hold_key[t][s][hold_key_index(count)];
    } else {
      key ^= hold_key[t][s][hold_key_index(count)];
      count--;
    }
  }

  // Moves that change holdings only count in games with holdings.
  bool applies_hold(move_t move) const {
    return move_has_hold(move) && (rule_flags & rf_holdings);
  }

  void do_move(move_t move, move_undo_t<B>& undo) {
    undo.unmoved = unmoved;
    undo.key = key;
    undo.board_key = board_key;
    undo.fifty = fifty;
    undo.ep = ep;
    undo.ep_victim = ep_victim;
    undo.status = status;
    undo.checks[0] = checks[0];
    undo.checks[1] = checks[1];

    status &= uint8_t(~status_no_retaliate);

    const int pickups = move_pickups(move);
    for (int i = 0; i < pickups; i++) {
      const int square = move_pickup_square(move, i);
      const int t = piece[square], s = side_on(square);
      undo.taken[i] = uint8_t(piece_code(t, s));
      remove_piece(t, s, square);
      if (s != side_to_move && has_flag(t, pf_no_retaliate)) status |= status_no_retaliate;
    }

    // Lift every swapped piece before putting any down, so that pieces can
    // exchange squares (castling onto the partner's square).
    const int swaps = move_swaps(move);
    int lifted[3];
    for (int i = 0; i < swaps; i++) {
      const int square = move_swap_from_square(move, i);
      const int t = piece[square], s = side_on(square);
      lifted[i] = piece_code(t, s);
      if (s == side_to_move && has_flag(t, pf_no_retaliate)) status &= uint8_t(~status_no_retaliate);
      remove_piece(t, s, square);
    }
    for (int i = 0; i < swaps; i++)
      put_piece(piece_code_type(lifted[i]), piece_code_side(lifted[i]), move_swap_to_square(move, i));

    const int drops = move_drops(move);
    for (int i = 0; i < drops; i++) {
      const int code = move_drop_piece(move, i);
      put_piece(piece_code_type(code), piece_code_side(code), move_drop_square(move, i));
    }

    if (applies_hold(move)) change_holdings(move_hold(move));

    ep_victim = 0;
    ep = 0;
    if (move_is_ep_setter(move)) {
      ep = board_geometry_t<B>::between[move_from(move)][move_to(move)];
      ep_victim = uint8_t(move_to(move));
    }

    if (!move_keeps_side(move)) {
      side_to_move ^= 1;
      key ^= side_key;
      board_key ^= side_key;
    }

    if (move_is_irreversible(move))
      fifty = 0;
    else
      fifty++;

    set_check_state(false);
  }

  void undo_move(move_t move, const move_undo_t<B>& undo) {
    if (!move_keeps_side(move)) side_to_move ^= 1;

    const int drops = move_drops(move);
    for (int i = 0; i < drops; i++) {
      const int code = move_drop_piece(move, i);
      lift_piece(piece_code_type(code), piece_code_side(code), move_drop_square(move, i));
    }

    const int swaps = move_swaps(move);
    int lifted[3];
    for (int i = 0; i < swaps; i++) {
      const int square = move_swap_to_square(move, i);
      lifted[i] = piece_code_on(square);
      lift_piece(piece_code_type(lifted[i]), piece_code_side(lifted[i]), square);
    }
    for (int i = 0; i < swaps; i++)
      place_piece(piece_code_type(lifted[i]), piece_code_side(lifted[i]),
                  move_swap_from_square(move, i));

    const int pickups = move_pickups(move);
    for (int i = 0; i < pickups; i++)
      place_piece(piece_code_type(undo.taken[i]), piece_code_side(undo.taken[i]),
                  move_pickup_square(move, i));

    // Step the count back; the key comes back with the record below.
    if (applies_hold(move)) {
      const int hold = move_hold(move);
      uint8_t& count = holdings[hold_piece_type(hold)][hold_side(hold)];
      if (hold_goes_into_hand(hold))
        count--;
      else
        count++;
    }

    unmoved = undo.unmoved;
    key = undo.key;
    board_key = undo.board_key;
    fifty = undo.fifty;
    ep = undo.ep;
    ep_victim = undo.ep_victim;
    status = undo.status;
    checks[0] = undo.checks[0];
    checks[1] = undo.checks[1];
  }

  // For the game's make_move: toggles the castling key of (side, wing) in
  // both keys when the squares of mask that must be unmoved changed since
  // the saved unmoved set.
  void update_castle_key(B saved_unmoved, int castle_side, int wing, B mask) {
    if ((saved_unmoved & mask) != (unmoved & mask)) {
      key ^= castle_key[castle_side][wing];
      board_key ^= castle_key[castle_side][wing];
    }
  }

  // XOR of the piece keys of the pieces on the board: what FEN set-up
  // starts both keys from.
  uint64_t piece_keys() const {
    uint64_t k = 0;
    for (int s = 0; s < 2; s++)
      for (B set = side[s]; set;) {
        const int square = pop_square(set);
        k ^= piece_key[piece[square]][s][square];
      }
    return k;
  }
};

extern template struct board_t<bb64_t>;
extern template struct board_t<bb128_t>;
