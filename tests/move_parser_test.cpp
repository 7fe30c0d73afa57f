/*
 * Checks how typed text is matched to a move word. The fixture fills one list with moves that
 * partly share their squares, and find_move_by_text must pick the one whose written form fits, or
 * return 0. A small fake game then shows where move_string_to_move takes its candidates from: the
 * list it is given, or freshly generated legal moves when that pointer is null. Square names and
 * letter tables are globals, so they are installed before each test.
 */
#include "game/move_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/piece_table.h"
#include "game/squares.h"

namespace {

enum { pawn, knight, bishop, rook, queen, king, dragon };

enum : int {
  d1 = 3, e1 = 4, f1 = 5, g1 = 6, h1 = 7, b2 = 9, e2 = 12, f3 = 21,
  e4 = 28, b5 = 33, h5 = 39, e7 = 52, e8 = 60
};

constexpr int white(int type) { return piece_code(type, 0); }

const move_t e2e4 = encode_normal_move(white(pawn), e2, e4);
const move_t ng1f3 = encode_normal_move(white(knight), g1, f3);
const move_t e7e8q = encode_promotion_move(white(pawn), e7, e8, white(queen));
const move_t e7e8n = encode_promotion_move(white(pawn), e7, e8, white(knight));
const move_t rb2b5 = encode_normal_move(white(rook), b2, b5);
// Same squares as the plain rook move, so only the trailing plus tells them apart. "b2b5+" has to
// match this word before the plus is dropped as an ornament, which is what lets "Nf3+" find ng1f3.
const move_t rb2b5_promoting = encode_promotion_move(white(rook), b2, b5, white(dragon));
const move_t qd1h5 = encode_normal_move(white(queen), d1, h5);
const move_t castle = encode_castle_move(white(king), e1, g1, h1, f1);

class MoveParser : public ::testing::Test {
 protected:
  movelist_t list;
  void SetUp() override {
    init_square_names(8, 8);
    // Indexed by piece type: the blank at 0 is the pawn, the plus at 6 the dragon, whose second
    // letter makes it read "+R".
    std::strcpy(piece_letters, " NBRQK+");
    std::memset(piece_letters2, 0, sizeof(piece_letters2));
    piece_letters2[dragon] = 'R';
    std::strcpy(drop_letters, "PNBRQK+");
    movelist_init(list);
    for (move_t m : {e2e4, ng1f3, e7e8q, e7e8n, rb2b5, rb2b5_promoting, qd1h5, castle})
      movelist_push(list, m);
  }
  void TearDown() override { movelist_release(list); }
};

struct parse_case_t {
  const char* text;
  move_t expected;
};

const parse_case_t parse_cases[] = {
    {"e2e4", e2e4},    {"e4", e2e4},          {"e2-e4", e2e4},       {"  e2e4", e2e4},
    {"Pe4", 0},        {"Nf3", ng1f3},        {"Ng1-f3", ng1f3},     {"g1f3", ng1f3},
    {"e8=Q", e7e8q},   {"e8Q", e7e8q},        {"e7e8=q", e7e8q},     {"e7e8q", e7e8q},
    {"e7e8Q", 0},      {"e8N", e7e8n},        {"e7-e8N", e7e8n},     {"Nf3+", ng1f3},
    {"Qh5++", qd1h5},  {"Qh5#", 0},           {"Rb5", rb2b5},        {"b2b5", rb2b5},
    {"b2b5+", rb2b5_promoting},               {"Rb5+", rb2b5_promoting},
    {"O-O", castle},   {"0-0", 0},            {"e1h1", castle},      {"e1g1", castle},
    {"Kg1", 0},        {"", 0},               {"+++", 0},            {"   ", 0},
    // Only the first 15 characters are read: these pluses go one per retry.
    {"e2e4+++++++++++x", e2e4},
};

TEST_F(MoveParser, MatchesEveryWrittenForm) {
  for (const parse_case_t& c : parse_cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(find_move_by_text(c.text, list), c.expected);
  }
}

TEST_F(MoveParser, EarlierMoveWinsASharedRendering) {
  movelist_t twins;
  movelist_init(twins);
  // Both words read "e2e4" and differ only in a flag bit. Getting this one back shows that the
  // search returns the stored word, flags included, and stops at the first match.
  const move_t marked = e2e4 | move_irreversible;
  movelist_push(twins, marked);
  movelist_push(twins, e2e4);
  EXPECT_EQ(find_move_by_text("e2e4", twins), marked);
  movelist_release(twins);
}

// A game stand-in that knows only its legal moves.
struct fake_game_t {
  std::vector<move_t> legal;
  int generated = 0;
  int generate_legal_moves(movelist_t* out) {
    generated++;
    movelist_clear(*out);
    for (move_t m : legal) movelist_push(*out, m);
    return out->count;
  }
};

TEST_F(MoveParser, GameParserUsesTheGivenListOrTheLegalMoves) {
  fake_game_t game{{ng1f3, e2e4}};
  EXPECT_EQ(move_string_to_move(game, "e4", nullptr), e2e4);
  // One generation for the null list; the count is still 1 further down, so a given list is
  // searched without asking the game, even when nothing in it matches.
  EXPECT_EQ(game.generated, 1);

  const int count = list.count;
  EXPECT_EQ(move_string_to_move(game, "O-O", &list), castle);
  EXPECT_EQ(move_string_to_move(game, "Nc3", &list), null_move);
  EXPECT_EQ(game.generated, 1);
  EXPECT_EQ(list.count, count);
}

}  // namespace
