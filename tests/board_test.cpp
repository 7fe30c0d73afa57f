// Make and unmake of every move-word shape on hand-built positions, for
// both bitboard widths: the position, both keys and every counter come back
// exactly, and the keys always equal keys computed from scratch.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/board.h"
#include "game/geometry.h"
#include "game/hash_keys.h"
#include "game/move.h"
#include "game/piece_table.h"
#include "game/squares.h"

namespace {

enum { pawn, knight, rook, king, guard, queen };
constexpr int white = 0, black = 1;

template <bitboard_width B>
struct board_size;
template <>
struct board_size<bb64_t> {
  static constexpr int files = 8, ranks = 8;
};
// Ten by ten, so that squares above 63 are used.
template <>
struct board_size<bb128_t> {
  static constexpr int files = 10, ranks = 10;
};

template <bitboard_width B>
class BoardTest : public ::testing::Test {
 protected:
  static constexpr int F = board_size<B>::files;
  static constexpr int R = board_size<B>::ranks;

  std::unique_ptr<piece_table_t<B>> table = std::make_unique<piece_table_t<B>>();
  board_t<B> board{};

  // The square of file f (0 = a) and rank r counted from white's side (0 = first).
  static int sq(int f, int r) { return r * F + f; }
  // The same, counted from black's side.
  static int bsq(int f, int r) { return (R - 1 - r) * F + f; }
  static int code(int t, int s) { return piece_code(t, s); }

  void SetUp() override {
    init_hash_keys();
    init_square_names(F, R);
    init_bitboard_geometry<B>(F, R);

    const B no_zones[2] = {0, 0};
    table->add_piece_type(0, 0, pf_set_ep | pf_take_ep, no_zones, "Q", "Pawn", "P,p", " ", 100);
    table->add_piece_type(0, 0, 0, no_zones, nullptr, "Knight", "N,n", "N", 300);
    table->add_piece_type(0, 0, 0, no_zones, nullptr, "Rook", "R,r", "R", 500);
    table->add_piece_type(0, 0, pf_royal, no_zones, nullptr, "King", "K,k", "K", 0);
    table->add_piece_type(0, 0, pf_no_retaliate, no_zones, nullptr, "Guard", "X,x", "X", 200);
    table->add_piece_type(0, 0, 0, no_zones, nullptr, "Queen", "Q,q", "Q", 900);

    board.clear_bitboards();
    board.clear_board();
    board.pieces = table.get();
    board.rule_flags = rf_keep_capture | rf_allow_drop | rf_gate_drop;
  }

  // Places a piece as the FEN reader does: unmoved, keys from the pieces alone.
  void place(int t, int s, int square) {
    board.put_piece(t, s, square);
    board.unmoved |= square_set<B>(square);
  }

  // XOR of the hold keys that take a count from `from` to `to`.
  static uint64_t hold_delta(int t, int s, int from, int to) {
    uint64_t k = 0;
    for (int c = std::min(from, to) + 1; c <= std::max(from, to); c++)
      k ^= hold_key[t][s][hold_key_index(c)];
    return k;
  }

  // The keys a position must have, given the one it was set up as.
  void expect_keys_from_scratch(const board_t<B>& start) {
    uint64_t expected = board.piece_keys();
    if (board.side_to_move != start.side_to_move) expected ^= side_key;
    EXPECT_EQ(board.board_key, expected ^ start.board_key ^ start.piece_keys());
    for (int t = 0; t < max_piece_types; t++)
      for (int s = 0; s < 2; s++) expected ^= hold_delta(t, s, start.holdings[t][s], board.holdings[t][s]);
    EXPECT_EQ(board.key, expected ^ start.key ^ start.piece_keys());
  }

  // The sets agree with each other and with the piece array.
  void expect_consistent() {
    EXPECT_EQ(board.side[0] & board.side[1], B(0));
    B all_types = 0;
    for (int t = 0; t < max_piece_types; t++) {
      EXPECT_EQ(all_types & board.type[t], B(0)) << "type " << t;
      all_types |= board.type[t];
      for (B set = board.type[t]; set;) EXPECT_EQ(board.piece[pop_square(set)], t);
    }
    EXPECT_EQ(all_types, board.occupied());
    B royal = 0;
    for (int t = 0; t < table->count; t++)
      if (table->is_royal(t)) royal |= board.type[t];
    EXPECT_EQ(board.royal, royal);
  }
};

// Every member equal, except the stale piece entries of empty squares.
template <bitboard_width B>
void expect_same_position(const board_t<B>& a, const board_t<B>& b) {
  for (int s = 0; s < 2; s++) {
    EXPECT_EQ(a.side[s], b.side[s]);
    EXPECT_EQ(a.flag[s], b.flag[s]);
    EXPECT_EQ(a.checks[s], b.checks[s]);
  }
  for (int t = 0; t < max_piece_types; t++) {
    EXPECT_EQ(a.type[t], b.type[t]) << "type " << t;
    EXPECT_EQ(a.holdings[t][0], b.holdings[t][0]) << "white holdings of " << t;
    EXPECT_EQ(a.holdings[t][1], b.holdings[t][1]) << "black holdings of " << t;
  }
  EXPECT_EQ(a.royal, b.royal);
  EXPECT_EQ(a.unmoved, b.unmoved);
  EXPECT_EQ(a.ep, b.ep);
  for (B set = a.occupied(); set;) {
    const int square = pop_square(set);
    EXPECT_EQ(a.piece[square], b.piece[square]) << "square " << square;
  }
  EXPECT_EQ(a.key, b.key);
  EXPECT_EQ(a.board_key, b.board_key);
  EXPECT_EQ(a.rule_flags, b.rule_flags);
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.ep_victim, b.ep_victim);
  EXPECT_EQ(a.fifty, b.fifty);
  EXPECT_EQ(a.side_to_move, b.side_to_move);
  EXPECT_EQ(a.pieces, b.pieces);
}

using widths = ::testing::Types<bb64_t, bb128_t>;
TYPED_TEST_SUITE(BoardTest, widths);

TYPED_TEST(BoardTest, EveryMoveShapeIsTakenBackExactly) {
  using B = TypeParam;
  auto sq = this->sq;
  auto bsq = this->bsq;
  auto code = this->code;
  board_t<B>& board = this->board;

  // White: king e1, rooks a1 h1, knight b1, pawns e2 d5 (black's fourth
  // rank), guards c3 g5. Black: king e8, rook a8, knight g8, pawn e7, pawn h2,
  // knight f7, guard f6. White holds a knight, black nothing.
  this->place(king, white, sq(4, 0));
  this->place(rook, white, sq(0, 0));
  this->place(rook, white, sq(7, 0));
  this->place(knight, white, sq(1, 0));
  this->place(pawn, white, sq(4, 1));
  this->place(pawn, white, bsq(3, 3));
  this->place(guard, white, sq(2, 2));
  this->place(guard, white, sq(6, 4));
  this->place(king, black, bsq(4, 0));
  this->place(rook, black, bsq(0, 0));
  this->place(knight, black, bsq(6, 0));
  this->place(pawn, black, bsq(4, 1));
  this->place(pawn, black, sq(7, 1));
  this->place(knight, black, bsq(5, 1));
  this->place(guard, black, bsq(5, 2));
  board.holdings[knight][white] = 1;
  board.fifty = 7;

  const move_t irreversible = move_irreversible;
  const std::vector<move_t> moves = {
      // White castles short: king e1-g1, rook h1-f1.
      encode_castle_move(code(king, white), sq(4, 0), sq(6, 0), sq(7, 0), sq(5, 0)),
      // Black pawn double step e7-e5, setting en passant.
      encode_normal_move(code(pawn, black), bsq(4, 1), bsq(4, 3)) | irreversible | move_sets_ep,
      // White takes en passant d5xe6; the pawn goes to white's hand.
      move_add_hold(encode_capture_move(code(pawn, white), bsq(3, 3), bsq(4, 2), bsq(4, 3)),
                    code(pawn, white), true) | irreversible,
      // Black knight takes the guard on c3 into black's hand.
      move_add_hold(encode_capture_move(code(knight, black), bsq(6, 0), sq(2, 2), sq(2, 2)),
                    code(guard, black), true) | irreversible,
      // White drops a pawn on d4.
      encode_drop_move(code(pawn, white), sq(3, 3)) | irreversible,
      // Black rook a8 takes both white pieces on a1 and b1.
      encode_double_capture_move(code(rook, black), bsq(0, 0), sq(1, 0), sq(0, 0), sq(1, 0)) |
          irreversible,
      // White picks its own pawn on d4 up into its hand.
      encode_pickup_move(code(pawn, white), sq(3, 3), code(pawn, white)) | irreversible,
      // Black promotes h2-h1 to a queen.
      encode_promotion_move(code(pawn, black), sq(7, 1), sq(7, 0), code(queen, black)) | irreversible,
      // White promotes e6xf7 to a queen.
      encode_capture_promotion_move(code(pawn, white), bsq(4, 2), bsq(5, 1), bsq(5, 1),
                                    code(queen, white)) | irreversible,
      // Black king e8-d8, gating the guard from the hand onto e8.
      add_gate_drop(encode_normal_move(code(king, black), bsq(4, 0), bsq(3, 0)), code(guard, black),
                    bsq(4, 0)),
      // White passes.
      null_move,
      // Black knight c3-b5, keeping the move.
      encode_normal_move(code(knight, black), sq(2, 2), sq(1, 4)) | move_keep_side,
      // Black king d8 and rook b1 exchange squares.
      encode_castle_move(code(king, black), bsq(3, 0), sq(1, 0), sq(1, 0), bsq(3, 0)),
      // White guard g5 takes the black guard f6.
      encode_capture_move(code(guard, white), sq(6, 4), bsq(5, 2), bsq(5, 2)) | irreversible,
      // White's pawn in hand is dropped on e3 with black to move (a move
      // word names its own side).
      encode_drop_move(code(pawn, white), sq(4, 2)),
  };

  const board_t<B> start = board;
  std::vector<board_t<B>> before;
  std::vector<move_undo_t<B>> undo(moves.size());
  for (size_t i = 0; i < moves.size(); i++) {
    SCOPED_TRACE("move " + std::to_string(i));
    before.push_back(board);
    board.do_move(moves[i], undo[i]);
    this->expect_consistent();
    this->expect_keys_from_scratch(start);
  }
  for (size_t i = moves.size(); i-- > 0;) {
    SCOPED_TRACE("undo " + std::to_string(i));
    board.undo_move(moves[i], undo[i]);
    expect_same_position(board, before[i]);
  }
}

TYPED_TEST(BoardTest, PiecesMoveWhereTheWordSays) {
  using B = TypeParam;
  auto sq = this->sq;
  auto code = this->code;
  board_t<B>& board = this->board;
  this->place(king, white, sq(4, 0));
  this->place(rook, white, sq(7, 0));
  this->place(pawn, white, sq(6, 6));
  this->place(knight, black, sq(7, 7));
  move_undo_t<B> undo;

  // Castling lifts both pieces before putting them down.
  board.do_move(encode_castle_move(code(king, white), sq(4, 0), sq(7, 0), sq(7, 0), sq(4, 0)), undo);
  EXPECT_EQ(board.piece[sq(7, 0)], king);
  EXPECT_EQ(board.piece[sq(4, 0)], rook);
  EXPECT_EQ(board.royal, square_set<B>(sq(7, 0)));
  EXPECT_EQ(board.unmoved & (square_set<B>(sq(7, 0)) | square_set<B>(sq(4, 0))), B(0));
  EXPECT_EQ(board.side_to_move, black);
  EXPECT_EQ(board.fifty, 1);

  // A capture promotion leaves the new piece on the victim's square.
  board.side_to_move = white;
  board.do_move(encode_capture_promotion_move(code(pawn, white), sq(6, 6), sq(7, 7), sq(7, 7),
                                              code(queen, white)) | move_irreversible, undo);
  EXPECT_EQ(board.type[queen], square_set<B>(sq(7, 7)));
  EXPECT_EQ(board.type[pawn] | board.type[knight] | board.side[black], B(0));
  EXPECT_EQ(undo.taken[0], code(pawn, white));
  EXPECT_EQ(undo.taken[1], code(knight, black));
  EXPECT_EQ(board.fifty, 0);
}

TYPED_TEST(BoardTest, DoubleStepSetsEnPassantUntilTheNextMove) {
  using B = TypeParam;
  auto sq = this->sq;
  auto code = this->code;
  board_t<B>& board = this->board;
  this->place(pawn, white, sq(4, 1));
  this->place(knight, black, sq(0, 7));
  move_undo_t<B> undo[2];

  board.do_move(encode_normal_move(code(pawn, white), sq(4, 1), sq(4, 3)) | move_sets_ep, undo[0]);
  EXPECT_EQ(board.ep, square_set<B>(sq(4, 2)));
  EXPECT_EQ(board.ep_victim, sq(4, 3));
  board.do_move(encode_normal_move(code(knight, black), sq(0, 7), sq(1, 5)), undo[1]);
  EXPECT_EQ(board.ep, B(0));
  EXPECT_EQ(board.ep_victim, 0);
  board.undo_move(encode_normal_move(code(knight, black), sq(0, 7), sq(1, 5)), undo[1]);
  EXPECT_EQ(board.ep, square_set<B>(sq(4, 2)));
  EXPECT_EQ(board.ep_victim, sq(4, 3));
}

// Capturing a no_retaliate piece sets the counter-strike state, unless the
// capturer is one itself; every move starts by clearing it.
TYPED_TEST(BoardTest, NoRetaliationState) {
  using B = TypeParam;
  auto sq = this->sq;
  auto code = this->code;
  struct {
    int capturer;
    bool expected;
  } const cases[] = {{guard, false}, {knight, true}, {rook, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capturer);
    this->board.clear_board();
    this->place(c.capturer, white, sq(1, 1));
    this->place(guard, black, sq(2, 3));
    this->place(rook, black, sq(7, 7));
    move_undo_t<B> undo[2];
    this->board.do_move(encode_capture_move(code(c.capturer, white), sq(1, 1), sq(2, 3), sq(2, 3)), undo[0]);
    EXPECT_EQ((this->board.status & status_no_retaliate) != 0, c.expected);
    this->board.do_move(encode_normal_move(code(rook, black), sq(7, 7), sq(7, 6)), undo[1]);
    EXPECT_EQ(this->board.status & status_no_retaliate, 0);
  }
}

TYPED_TEST(BoardTest, HoldFieldIsIgnoredWithoutHoldingsRules) {
  using B = TypeParam;
  auto sq = this->sq;
  auto code = this->code;
  board_t<B>& board = this->board;
  board.rule_flags = rf_forced_capture | rf_taboo;
  this->place(knight, white, sq(1, 1));
  this->place(rook, black, sq(2, 3));
  board.holdings[rook][white] = 2;
  const board_t<B> start = board;
  const move_t move = move_add_hold(encode_capture_move(code(knight, white), sq(1, 1), sq(2, 3), sq(2, 3)),
                                    code(rook, white), true);
  move_undo_t<B> undo;
  board.do_move(move, undo);
  EXPECT_EQ(board.holdings[rook][white], 2);
  EXPECT_EQ(board.key ^ board.board_key, start.key ^ start.board_key);
  board.undo_move(move, undo);
  expect_same_position(board, start);
}

// Counts past 127 share the last hold key, so no count reads past the key
// table, and a count still comes back exactly.
TYPED_TEST(BoardTest, LargeHoldingsCountsStayInsideTheKeyTable) {
  using B = TypeParam;
  auto sq = this->sq;
  auto code = this->code;
  board_t<B>& board = this->board;
  this->place(knight, white, sq(1, 1));
  this->place(rook, black, sq(2, 3));
  const move_t capture = move_add_hold(
      encode_capture_move(code(knight, white), sq(1, 1), sq(2, 3), sq(2, 3)), code(rook, white), true);
  const move_t drop = encode_drop_move(code(rook, white), sq(5, 5));
  for (int count : {0, 126, 127, 128, 200, 254, 255}) {
    for (move_t move : {capture, drop}) {
      SCOPED_TRACE(count);
      board.side_to_move = white;
      board.holdings[rook][white] = uint8_t(count);
      const board_t<B> start = board;
      move_undo_t<B> undo;
      board.do_move(move, undo);
      const int expected = move == capture ? count + 1 : count - 1;
      EXPECT_EQ(board.holdings[rook][white], uint8_t(expected));
      board.undo_move(move, undo);
      expect_same_position(board, start);
    }
  }
}

TYPED_TEST(BoardTest, CheckStateCountsChecksAndClearsShak) {
  board_t<TypeParam>& board = this->board;
  board.side_to_move = black;
  board.status = status_shak_white | status_shak_black;
  board.set_check_state(true);
  EXPECT_EQ(board.status, status_in_check | status_shak_white | status_shak_black);
  EXPECT_EQ(board.checks[black], 1);
  EXPECT_EQ(board.checks[white], 0);
  board.set_check_state(false);
  EXPECT_EQ(board.status, status_shak_white);
  EXPECT_EQ(board.checks[black], 1);
}

TYPED_TEST(BoardTest, CastleKeyChangesOnlyWithTheMaskedRights) {
  using B = TypeParam;
  auto sq = this->sq;
  board_t<B>& board = this->board;
  this->place(king, white, sq(4, 0));
  this->place(rook, white, sq(7, 0));
  this->place(rook, white, sq(0, 0));
  const B short_mask = square_set<B>(sq(4, 0)) | square_set<B>(sq(7, 0));
  const B saved = board.unmoved;
  const uint64_t key = board.key, board_key = board.board_key;

  // The queen-side rook moves: the short wing is unaffected.
  board.unmoved &= ~square_set<B>(sq(0, 0));
  board.update_castle_key(saved, white, 0, short_mask);
  EXPECT_EQ(board.key, key);
  // The king moves: the short wing loses its rights.
  board.unmoved &= ~square_set<B>(sq(4, 0));
  board.update_castle_key(saved, white, 0, short_mask);
  EXPECT_EQ(board.key, key ^ castle_key[white][0]);
  EXPECT_EQ(board.board_key, board_key ^ castle_key[white][0]);
}

TYPED_TEST(BoardTest, ClearBoardKeepsRulesTableFlagsAndDisplay) {
  using B = TypeParam;
  board_t<B>& board = this->board;
  this->place(king, white, this->sq(4, 0));
  board.flag[0] = square_set<B>(3);
  board.display_files = 9;
  board.holdings[pawn][black] = 3;
  board.side_to_move = black;
  board.clear_board();
  EXPECT_EQ(board.occupied() | board.royal | board.unmoved, B(0));
  EXPECT_EQ(board.key | board.board_key, 0u);
  EXPECT_EQ(board.holdings[pawn][black], 0);
  EXPECT_EQ(board.side_to_move, white);
  EXPECT_EQ(board.flag[0], square_set<B>(3));
  EXPECT_EQ(board.display_files, 9);
  EXPECT_EQ(board.pieces, this->table.get());
  EXPECT_NE(board.rule_flags, 0u);
}

}  // namespace
