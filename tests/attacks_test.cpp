// Attack sets of every movement kind, checked square by square against a
// plain coordinate walk on boards of many shapes (taller than wide, wider
// than 64 squares, with cut-out squares), plus the cases that matter most
// by hand and the side-level operations with zones and masks.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "game/board.h"
#include "game/game_template.h"
#include "game/piece_table.h"
#include "movegen/attacks.h"
#include "movement_fixture.h"
#include "variants/variant_table.h"

namespace {

using names_t = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Reference: the movements described by their vectors, walked one square at
// a time over coordinates.

enum kind_t { slide, hop, step, leap, aleap, two_leg, lame, ride };

// A move of dx files towards the higher file letters and dy ranks towards the higher rank numbers.
struct vector_t {
  int dx, dy;
};

// States one movement twice: as text for the parser and as vectors for the reference walk. The
// reference does not read the text, so the two must be kept in agreement by hand.
struct movement_case_t {
  const char* text;
  kind_t kind;
  std::vector<vector_t> vectors;  // Directions, leaps, first legs or rider vectors.
  std::vector<vector_t> second;   // Second legs.
  std::vector<vector_t> mask;     // Mask leaps.
  std::vector<int> steps;         // White step counts by direction N .. NW.
};

// Clockwise from north, so the opposite of direction d is (d + 4) & 7; the step case below relies
// on this.
const vector_t direction_vector[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1},
                                      {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// The eight rotations and reflections of each vector. (1,2) gives eight different leaps, while
// (1,1) gives four, each twice; the duplicates vanish when they are gathered in a bitboard.
std::vector<vector_t> images(const std::vector<vector_t>& vectors) {
  std::vector<vector_t> result;
  for (vector_t v : vectors)
    for (vector_t i : {vector_t{v.dx, v.dy}, {v.dx, -v.dy}, {-v.dx, v.dy}, {-v.dx, -v.dy},
                       {v.dy, v.dx}, {v.dy, -v.dx}, {-v.dy, v.dx}, {-v.dy, -v.dx}})
      result.push_back(i);
  return result;
}

// Slides, hops and asymmetric leaps list each direction in full, because the reference uses their
// vectors as they stand. The other leaps and the rides list one vector per family, which images()
// expands. In "step 3E, 15SW, W, 5S" the counts land at index 2 for E, 5 for SW, 6 for W and 4 for
// S.
const movement_case_t movement_cases[] = {
    {"slide (H)", slide, {{1, 0}, {-1, 0}}, {}, {}, {}},
    {"slide (V)", slide, {{0, 1}, {0, -1}}, {}, {}, {}},
    {"slide (D)", slide, {{1, 1}, {-1, -1}}, {}, {}, {}},
    {"slide (A)", slide, {{1, -1}, {-1, 1}}, {}, {}, {}},
    {"slide (H,V,D,A)", slide, {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}, {}, {}, {}},
    {"hop (H,V)", hop, {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, {}, {}, {}},
    {"hop (D,A)", hop, {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}, {}, {}, {}},
    {"step 2N", step, {}, {}, {}, {2, 0, 0, 0, 0, 0, 0, 0}},
    {"step NE, NW", step, {}, {}, {}, {0, 1, 0, 0, 0, 0, 0, 1}},
    {"step 3E, 15SW, W, 5S", step, {}, {}, {}, {0, 0, 3, 0, 5, 15, 1, 0}},
    {"leap (1,2)", leap, {{1, 2}}, {}, {}, {}},
    {"leap (1,0)|(1,1)", leap, {{1, 0}, {1, 1}}, {}, {}, {}},
    {"leap (0,2)|(3,3)", leap, {{0, 2}, {3, 3}}, {}, {}, {}},
    {"aleap (1,1)|(2,0)|(-1,2)", aleap, {{1, 1}, {2, 0}, {-1, 2}}, {}, {}, {}},
    {"aleap (0,1)|(1,1)|(1,-1)|(-1,-1)|(-1,1)", aleap, {{0, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}}, {}, {}, {}},
    {"leap ((1,1)|(1,0))+((1,1)|(1,0))", two_leg, {{1, 1}, {1, 0}}, {{1, 1}, {1, 0}}, {}, {}},
    {"leap (1,2)+(0,1)", two_leg, {{1, 2}}, {{0, 1}}, {}, {}},
    {"leap ((0,1)+(1,1))&(2,1)", lame, {{0, 1}}, {{1, 1}}, {{2, 1}}, {}},
    {"leap ((1,1)+(1,1))&(2,2)", lame, {{1, 1}}, {{1, 1}}, {{2, 2}}, {}},
    {"ride (2,1)", ride, {{2, 1}}, {}, {}, {}},
    {"ride (3,0)|(1,3)", ride, {{3, 0}, {1, 3}}, {}, {}, {}},
};

// A board as plain coordinates. Squares are numbered rank by rank from a1, so d4 on 8 x 8 is 3 * 8
// + 3 = 27, and the bits of occupancy and result use the same numbers.
struct reference_board_t {
  int files, ranks;
  std::vector<bool> removed;

  bool inside(int f, int r) const { return f >= 0 && f < files && r >= 0 && r < ranks; }
  int index(int f, int r) const { return r * files + f; }
  // The inside test must come first, since index() of a point off the board could lie outside
  // removed or name a square on another rank.
  bool present(int f, int r) const { return inside(f, r) && !removed[index(f, r)]; }

  // The squares the leaps reach from (f, r), as a masked leaper table holds
  // them: on the board and never the square itself.
  std::vector<int> leaps(const std::vector<vector_t>& vectors, int f, int r) const {
    std::vector<int> result;
    for (vector_t i : images(vectors))
      if (present(f + i.dx, r + i.dy) && (i.dx || i.dy)) result.push_back(index(f + i.dx, r + i.dy));
    return result;
  }

  // The expected attack set of one movement from one square. Occupied squares are included
  // whichever side holds them, since the walk knows only occupancy. The side matters for steps and
  // asymmetric leaps alone.
  template <bitboard_width B>
  B attacks(const movement_case_t& c, int square, B occupancy, int side) const {
    const int f0 = square % files, r0 = square / files;
    auto occupied = [&](int f, int r) { return bool((occupancy >> index(f, r)) & 1); };
    B result = 0;
    auto add = [&](int s) { result |= B(1) << s; };
    switch (c.kind) {
      case slide:
      case hop:
        for (vector_t v : c.vectors) {
          // A slide counts as screened from the start; a hop must first pass one occupied square.
          // Hopping from a1 with pieces on a4 and a7, a4 becomes the screen, a5 to a7 are added
          // and a7 ends the walk.
          bool screened = c.kind == slide;
          // The walk is bounded by the grid and not by present(): a cut-out square is left out of
          // the result but does not stop the line.
          for (int f = f0 + v.dx, r = r0 + v.dy; inside(f, r); f += v.dx, r += v.dy) {
            if (present(f, r) && screened) add(index(f, r));
            if (occupied(f, r)) {
              if (screened) break;
              screened = true;
            }
          }
        }
        break;
      case step:
        for (int d = 0; d < 8; d++) {
          // Black's steps are turned by half a circle: for "step 2N" the count 2 at index 0 is
          // read when d is 4, south. NE likewise becomes SW.
          int n = c.steps[side ? (d + 4) & 7 : d];
          vector_t v = direction_vector[d];
          for (int k = 1, f = f0 + v.dx, r = r0 + v.dy; k <= n && inside(f, r);
               k++, f += v.dx, r += v.dy) {
            add(index(f, r));
            // A step walk ends at a cut-out square, which is itself in the set, unlike in the
            // slide case.
            if (occupied(f, r) || !present(f, r)) break;
          }
        }
        break;
      case leap:
        for (int s : leaps(c.vectors, f0, r0)) add(s);
        break;
      case aleap:
        for (vector_t v : c.vectors) {
          // For black only the rank part changes sign, so (-1,2) becomes (-1,-2). This is a
          // reflection, not the half turn used for steps.
          int f = f0 + v.dx, r = r0 + (side ? -v.dy : v.dy);
          if (present(f, r) && (v.dx || v.dy)) add(index(f, r));
        }
        break;
      case two_leg:
      case lame:
        for (int first : leaps(c.vectors, f0, r0)) {
          add(first);
          // An occupied first square stops the lame leaper's second leg; the plain two-leg leaper
          // goes on over it.
          if (c.kind == lame && ((occupancy >> first) & 1)) continue;
          for (int second : leaps(c.second, first % files, first / files)) add(second);
        }
        if (c.kind == lame) {
          // Applied after both legs, so it also removes the first-leg squares: for the horse only
          // the (2,1) leaps remain.
          B mask = 0;
          for (int s : leaps(c.mask, f0, r0)) mask |= B(1) << s;
          result &= mask;
        }
        // A second leg can lead back to the start, which movement_attacks is expected to leave
        // out.
        result &= ~(B(1) << square);
        break;
      case ride:
        // Repeats each leap in a straight line until the grid ends or a landing square is
        // occupied; the squares jumped over are not looked at.
        for (vector_t i : images(c.vectors)) {
          for (int f = f0 + i.dx, r = r0 + i.dy; inside(f, r); f += i.dx, r += i.dy) {
            add(index(f, r));
            if (occupied(f, r)) break;
          }
        }
        break;
    }
    return result;
  }
};

struct shape_t {
  int files, ranks;
  std::vector<std::string> removed;
};

// 16 x 8 and 8 x 16 use all 128 bits, and 4 x 16 and 16 x 4 all 64. Shapes with cut-out squares
// test walks that meet a hole in the middle or at the edge.
const shape_t shapes[] = {
    {5, 5, {}},
    {6, 6, {}},
    {8, 8, {}},
    {9, 9, {}},
    {9, 10, {}},
    {10, 8, {}},
    {10, 10, {"a1", "j10", "e5", "f6"}},
    {12, 8, {}},
    // Files a and l cut out except their corners, as on a board with
    // squares beyond the corners.
    {12, 10, {"a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9",
              "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9"}},
    {16, 8, {}},
    {8, 16, {"d8", "e9"}},
    {5, 8, {}},
    {6, 8, {}},
    {8, 10, {}},
    {7, 9, {"d5"}},
    {4, 16, {}},
    {16, 4, {}},
};

// Compares the real attack sets with the reference for one shape and one bitboard width. All texts
// are parsed before finalise(), and attacks are asked for only after it.
template <bitboard_width B>
void check_shape(const shape_t& shape) {
  sized_board_t<B> board(shape.files, shape.ranks, shape.removed);
  reference_board_t reference{shape.files, shape.ranks,
                              std::vector<bool>(shape.files * shape.ranks, false)};
  for (const std::string& name : shape.removed) reference.removed[board.square(name)] = true;
  std::vector<movement_t> words;
  for (const movement_case_t& c : movement_cases) words.push_back(board.parse(c.text));
  board.finalise();

  // Read after the board has been built, because the geometry is static per width and depends on
  // the shape.
  const B all = board_geometry_t<B>::board_all;
  // The seed comes from the shape alone, 8 * 31 + 8 = 256 for 8 x 8, so a failure comes back on
  // the next run.
  std::mt19937_64 random(shape.files * 31 + shape.ranks);
  for (int trial = 0; trial < 24; trial++) {
    // From sparse to crowded occupancies.
    B occupancy = 0;
    // Out of 8: density 0 leaves the board empty and 5 fills about five squares in eight. The 24
    // trials go through the six densities four times.
    const int density = trial % 6;
    for (int s = 0; s < shape.files * shape.ranks; s++)
      if (int(random() % 8) < density) occupancy |= B(1) << s;
    // Cut-out squares must be empty, as an occupied one would block lines in the reference.
    occupancy &= all;
    const int side = trial & 1;
    for (int square = 0; square < shape.files * shape.ranks; square++) {
      if (!((all >> square) & 1)) continue;
      for (size_t i = 0; i < words.size(); i++) {
        const movement_case_t& c = movement_cases[i];
        B got = movement_attacks(board.tables(), words[i], square, occupancy, side);
        B expected = reference.attacks(c, square, occupancy, side);
        // Equal sets are passed over before any square names are built: 8 x 8 alone makes 24 * 64
        // * 21 = 32256 comparisons per width. The assertion leaves check_shape at the first
        // difference, and the test goes on with the next shape.
        if (got == expected) continue;
        ASSERT_EQ(board.names(got), board.names(expected))
            << shape.files << "x" << shape.ranks << " " << c.text << " from "
            << board.name(square) << " side " << side << " occupancy "
            << testing::PrintToString(board.names(occupancy));
      }
    }
  }
}

TEST(attack_sets, every_kind_matches_a_coordinate_walk_on_every_board_shape) {
  for (const shape_t& shape : shapes) {
    SCOPED_TRACE(testing::Message() << shape.files << "x" << shape.ranks);
    // Boards of up to 64 squares run in both widths, so each width is held to the same reference.
    if (shape.files * shape.ranks <= 64) check_shape<bb64_t>(shape);
    check_shape<bb128_t>(shape);
  }
}

// ---------------------------------------------------------------------------
// Cases by hand.

using board64 = sized_board_t<bb64_t>;

struct hand_case_t {
  int files, ranks;
  const char* text;
  const char* from;
  names_t occupied;
  int side;
  names_t expected;
};

// Each row can be followed by hand. In the ride from a1, the line b3, c5 ends at the piece on c5,
// while c2, e3, g4 runs on to the edge.
const hand_case_t hand_cases[] = {
    {8, 8, "slide (A,D)", "a1", {}, 0, {"b2", "c3", "d4", "e5", "f6", "g7", "h8"}},
    {8, 8, "slide (H,V)", "d4", {"d6", "b4"}, 0,
     {"d1", "d2", "d3", "b4", "c4", "e4", "f4", "g4", "h4", "d5", "d6"}},
    // A hopper needs a screen; behind it, everything up to the next piece.
    {8, 8, "hop (H,V)", "a1", {"a4", "a7", "d1"}, 0, {"e1", "f1", "g1", "h1", "a5", "a6", "a7"}},
    {8, 8, "step 2N", "e2", {}, 0, {"e3", "e4"}},
    {8, 8, "step 2N", "e2", {"e3"}, 0, {"e3"}},
    {8, 8, "step 2N", "e7", {}, 1, {"e5", "e6"}},
    {8, 8, "step 2N", "e8", {}, 0, {}},
    {8, 8, "step E", "h3", {}, 0, {}},
    {8, 8, "step W", "a3", {}, 0, {}},
    // The horse is blocked by an occupied orthogonal neighbour.
    {8, 8, "leap ((0,1)+(1,1))&(2,1)", "d4", {"d5"}, 0,
     {"b3", "f3", "b5", "f5", "c2", "e2"}},
    {8, 8, "ride (1,2)", "a1", {"c5"}, 0, {"c2", "e3", "g4", "b3", "c5"}},
    {8, 8, "aleap (0,1)|(1,1)|(1,-1)|(-1,-1)|(-1,1)", "e4", {}, 1,
     {"d3", "e3", "f3", "d5", "f5"}},
    // On a board taller than wide, files are gathered exactly.
    {5, 8, "slide (V)", "c3", {"c1", "c7", "c8", "b3"}, 0, {"c1", "c2", "c4", "c5", "c6", "c7"}},
    {5, 8, "hop (V)", "c1", {"c2", "c6", "c8"}, 0, {"c3", "c4", "c5", "c6"}},
    {6, 8, "slide (H,V)", "f8", {"f2"}, 0,
     {"f2", "f3", "f4", "f5", "f6", "f7", "a8", "b8", "c8", "d8", "e8"}},
};

TEST(attack_sets, cases_by_hand) {
  for (const hand_case_t& c : hand_cases) {
    SCOPED_TRACE(testing::Message() << c.files << "x" << c.ranks << " " << c.text << " from " << c.from);
    board64 board(c.files, c.ranks);
    movement_t word = board.parse(c.text);
    board.finalise();
    bb64_t got = movement_attacks(board.tables(), word, board.square(c.from),
                                  board.set(c.occupied), c.side);
    // Expected names pass through a bitboard and back, so the order in which a row lists them does
    // not matter.
    EXPECT_EQ(board.names(got), board.names(board.set(c.expected)));
  }
}

TEST(attack_sets, rook_and_bishop_on_an_empty_board) {
  board64 board(8, 8);
  movement_t rook = board.parse("slide (H,V)");
  movement_t bishop = board.parse("slide (A,D)");
  board.finalise();
  EXPECT_EQ(popcount(movement_attacks(board.tables(), rook, board.square("d4"), bb64_t(0), 0)), 14);
  EXPECT_EQ(popcount(movement_attacks(board.tables(), bishop, board.square("h1"), bb64_t(0), 0)), 7);
  // No source squares must give an empty set.
  EXPECT_EQ(movement_attacks_from_set(board.tables(), rook, bb64_t(0), bb64_t(0), 0), 0u);
  // Two rooks in one call: each is stopped at once by its two neighbours, and the result is the
  // union of both sets.
  EXPECT_EQ(board.names(movement_attacks_from_set(board.tables(), rook, board.set({"a1", "h8"}),
                                                  board.set({"b1", "a2", "g8", "h7"}), 0)),
            (names_t{"b1", "a2", "h7", "g8"}));
}

// The corner squares of omega chess stand beyond the grid's first and last
// ranks: no rank or file leads through them, for sliders or hoppers, on an
// empty or a full board; the long diagonal does.
TEST(attack_sets, no_rank_or_file_line_through_a_bent_corner) {
  using G = board_geometry_t<bb128_t>;
  // The default hash size is a global setting, so it is lowered only while the game is made and
  // put back for the other tests.
  const uint64_t saved = default_hash_size;
  default_hash_size = 1024;
  // The cast depends on omega being built with 128-bit boards, which its 120-square grid needs.
  std::unique_ptr<game_template_t<bb128_t>> game(
      static_cast<game_template_t<bb128_t>*>(create_variant_game("omega")));
  default_hash_size = saved;
  const movegen_t<bb128_t>& m = game->movegen;
  const movement_t lines = slide_h | slide_v, diagonals = slide_bits & ~lines;
  // The corners of a grid of 12 files and 10 ranks: 0, 11, 9 * 12 = 108 and 119.
  for (int corner : {0, 11, 108, 119})
    for (bb128_t occupancy : {bb128_t(0), G::board_all}) {
      EXPECT_EQ(slider_attacks(m, lines, 0, corner, occupancy), 0u) << corner;
      // Shifting the slide bits up by four gives the hop bits of the same lines.
      EXPECT_EQ(hopper_attacks(m, lines << 4, 0, corner, occupancy), 0u) << corner;
    }
  const bb128_t long_diagonal = slider_attacks(m, diagonals, 0, 0, bb128_t(0));
  // Ten squares on the inner 10 x 10 board and the opposite corner, 119.
  EXPECT_EQ(popcount(long_diagonal), 11);
  EXPECT_TRUE(is_set(long_diagonal, 119));
}

// Two king steps reach the 5 x 5 block around d4, 24 squares without d4 itself. leaper_attacks
// keeps the start square and movement_attacks removes it; code that calls the former has to expect
// it.
TEST(attack_sets, a_two_leg_leaper_returns_to_its_square_only_in_leaper_attacks) {
  board64 board(8, 8);
  movement_t lion = board.parse("leap ((1,1)|(1,0))+((1,1)|(1,0))");
  board.finalise();
  const int d4 = board.square("d4");
  bb64_t attacks = movement_attacks(board.tables(), lion, d4, bb64_t(0), 0);
  EXPECT_EQ(popcount(attacks), 24);
  EXPECT_FALSE(is_set(attacks, d4));
  EXPECT_TRUE(is_set(leaper_attacks(board.tables(), lion, 0, d4, bb64_t(0)), d4));
}

// ---------------------------------------------------------------------------
// The attacks of a side's pieces, with masks and zones.

template <bitboard_width B>
struct position_t {
  // Declared first and so constructed first: the board has its size before the piece table and the
  // position are made.
  sized_board_t<B> sized;
  std::unique_ptr<piece_table_t<B>> pieces{new piece_table_t<B>()};
  std::unique_ptr<board_t<B>> board{new board_t<B>()};

  // The board gets a plain pointer to the piece table. pieces is declared before board, so it is
  // destroyed after it.
  position_t(int files, int ranks) : sized(files, ranks) { board->pieces = pieces.get(); }

  // A null capture text means that the type captures as it moves. Call this before
  // sized.finalise(), since it parses; the returned number indexes the zone arrays.
  int add_type(const char* move, const char* capture) {
    movement_t m = sized.parse(move);
    movement_t c = capture ? sized.parse(capture) : m;
    return pieces->add_piece_type(m, c, 0, nullptr, "", "piece", "X,x", "X", 100);
  }
  void put(int type, int side, const names_t& squares) {
    for (const std::string& name : squares) board->put_piece(type, side, sized.square(name));
  }
  // mask selects the pieces that count, both as attackers and as blockers; extra adds blockers
  // without a piece on them.
  B attacks(const names_t& sources, B mask, int side, B extra = 0) {
    return attacks_by_side(sized.tables(), *board, extra, sized.set(sources), mask, side);
  }
};

TEST(attacks_by_side, masks_blockers_and_sources) {
  position_t<bb64_t> p(8, 8);
  const int rook = p.add_type("slide (H,V)", nullptr);
  const int pawn = p.add_type("step N", "step NE, NW");
  p.sized.finalise();
  p.put(rook, 0, {"a1"});
  p.put(pawn, 0, {"a3", "d2", "e2"});
  p.put(pawn, 1, {"c1"});
  const bb64_t all = board_geometry_t<bb64_t>::board_all;
  auto& s = p.sized;

  // a3 holds a pawn of the rook's own side and is still attacked: the set includes defended
  // squares.
  EXPECT_EQ(s.names(p.attacks({"a1"}, all, 0)), (names_t{"b1", "c1", "a2", "a3"}));
  // Left out of the mask, the black pawn on c1 no longer blocks.
  EXPECT_EQ(s.names(p.attacks({"a1"}, all & ~s.set({"c1"}), 0)),
            (names_t{"b1", "c1", "d1", "e1", "f1", "g1", "h1", "a2", "a3"}));
  // Pawns attack all at once; pieces outside mask do not attack.
  EXPECT_EQ(s.names(p.attacks({"d2", "e2", "a3"}, all, 0)),
            (names_t{"c3", "d3", "e3", "f3", "b4"}));
  // Without the pawn on a3 its only capture square, b4, drops out.
  EXPECT_EQ(s.names(p.attacks({"d2", "e2", "a3"}, all & ~s.set({"a3"}), 0)),
            (names_t{"c3", "d3", "e3", "f3"}));
  // Sources of the other side count for nothing.
  EXPECT_EQ(p.attacks({"c1"}, all, 0), 0u);
  // The black pawn on c1 captures downwards and is already on the last rank.
  EXPECT_EQ(p.attacks({"c1"}, all, 1), 0u);
  EXPECT_EQ(p.attacks({}, all, 0), 0u);
  // Extra occupancy blocks.
  EXPECT_EQ(s.names(p.attacks({"a1"}, all, 0, s.set({"b1"}))), (names_t{"b1", "a2", "a3"}));
  // attacks_all is attacks_by_side over the whole board.
  bb64_t every = s.set({"a1", "a3", "c1", "d2", "e2"});
  EXPECT_EQ(attacks_all(s.tables(), *p.board, bb64_t(0), every, 0), p.attacks({"a1", "a3", "c1", "d2", "e2"}, all, 0));
}

// The pawn on c1 would capture below the board, so only d4 and f4 from e5 remain; nothing wraps
// round to another rank.
TEST(attacks_by_side, black_steppers_use_their_mirrored_steps) {
  position_t<bb64_t> p(8, 8);
  const int pawn = p.add_type("step N", "step NE, NW");
  p.sized.finalise();
  p.put(pawn, 1, {"c1", "e5"});
  const bb64_t all = board_geometry_t<bb64_t>::board_all;
  EXPECT_EQ(p.sized.names(p.attacks({"c1", "e5"}, all, 1)), (names_t{"d4", "f4"}));
}

TEST(attacks_by_side, prison_and_block_zones) {
  position_t<bb64_t> p(8, 8);
  const int rook = p.add_type("slide (H,V)", nullptr);
  const int walker = p.add_type("step 3N", nullptr);
  const int knight = p.add_type("leap (1,2)", nullptr);
  p.sized.finalise();
  auto& s = p.sized;
  const bb64_t all = board_geometry_t<bb64_t>::board_all;
  const bb64_t south = board_geometry_t<bb64_t>::board_south_half;
  // Rook and knight may stand only on ranks 1 to 4, which cuts the rook's file at a4 and takes b5
  // and d5 from the knight.
  p.pieces->prison_zone[0][rook] = south;
  p.pieces->prison_zone[0][knight] = south;
  // The walker may not stand on d3, so it cannot step through it.
  p.pieces->prison_zone[0][walker] = all & ~s.set({"d3"});
  // A block zone square acts like a piece for this type: f1 is still reached, g1 and h1 are not.
  p.pieces->block_zone[0][rook] = s.set({"f1"});
  p.put(rook, 0, {"a1"});
  p.put(walker, 0, {"d2"});
  p.put(knight, 0, {"c3"});

  EXPECT_EQ(s.names(p.attacks({"a1"}, all, 0)),
            (names_t{"b1", "c1", "d1", "e1", "f1", "a2", "a3", "a4"}));
  EXPECT_EQ(p.attacks({"d2"}, all, 0), 0u);
  EXPECT_EQ(s.names(p.attacks({"c3"}, all, 0)), (names_t{"b1", "d1", "a2", "e2", "a4", "e4"}));
  // All three types in one call, so that a zone belonging to one type cannot be lost when the sets
  // are combined.
  EXPECT_EQ(p.attacks({"a1", "c3", "d2"}, all, 0) & ~south, 0u);
}

TEST(move_targets, move_and_special_words) {
  position_t<bb64_t> p(8, 8);
  const int pawn = p.add_type("step N", "step NE, NW");
  const int lion = p.add_type("leap ((1,1)|(1,0))+((1,1)|(1,0))", nullptr);
  auto& s = p.sized;
  // Parsed before finalise(), like the words of the piece types.
  movement_t double_step = s.parse("step 2N");
  s.finalise();
  p.pieces->special[pawn] = double_step;
  // Index 1 is the second rank, so the double step holds for the pawn on a2 and not for the one on
  // c3.
  p.pieces->special_zone[0][pawn] = board_geometry_t<bb64_t>::rank_mask[1];
  p.put(pawn, 0, {"a2", "c3"});
  p.put(lion, 0, {"h8"});
  const bb64_t sources = s.set({"a2", "c3", "h8"});
  // Targets come from the move words: the pawn on c3 shows c4 but not its capture squares b4 and
  // d4.
  bb64_t targets = move_targets(s.tables(), *p.board, bb64_t(0), sources, 0);
  // The pawn on a2 may also go two squares; the lion shows its own square.
  EXPECT_EQ(s.names(targets), (names_t{"a3", "a4", "c4", "f6", "g6", "h6", "f7", "g7", "h7",
                                       "f8", "g8", "h8"}));
}

}  // namespace
