/*
 * Checks the three writers of move text: move_to_string for coordinates, move_to_lan for the long
 * form and move_to_san for the short one. One table runs each move shape through all three, and
 * separate tests cover the null move, castling flags, disambiguation against a move list and
 * buffer ownership. The writers depend on global square names and piece letters, which the fixture
 * installs before each test. Expected strings are exact, including the blank that stands for a
 * pawn.
 */
#include "game/move_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/piece_table.h"
#include "game/squares.h"

namespace {

// Piece types of the letter set the writers see: a chess set, a gated
// piece H and a promoted rook written "+R".
enum { pawn, knight, bishop, rook, queen, king, hawk, dragon, type_count };

// Square numbers on 8 x 8.
enum : int {
  a1 = 0, b1 = 1, c1 = 2, d1 = 3, e1 = 4, f1 = 5, g1 = 6, h1 = 7,
  b2 = 9, d2 = 11, e2 = 12, a3 = 16, c3 = 18, f3 = 21,
  e4 = 28, h4 = 31, a5 = 32, b5 = 33, d5 = 35, e5 = 36, d6 = 43,
  e7 = 52, d8 = 59, e8 = 60
};

constexpr int white(int type) { return piece_code(type, 0); }

// Both strings are indexed by the piece type enum, so their order must follow it: entry 7 is the
// plus of dragon, and piece_letters2 supplies the R behind it. Clearing that table first removes
// second letters left by an earlier setup. A pawn is blank in one string and P in the other,
// compare " @e4" with "P@e4".
void install_letters() {
  init_square_names(8, 8);
  std::strcpy(piece_letters, " NBRQKH+");
  std::memset(piece_letters2, 0, sizeof(piece_letters2));
  piece_letters2[dragon] = 'R';
  std::strcpy(drop_letters, "PNBRQKH+");
}

class MoveText : public ::testing::Test {
 protected:
  void SetUp() override { install_letters(); }
};

struct text_case_t {
  const char* what;
  move_t move;
  const char* coordinate;  // Neither castling flag.
  const char* lan;
  const char* san;  // No list, no "O-O".
};

// In coordinates each victim off the direct path adds a leg: a knight from a1 taking b2 and d2 on
// its way to c3 gives "a1b2,b2d2,d2c3". The pawn's en passant is the exception and stays "e5d6".
// LAN and SAN put a slash before a gated piece on a quiet move only. In the last row the hold is a
// rook while a dragon lands, so the coordinate form names the rook and adds a plus.
const text_case_t text_cases[] = {
    {"pawn push", encode_normal_move(white(pawn), e2, e4), "e2e4", " e2-e4", " e4"},
    {"knight", encode_normal_move(white(knight), g1, f3), "g1f3", "Ng1-f3", "Nf3"},
    {"promotion", encode_promotion_move(white(pawn), e7, e8, white(queen)), "e7e8q", " e7-e8Q",
     " e8Q"},
    {"capture promotion", encode_capture_promotion_move(white(pawn), e7, d8, d8, white(queen)),
     "e7d8q", " e7xd8Q", " exd8Q"},
    {"en passant", encode_capture_move(white(pawn), e5, d6, d5), "e5d6", " e5xd6", " exd6"},
    {"promotion in place", encode_promotion_move(white(pawn), e7, e7, white(queen)), "e7e7q",
     " e7-e7Q", " e7Q"},
    {"pawn drop", encode_drop_move(white(pawn), e4), "P@e4", " @e4", "P@e4"},
    {"quiet gating", add_gate_drop(encode_normal_move(white(knight), b1, c3), white(hawk), b1),
     "b1c3h", "Nb1-c3/H", "Nc3/H"},
    {"capture with gating",
     add_gate_drop(encode_capture_move(white(knight), b1, c3, c3), white(hawk), b1), "b1c3h",
     "Nb1-c3H", "Nc3H"},
    {"pickup", encode_pickup_move(white(knight), e4, white(knight)), "@@e4", "N^e4", "N^e4"},
    {"pawn pickup", encode_pickup_move(white(pawn), e4, white(pawn)), "@@e4", " ^e4", "P^e4"},
    {"two victims, last on target", encode_double_capture_move(white(knight), a1, c3, b2, c3),
     "a1b2,b2c3", "Na1xb2xc3", "Na1xb2xc3"},
    {"two victims off target", encode_double_capture_move(white(knight), a1, c3, b2, d2),
     "a1b2,b2d2,d2c3", "Na1xb2xd2-c3", "Na1xb2xd2-c3"},
    {"capture off the path", encode_capture_move(white(knight), a1, c3, b2), "a1b2,b2c3",
     "Na1xb2-c3", "Nxb2-c3"},
    {"promoted piece", encode_normal_move(white(dragon), b2, b5), "b2b5", "+Rb2-b5", "+Rb5"},
    {"promotion to a plus piece", encode_promotion_move(white(rook), b2, b5, white(dragon)),
     "b2b5+", "Rb2-b5+", "Rb5+"},
    {"drop that promotes",
     move_add_hold(move_add_drop(move_with_mover(white(dragon)), white(dragon), e4),
                   white(rook), false),
     "R@e4+", "+@e4", "+R@e4"},
};

TEST_F(MoveText, WritesEveryShapeInAllThreeNotations) {
  for (const text_case_t& c : text_cases) {
    SCOPED_TRACE(c.what);
    // The other arguments are left at their defaults, so this is the form without either castling
    // flag.
    EXPECT_STREQ(move_to_string(c.move), c.coordinate);
    EXPECT_STREQ(move_to_lan(c.move), c.lan);
    EXPECT_STREQ(move_to_san(c.move, nullptr), c.san);
  }
}

TEST_F(MoveText, NullMove) {
  EXPECT_STREQ(move_to_string(null_move), "@@@@");
  EXPECT_STREQ(move_to_san(null_move, nullptr), "(pass)");
}

TEST_F(MoveText, CastlingForms) {
  const move_t short_castle = encode_castle_move(white(king), e1, g1, h1, f1);
  EXPECT_STREQ(move_to_string(short_castle, true, false), "O-O");
  // The second flag writes the king onto its partner's square, h1, instead of its real target g1.
  EXPECT_STREQ(move_to_string(short_castle, false, true), "e1h1");
  EXPECT_STREQ(move_to_string(short_castle, false, false), "e1g1");
  EXPECT_STREQ(move_to_lan(short_castle), "O-O");
  EXPECT_STREQ(move_to_san(short_castle, nullptr, nullptr, true), "O-O");
  // Without the flag SAN names only the king's own move, which reads like an ordinary king move to
  // g1.
  EXPECT_STREQ(move_to_san(short_castle, nullptr, nullptr, false), "Kg1");

  const move_t long_castle = encode_castle_move(white(king), e1, c1, a1, d1);
  EXPECT_STREQ(move_to_string(long_castle, true, false), "O-O-O");
  EXPECT_STREQ(move_to_lan(long_castle), "O-O-O");

  // A king that steps next to its start square: both legs are written.
  const move_t step_castle = encode_castle_move(white(king), e1, f1, h1, e1);
  // Plain "e1f1" would be the same text as an ordinary king step, so the partner's leg is needed
  // to tell the two apart.
  EXPECT_STREQ(move_to_string(step_castle), "e1f1,h1e1");
  EXPECT_STREQ(move_to_san(step_castle, nullptr), "Kxh1-f1");
  EXPECT_STREQ(move_to_san(step_castle, nullptr, nullptr, true), "O-O");

  // Gating while castling names the square the gated piece enters on.
  const move_t gate_on_king = add_gate_drop(short_castle, white(hawk), e1);
  const move_t gate_on_rook = add_gate_drop(short_castle, white(hawk), h1);
  // Gating overrides the castling flag here: the text stays in coordinates because it must show
  // the gated piece and its square. When the piece enters on the partner's square, that square is
  // written first, giving "h1e1h".
  EXPECT_STREQ(move_to_string(gate_on_king, true, false), "e1g1h");
  EXPECT_STREQ(move_to_string(gate_on_rook, false, false), "h1e1h");
  EXPECT_STREQ(move_to_lan(gate_on_rook), "O-O/Hh1");
  EXPECT_STREQ(move_to_san(gate_on_king, nullptr, nullptr, true), "O-O/He1");
}

// A list of moves for disambiguation.
struct move_list_fixture_t {
  movelist_t list;
  // The list is owned by this object and released with it, so pointers to it are good only while
  // the fixture lives.
  explicit move_list_fixture_t(const std::vector<move_t>& moves) {
    movelist_init(list);
    for (move_t m : moves) movelist_push(list, m);
  }
  ~move_list_fixture_t() { movelist_release(list); }
};

TEST_F(MoveText, SanDisambiguatesByFileThenRankThenSquare) {
  const move_t nb1d2 = encode_normal_move(white(knight), b1, d2);
  const move_t nf3d2 = encode_normal_move(white(knight), f3, d2);
  // Knights from b1 and f3 both reach d2 and stand on different files, so the file letter is
  // enough. The move to c3 has another target and does not compete.
  move_list_fixture_t knights({nb1d2, nf3d2, encode_normal_move(white(knight), b1, c3)});
  EXPECT_STREQ(move_to_san(nb1d2, &knights.list), "Nbd2");
  EXPECT_STREQ(move_to_san(nf3d2, &knights.list), "Nfd2");

  // Both rooks stand on the a-file, so a file letter would settle nothing and the rank is written
  // instead.
  const move_t ra1a3 = encode_normal_move(white(rook), a1, a3);
  move_list_fixture_t rooks({ra1a3, encode_normal_move(white(rook), a5, a3)});
  EXPECT_STREQ(move_to_san(ra1a3, &rooks.list), "R1a3");

  // The queen on h4 shares its rank with the one on e4 and its file with the one on h1. Neither
  // part alone is unique, so the whole square is written.
  const move_t qh4e1 = encode_normal_move(white(queen), h4, e1);
  move_list_fixture_t queens({qh4e1, encode_normal_move(white(queen), e4, e1),
                              encode_normal_move(white(queen), h1, e1)});
  EXPECT_STREQ(move_to_san(qh4e1, &queens.list), "Qh4e1");

  // A capture and a quiet move to the same square do not compete, nor do
  // promotions to different pieces.
  move_list_fixture_t mixed({nb1d2, encode_capture_move(white(knight), f3, d2, d2)});
  // A quiet knight move is compared only with other quiet ones, so no file letter appears although
  // the knight on f3 can take on d2.
  EXPECT_STREQ(move_to_san(nb1d2, &mixed.list), "Nd2");
  const move_t e7e8q = encode_promotion_move(white(pawn), e7, e8, white(queen));
  move_list_fixture_t promotions(
      {e7e8q, encode_promotion_move(white(pawn), e7, e8, white(knight))});
  EXPECT_STREQ(move_to_san(e7e8q, &promotions.list), " e8Q");
}

TEST_F(MoveText, WritersUseTheCallersBufferOrTheirOwn) {
  char buffer[move_text_size];
  const move_t m = encode_normal_move(white(knight), g1, f3);
  EXPECT_EQ(move_to_string(m, false, false, buffer), buffer);
  EXPECT_STREQ(buffer, "g1f3");
  const char* first = move_to_lan(m);
  // Without a buffer, successive calls return the same storage. The second call overwrites the
  // first text, so a caller must copy or use a result before calling this writer again.
  EXPECT_EQ(move_to_lan(encode_normal_move(white(knight), b1, c3)), first);
  EXPECT_STREQ(first, "Nb1-c3");
}

}  // namespace
