// Variants read from variant-description files: the scanner and its list,
// the factory's way to a user variant, the keys of the format, the rules
// and outcomes, the example file shipped in data/, and bad files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_template.h"
#include "game/geometry.h"
#include "game/move_text.h"
#include "game/output.h"
#include "game/piece_table.h"
#include "game/squares.h"
#include "game_width.h"
#include "movegen/check.h"
#include "movegen/generator_entry.h"
#include "small_hash.h"
#include "variants/board_tables_snapshot.h"
#include "variants/variant_lines.h"
#include "variants/variant_reader.h"
#include "variants/variant_rules.h"
#include "variants/variant_table.h"
#include "variants/variants.h"
#include "variants/variants_file.h"

namespace {

// Exercises the reading of variant descriptions from end to end: text from the example file or a
// temporary file is scanned or loaded, and the tests compare the resulting tables, move counts,
// FENs and error messages. Small builders put blocks of text together, and loaded_t writes, loads
// and exposes one block as a game of a known width. The user-variant list, the xboard callback and
// the board tables of each width are process-wide, so helpers save and restore or clear them
// around the tests. Games are started with start_new_game before their moves are counted.
const std::string example_file = std::string(KORVAT_SOURCE_DIR) + "/data/variants.txt";

// Moves of the side to move that do not leave its royal pieces attacked.
template <bitboard_width B>
uint64_t perft(game_template_t<B>* game, int depth) {
  // Each level of the recursion fills and releases a list of its own, so the moves of the level
  // above stay intact while the replies are counted.
  movelist_t list;
  movelist_init(list);
  // Noted before the loop because the check test after make_move concerns the side that has just
  // moved, not the one to reply.
  const int side = game->board.side_to_move;
  generate_player_moves(game->movegen, list, game->board, side, false, uint32_t(-1));
  uint64_t nodes = 0;
  for (int i = 0; i < list.count; i++) {
    game->make_move(list.moves[i]);
    // A move that leaves the mover in check adds nothing. At depth 1 a legal move counts as one
    // leaf; at greater depth it adds the count of its replies, so perft(2) is the sum of perft(1)
    // over the legal moves.
    if (!player_in_check(game->movegen, game->board, side))
      nodes += depth > 1 ? perft(game, depth - 1) : 1;
    // Runs for rejected moves too, so that each pass of the loop starts from the same position.
    game->unmake_move();
  }
  movelist_release(list);
  return nodes;
}

// Lets callers count moves without knowing the width. Inside the lambda the pointer has the
// templated type, for which the template above is an exact match; it is preferred to this
// overload, so the call does not come back here.
uint64_t perft(game_t* game, int depth) {
  return with_width(*game, [depth](auto& object) { return perft(&object, depth); });
}

using game_ptr = std::unique_ptr<game_t>;

// Takes ownership of the raw pointer. A refused file gives a null pointer, which callers test
// before use, and the reason is then read from last_variant_error.
game_ptr load(const std::string& path, const char* title) {
  return game_ptr(load_user_variant(path.c_str(), title));
}

// A file with the given text, removed again at the end of the test.
struct temp_file_t {
  std::string path;
  // mkstemp replaces the X characters in the array itself, so the path can be copied only after
  // the call.
  explicit temp_file_t(const std::string& text) {
    char name[] = "/tmp/korvat_variants_XXXXXX";
    const int fd = mkstemp(name);
    path = name;
    if (fd >= 0) {
      // Writes by length and not up to a terminator, so the bytes of the junk cases reach the file
      // as they are.
      const ssize_t written = write(fd, text.data(), text.size());
      (void)written;
      // Closed before the constructor returns, because the loader opens the file again by its
      // path.
      close(fd);
    }
  }
  // The file goes with the object, so a load must happen while the object is alive. The factory
  // test relies on this to make a listed variant impossible to open.
  ~temp_file_t() { std::remove(path.c_str()); }
};

// Failures of a load are told on standard error when no xboard callback is
// set; the tests keep them quiet and look at last_variant_error instead.
struct quiet_errors_t {
  // The member initialiser runs before the constructor body, so the old callback is kept before
  // swallow replaces it, and the destructor can put it back.
  output_function_t saved = xboard_output;
  static void swallow(const char*, ...) {}
  quiet_errors_t() { xboard_output = swallow; }
  ~quiet_errors_t() { xboard_output = saved; }
};

// Empties the user-variant list before and after a test.
struct user_list_test : ::testing::Test {
  // Removes from the end, where no other row has to be moved into the gap.
  static void clear() {
    while (user_variants.count > 0) remove_user_variant(user_variants.count - 1);
  }
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
};

// A block of the format on a board of the given size, led by the lines that
// precede "Board:" nothing.
std::string block(const char* title, const char* board, const std::string& body) {
  // Writes the title line first and the size line straight after it. The body must end its own
  // lines with a newline, because blocks and further keys are joined to it as plain text.
  return std::string("Variant: ") + title + "\nBoard: " + board + "\n" + body;
}

// A minimal two-king army for blocks that test other keys.
const std::string kings =
    "Piece: King\nMove: leap (1,0)|(1,1)\nSymbol: \"K\", \"K,k\"\nFlags: royal\n";

// -------------------------------------------------------------------------
// The scanner and the user-variant list.

struct xboard_name_case_t {
  const char* title;
  const char* xboard_name;
};
// A single blank becomes an underscore and capitals become small, but a double blank ends the
// name, as in "My  Variant". Brackets, "+" and "!" end it too. An underscore in the title also
// ends the name, except as its first character: "Long_Name" gives "long" while "_x" stays whole.
const xboard_name_case_t xboard_name_cases[] = {
    {"Capablanca Chess (Embassy)", "capablanca_chess"},
    {"Chess 960", "chess_960"},
    {"Grand-Chess", "grand-chess"},
    {"Tori Shogi!", "tori_shogi"},
    {"5x5+5", "5x5"},
    {"My  Variant", "my"},
    {"Long_Name", "long"},
    {"_x", "_x"},
    {"", ""},
};

TEST(VariantsFile, XboardNames) {
  for (const xboard_name_case_t& c : xboard_name_cases) {
    char name[64];
    xboard_variant_name(c.title, name, sizeof name);
    EXPECT_STREQ(name, c.xboard_name) << c.title;
  }
  // A small buffer cuts the name.
  char small[4];
  // Four bytes leave room for three characters and the terminator, so "chess_960" is cut to "che".
  xboard_variant_name("Chess 960", small, sizeof small);
  EXPECT_STREQ(small, "che");
}

struct scanned_row_t {
  const char* name;
  const char* xboard_name;
  int files, ranks;
};
// The rows stand in the order of the example file, since the scan test compares them index by
// index. A variant added to that file needs a row here.
const scanned_row_t example_rows[] = {
    {"Crossroads Chess", "crossroads_chess", 8, 8}, {"Hill Skirmish", "hill_skirmish", 5, 5},
    {"Cannon Fort", "cannon_fort", 10, 10},         {"Twin Kingdoms", "twin_kingdoms", 16, 8},
    {"Narrow Pass", "narrow_pass", 6, 16},          {"Pocket Duel", "pocket_duel", 5, 5},
    {"Shak Fortress", "shak_fortress", 7, 7},       {"Return Gift", "return_gift", 6, 6},
};

TEST_F(user_list_test, ScansTheExampleFileOnce) {
  load_variant_file(example_file.c_str());
  // The second scan of the same file must add nothing: eight rows are expected, not sixteen.
  load_variant_file(example_file.c_str());
  ASSERT_EQ(user_variants.count, int(std::size(example_rows)));
  for (int i = 0; i < user_variants.count; i++) {
    const user_variant_t& row = user_variants.rows[i];
    EXPECT_STREQ(row.file, example_file.c_str());
    EXPECT_STREQ(row.name, example_rows[i].name);
    EXPECT_STREQ(row.xboard_name, example_rows[i].xboard_name);
    EXPECT_EQ(row.files, example_rows[i].files);
    EXPECT_EQ(row.ranks, example_rows[i].ranks);
  }
  // Checks that the list grows in steps of eight rows without fixing the exact capacity.
  EXPECT_GE(user_variants.capacity, user_variants.count);
  EXPECT_EQ(user_variants.capacity % 8, 0);

  // Rows that were dropped come back with the next scan.
  clear();
  // Shows that repeated rows are recognised by what is in the list at the moment, not by a memory
  // of files already scanned.
  load_variant_file(example_file.c_str());
  EXPECT_EQ(user_variants.count, int(std::size(example_rows)));
}

TEST_F(user_list_test, ScannerRowsFromBoardLines) {
  temp_file_t file(
      "Board: 8x8\n"                       // before any title: no row
      "Variant:   Spaced Title   \n"
      "Board: 10x8\n"
      "Variant: Twice\n"
      "Board: 8x8\n"
      "Board: 9x9\n"                       // a second size line gives a second row
      "Variant: Unreadable\n"
      "Board: eight by eight\n"
      "Variant: Empty\n"
      "Board: 0x8\n"
      "Variant: Negative\n"
      "Board: 8x-1\n"
      "Variant: Too large\n"
      "Board: 12x12 # refused only when loaded\n");
  load_variant_file(file.path.c_str());
  // The four rows are Spaced Title at 10x8, Twice at 8x8, Twice again at 9x9, and Too large at
  // 12x12. Sizes that are no numbers, zero or negative give no row. The scanner does not apply the
  // limits of the loader, so 12x12 is listed.
  ASSERT_EQ(user_variants.count, 4);
  EXPECT_STREQ(user_variants.rows[0].name, "Spaced Title");
  EXPECT_STREQ(user_variants.rows[0].xboard_name, "spaced_title");
  EXPECT_EQ(user_variants.rows[0].files, 10);
  EXPECT_EQ(user_variants.rows[0].ranks, 8);
  EXPECT_STREQ(user_variants.rows[1].name, "Twice");
  EXPECT_STREQ(user_variants.rows[2].name, "Twice");
  EXPECT_EQ(user_variants.rows[2].files, 9);
  EXPECT_STREQ(user_variants.rows[3].name, "Too large");
  EXPECT_EQ(user_variants.rows[3].files, 12);

  // A missing file gives nothing and no error.
  load_variant_file("/nonexistent/korvat/variants.txt");
  EXPECT_EQ(user_variants.count, 4);
}

TEST_F(user_list_test, RemovingARowMovesTheLastIntoItsPlace) {
  load_variant_file(example_file.c_str());
  // Of the rows 0 to 7 the last, "Return Gift", is moved into place 0, leaving seven. Code that
  // walks the list while removing must not expect the order to stay.
  remove_user_variant(0);
  ASSERT_EQ(user_variants.count, int(std::size(example_rows)) - 1);
  EXPECT_STREQ(user_variants.rows[0].name, "Return Gift");
  // Indices outside the list are ignored, so the count is still seven afterwards.
  remove_user_variant(-1);
  remove_user_variant(99);
  EXPECT_EQ(user_variants.count, int(std::size(example_rows)) - 1);
}

// -------------------------------------------------------------------------
// The factory's step for user variants.

TEST_F(user_list_test, FactoryFindsUserVariantsFirst) {
  small_hash_t small;
  quiet_errors_t quiet;
  load_variant_file(example_file.c_str());
  // Asks by the xboard name but gets a game that carries the full title. Its 10x10 board has 100
  // squares and so needs the 128-bit width, while the 25 squares of Pocket Duel fit in 64 bits.
  game_ptr game(create_variant_game("cannon_fort"));
  ASSERT_TRUE(game);
  EXPECT_STREQ(game->variant_name, "Cannon Fort");
  EXPECT_TRUE(as_width<bb128_t>(game.get()));
  game.reset(create_variant_game("pocket_duel"));
  ASSERT_TRUE(game);
  EXPECT_TRUE(as_width<bb64_t>(game.get()));

  // A user variant called "chess" takes the place of the built-in one, also
  // through "normal"; when it cannot be loaded the built-in is not tried.
  {
    temp_file_t file(block("Chess", "8x8", kings + "FEN: \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"\n"));
    load_variant_file(file.path.c_str());
    game.reset(create_variant_game("normal"));
    ASSERT_TRUE(game);
    // A count of one proves that the user's block was loaded, since it holds just the king and the
    // built-in chess has more types.
    EXPECT_EQ(as_width<bb64_t>(game.get())->piece_table.count, 1);
  }
  // The temporary file was removed at the end of the scope above, but its row is still in the
  // list. The factory therefore finds the row, fails to open the file and returns null.
  game.reset(create_variant_game("chess"));
  EXPECT_FALSE(game);
  EXPECT_NE(std::strstr(last_variant_error(), "Cannot open variant file"), nullptr);
}

// -------------------------------------------------------------------------
// Finding the block: titles, sizes and the width of the game.

TEST(VariantsFile, BlockIsFoundBySubstringAndWidthBySize) {
  small_hash_t small;
  quiet_errors_t quiet;
  const std::string fen = "FEN: \"k7/8/8/8/8/8/8/K7 w - - 0 1\"\n";
  // The order of the blocks matters. "Big Chess" must precede "Chess" to show that the first title
  // containing the wanted text is taken, and "Headless" must stand directly before "Later", whose
  // Board line it picks up.
  temp_file_t file(block("Big Chess", "9x8", kings + "FEN: \"k8/9/9/9/9/9/9/K8 w - - 0 1\"\n") +
                   block("Chess", "8x8", kings + fen) +
                   "Variant: Headless\nPiece: Lost\n" +  // no Board: the next block's lines follow
                   block("Later", "8x8", kings + fen) + block("Wide", "16x8", kings) +
                   block("Huge", "12x12", kings) + block("Long", "17x8", kings));

  // "Chess" is part of the earlier title "Big Chess".
  game_ptr game = load(file.path, "Chess");
  ASSERT_TRUE(game);
  // The game bears the title that was asked for, although its lines come from the "Big Chess"
  // block. Nine files by eight ranks make 72 squares, hence the wide type.
  EXPECT_STREQ(game->variant_name, "Chess");
  EXPECT_EQ(game->files, 9);
  EXPECT_TRUE(as_width<bb128_t>(game.get()));

  game = load(file.path, "Headless");
  ASSERT_TRUE(game);
  EXPECT_STREQ(game->variant_name, "Headless");
  EXPECT_TRUE(as_width<bb64_t>(game.get()));

  // 16x8 is accepted (but has no FEN here); 12x12 and 17x8 are refused.
  game = load(file.path, "Wide");
  EXPECT_FALSE(game);
  // A board of 16x8 has exactly 128 squares and passes the size check, so the load gets as far as
  // missing its FEN.
  EXPECT_NE(std::strstr(last_variant_error(), "no FEN: line"), nullptr);
  game = load(file.path, "Huge");
  EXPECT_FALSE(game);
  EXPECT_STREQ(last_variant_error(), "Board has too many files.");
  game = load(file.path, "Long");
  EXPECT_FALSE(game);
  // The whole text is compared, repetition included: 17x8 gives the sentence twice, where 12x12
  // gave it once.
  EXPECT_STREQ(last_variant_error(), "Board has too many files.Board has too many files.");
  game = load(file.path, "Missing");
  EXPECT_FALSE(game);
  EXPECT_NE(std::strstr(last_variant_error(), "No variant 'Missing'"), nullptr);
}

// Failures go to the xboard callback as "tellusererror", else to standard
// error.
std::string told;
// Formats as printf would and appends to the string, so several calls made during one load add up.
// Text beyond 1023 characters is cut.
void record_told(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  told += text;
}

TEST(VariantsFile, FailuresAreReported) {
  const output_function_t saved = xboard_output;
  xboard_output = record_told;
  // The recorder only appends, so text left by an earlier use has to be dropped first.
  told.clear();
  game_ptr game = load("/nonexistent/korvat/variants.txt", "Chess");
  EXPECT_FALSE(game);
  EXPECT_EQ(told, "tellusererror Cannot open variant file '/nonexistent/korvat/variants.txt'.\n");
  // Without a callback the same sentence is expected on standard error, but without the word
  // "tellusererror", which belongs to the xboard protocol.
  xboard_output = nullptr;
  ::testing::internal::CaptureStderr();
  game = load("/nonexistent/korvat/variants.txt", "Chess");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Cannot open variant file '/nonexistent/korvat/variants.txt'.\n");
  xboard_output = saved;
}

// -------------------------------------------------------------------------
// The keys of a block.

template <bitboard_width B>
struct loaded_t {
  game_ptr owner;
  // Points into the object held by owner and must not be deleted. It stays null when the load
  // fails or the game has the other width, so tests check it before they use the accessors.
  game_template_t<B>* game = nullptr;
  int files = 0;
  // The temporary file is gone when the constructor ends; what the tests read afterwards comes
  // from the loaded game alone. The default title "T" fits the blocks most tests build.
  explicit loaded_t(const std::string& text, const char* title = "T") {
    temp_file_t file(text);
    owner = load(file.path, title);
    game = owner ? as_width<B>(owner.get()) : nullptr;
    files = game ? game->files : 0;
  }
  piece_table_t<B>& pieces() { return game->piece_table; }
  int type(const char* symbol) { return pieces().find_by_symbol(symbol); }
  // Ranks may have several digits, files are one letter. On eight files "c2" is (2 - 1) * 8 + 2 =
  // 10. The name is not checked against the board, so it has to be a valid square.
  int square(const char* name) const { return (std::atoi(name + 1) - 1) * files + (name[0] - 'a'); }
  B set(std::initializer_list<const char*> names) const {
    B result = 0;
    for (const char* name : names) result |= square_set<B>(square(name));
    return result;
  }
};
using loaded64 = loaded_t<bb64_t>;

const char* const kings_fen = "FEN: \"k7/8/8/8/8/8/8/K7 w - - 0 1\"\n";

TEST(VariantReader, ZonesAreFoundByPrefix) {
  small_hash_t small;
  // A field selects the first zone whose name it begins with. "home row and more" therefore finds
  // "home row", and "allies" finds the ready-made zone "all" before the one defined in the block.
  loaded64 v(block("T", "8x8",
                   std::string(kings_fen) +
                       "Zone: allies = a1\n"          // never selected: "all" comes first
                       "Zone:  home row  =  a1,b1,c1\n"  // name trimmed, first square after blanks
                       "Zone: spaced = a2, b2,c2\n"   // the blank entry is no square
                       "Zone: edge = a8,i8,a9,h8\n"   // squares off the board are passed over
                       "Piece: Man\nMove: leap (1,0)\nSymbol: \"M\", \"M,m\"\n"
                       "Drop zone: all, empty\n"
                       "Prison: home row and more, spaced\n"
                       "Special: edge, allies, step N\n"
                       "Block: nowhere,edge\n"        // the first letter after the colon is skipped
                       "Entry promotion: unknown, edge\n" +
                       kings));
  ASSERT_TRUE(v.game);
  const int man = v.type("M");
  ASSERT_GE(man, 0);
  auto& p = v.pieces();
  const bb64_t all = board_geometry_t<bb64_t>::board_all;
  // The two fields of a zone line belong to White and Black in that order: "all" fills side 0 and
  // "empty" leaves side 1 without a square.
  EXPECT_EQ(p.drop_zone[0][man], all);
  EXPECT_EQ(p.drop_zone[1][man], bb64_t(0));
  // The flag is expected although the block has no "Flags:" line for this piece.
  EXPECT_TRUE(p.flags[man] & pf_drop_dead);
  EXPECT_EQ(p.prison_zone[0][man], v.set({"a1", "b1", "c1"}));
  // b2 is missing because its entry begins with a blank. Blanks before the first square of a list
  // do no harm, as the "home row" zone shows.
  EXPECT_EQ(p.prison_zone[1][man], v.set({"a2", "c2"}));
  // Of the four entries i8 and a9 lie off the 8x8 board; the other two still count.
  EXPECT_EQ(p.special_zone[0][man], v.set({"a8", "h8"}));
  EXPECT_EQ(p.special_zone[1][man], all);
  EXPECT_NE(p.special[man], 0u);
  // "Block:nowhere" loses its "n" and so names no zone.
  EXPECT_EQ(p.block_zone[0][man], bb64_t(0));
  EXPECT_EQ(p.block_zone[1][man], v.set({"a8", "h8"}));
  EXPECT_EQ(p.entry_zone[0][man], bb64_t(0));  // an unknown zone leaves the (empty) default
  EXPECT_EQ(p.entry_zone[1][man], v.set({"a8", "h8"}));

  // With one blank after the colon both fields of "Block:" are read whole.
  loaded64 w(block("T", "8x8",
                   std::string(kings_fen) + "Zone: rim = a1\nPiece: Man\nMove: leap (1,0)\n"
                                            "Symbol: \"M\", \"M,m\"\nBlock: rim, rim\n" + kings));
  ASSERT_TRUE(w.game);
  EXPECT_EQ(w.pieces().block_zone[0][w.type("M")], w.set({"a1"}));
}

TEST(VariantReader, PieceKeys) {
  small_hash_t small;
  // Collects the piece keys in one block, with spare lines that must change nothing: a "Move:"
  // before the first piece, unknown flag words and unclosed quotes. The closing "Variant: Next"
  // ends the block.
  loaded64 v(block(
      "T", "8x8",
      "Zone: top = a8,b8,c8,d8,e8,f8,g8,h8\nZone: bottom = a1,b1,c1,d1,e1,f1,g1,h1\n"
      "Zone: sixth = a6,b6,c6,d6,e6,f6,g6,h6\nZone: third = a3,b3,c3,d3,e3,f3,g3,h3\n"
      "Move: leap (1,2)\n"  // before any piece: ignored
      "Piece: Pawn\nMove: step N\nMove: step 2N\nCapture: step NE, NW\n"
      "Symbol: \" \", \"P,p\"\nFlags: royal,castle, set_ep,bogus,take_ep\n"
      "Promotion: top, bottom, \"QN\"\nPromotion: sixth, third, \"N\n"
      "Optional promotion: sixth, third\n"  // zones only, no rule
      "Optional promotion: top, bottom, \"Q\"\n"
      "Max: 2\nValue: 120\n"
      "Piece: Queen\nMove: slide (H,V)\nMove: slide (A,D)\nSymbol: \"Q\", \" Q, q\"\n"
      "Max: 3,4\nDemotion: \"P\nAllowed victims: \"P,Q\"\nValue: 99999\n"
      "Piece: Knight\nMove: leap (1,2)\nSymbol: \"N\", \"N,n\"\nMax: 0\nInitial: leap (2,0)\n"
      "Value: 300\nPiece:   Nameless\nMove: leap (1,1)\nSpecial: top, top, leap (2,2)\nValue: 200\n"
      "FEN: \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"\n" +
      kings + "Variant: Next\nPiece: Never\n"));
  ASSERT_TRUE(v.game);
  auto& p = v.pieces();
  // Pawn, Queen, Knight, Nameless and King make five. "Never" belongs to the next variant and must
  // not be counted.
  ASSERT_EQ(p.count, 5);
  const int pawn = v.type("P"), queen = v.type("Q"), knight = v.type("N");
  // Types are numbered in the order of their "Piece:" lines; the checks of names[3] and special[3]
  // below depend on that too.
  ASSERT_EQ(pawn, 0);
  EXPECT_STREQ(p.names[pawn], "Pawn");
  EXPECT_STREQ(p.notation[pawn], " ");
  EXPECT_STREQ(p.symbols[pawn][1], "p");
  // Two "Move:" lines combine; "castle" and unknown words set nothing.
  EXPECT_EQ(p.move[pawn], parse_movement(v.game->movegen, "step N") |
                              parse_movement(v.game->movegen, "step 2N"));
  EXPECT_EQ(p.capture[pawn], parse_movement(v.game->movegen, "step NE, NW"));
  // The mask limits the comparison to four flags, so other bits in the word cannot fail the test,
  // while pf_drop_dead must be absent.
  EXPECT_EQ(p.flags[pawn] & (pf_royal | pf_set_ep | pf_take_ep | pf_drop_dead),
            pf_royal | pf_set_ep | pf_take_ep);
  // Rules keep the order of their lines. The optional line without letters adds none, which is why
  // "Q" has index 2 and not 3. The unclosed quote in "\"N" still yields "N".
  EXPECT_STREQ(p.promotion_rules[pawn][0].choices, "QN");
  EXPECT_STREQ(p.promotion_rules[pawn][1].choices, "N");
  EXPECT_STREQ(p.promotion_rules[pawn][2].choices, "Q");
  // Index 1 is Black's zone, the second field of the line.
  EXPECT_EQ(p.promotion_rules[pawn][1].zone[1], v.set({"a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3"}));
  // The zones of both optional lines are joined: the sixth rank, index 5, from the line without
  // letters and the eighth, index 7, from the line with "Q".
  EXPECT_EQ(p.optional_zone[0][pawn], board_geometry_t<bb64_t>::rank_mask[5] | board_geometry_t<bb64_t>::rank_mask[7]);
  EXPECT_TRUE(p.has_optional_zone[pawn]);
  // A single number holds for both sides, whereas "3,4" below gives White three and Black four.
  EXPECT_EQ(p.max_count[pawn][0], 2);
  EXPECT_EQ(p.max_count[pawn][1], 2);
  EXPECT_EQ(p.piece_value[pawn], 120);

  // Blanks cannot stand in a FEN's symbols: " Q, q" reads as "Q,q".
  EXPECT_STREQ(p.symbols[queen][0], "Q");
  EXPECT_STREQ(p.symbols[queen][1], "q");
  EXPECT_EQ(p.max_count[queen][0], 3);
  EXPECT_EQ(p.max_count[queen][1], 4);
  EXPECT_STREQ(p.demotion[queen], "P");
  EXPECT_STREQ(p.victims_text[queen], "P,Q");
  // The symbols become a bit set indexed by type: the pawn is type 0 and the queen type 1, so the
  // value is 3.
  EXPECT_EQ(p.allowed_victims[queen], (1u << pawn) | (1u << queen));
  EXPECT_EQ(p.piece_value[queen], 15000);  // values stay clear of mate scores

  EXPECT_EQ(p.max_count[knight][0], 128);  // 0 keeps the default
  EXPECT_EQ(p.initial[knight], parse_movement(v.game->movegen, "leap (2,0)"));
  // A piece without a symbol keeps no special moves (they could not be
  // told apart from another type's).
  EXPECT_STREQ(p.names[3], "Nameless");
  EXPECT_EQ(p.special[3], 0u);
  EXPECT_EQ(p.special[pawn] | p.special[queen] | p.special[knight], 0u);
}

TEST(VariantReader, GameKeys) {
  small_hash_t small;
  const std::string parent(60, 'x');
  // The letter list stands before the FEN line on purpose: it has to survive that line, which sets
  // a default list when none was given.
  loaded64 v(block("T", "8x8",
                   "XBoard pieces: \"PNBRQK\"\n" + std::string(kings_fen) +
                       "XBoard parent: \"" + parent + "\"\n"
                       "Exclude: d4, e5\n"  // the blank entry reads no square
                       "Exclude: h8,d5\n"
                       "WhiteFlag: a1,b1\nBlackFlag: h7\n"
                       "Unknown key: 1\nboard: 9x9\n" + kings));
  ASSERT_TRUE(v.game);
  // The quoted letters come back wrapped in round brackets.
  EXPECT_STREQ(v.game->xboard_pieces, "(PNBRQK)");
  // Sixty characters go in and 49 are kept, so an overlong name is cut and does not refuse the
  // block.
  EXPECT_EQ(std::string(v.game->xboard_parent), std::string(49, 'x'));
  EXPECT_STREQ(v.game->start_fen, "k7/8/8/8/8/8/8/K7 w - - 0 1");
  const bb64_t all = board_geometry_t<bb64_t>::board_all;
  // 64 squares less d4, h8 and d5 leave 61; a second "Exclude:" line adds to the first. The count
  // also shows that "board: 9x9" in small letters is not taken for the size key.
  EXPECT_EQ(popcount(all), 61);
  EXPECT_FALSE(all & v.set({"d4", "h8", "d5"}));
  EXPECT_TRUE(all & v.set({"e5"}));
  EXPECT_EQ(v.game->board.flag[0], v.set({"a1", "b1"}));
  EXPECT_EQ(v.game->board.flag[1], v.set({"h7"}));

  // A FEN line without a letter list sets the default one; a letter list is
  // cut at its first blank.
  loaded64 w(block("T", "8x8", std::string(kings_fen) + kings));
  ASSERT_TRUE(w.game);
  EXPECT_STREQ(w.game->xboard_pieces, "(PNBRQFEACWMOHIJGDVLSUKpnbrqfeacwmohijgdvlsuk)");
  loaded64 x(block("T", "8x8", "WinBoard pieces: \"KQ 8x8+0_fairy\"\n" + std::string(kings_fen) + kings));
  ASSERT_TRUE(x.game);
  EXPECT_STREQ(x.game->xboard_pieces, "(KQ)");
}

TEST(VariantReader, CastleLines) {
  small_hash_t small;
  const std::string rook = "Piece: Rook\nMove: slide (H,V)\nSymbol: \"R\", \"R,r\"\n";
  // The last lines each lack something a castling needs, and they have to be passed over without
  // refusing the block or disturbing the good lines.
  loaded64 v(block("T", "8x8",
                   "FEN: \"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1\"\n" + rook + kings +
                       "Castle: white e1-g1 with h1\nCastle: white e1-c1 with a1\n"
                       "Castle: black e8-g8,h8 with h8\n"  // two destinations on one wing
                       "Castle: black e8-c8\n"             // no partner: ignored
                       "Castle: black e8 c8 with a8\n"     // no dash: ignored
                       "Castle: black e9-c8 with a8\n"     // no such square: ignored
                       "Castle: whi\nCastle:\n"));
  ASSERT_TRUE(v.game);
  const auto& m = v.game->movegen;
  // The first index is the wing, 0 for the h-side here and 1 for the a-side, and the second is the
  // side.
  EXPECT_EQ(m.castle_king_to[0][0], v.set({"g1"}));
  EXPECT_EQ(m.castle_king_to[1][0], v.set({"c1"}));
  // The line names only the partner's start square h1; its target f1, next to the king's g1, is
  // worked out.
  EXPECT_EQ(m.castle_partner_to[0][0], v.set({"f1"}));
  EXPECT_EQ(m.castle_king_to[0][1], v.set({"g8", "h8"}));
  // -1 marks a wing without castling. None of the three faulty black lines towards c8 may fill it.
  EXPECT_EQ(m.castle_king_from[1][1], -1);
  EXPECT_EQ(v.game->castle_oo_allowed, 0);
  // The castling rights are still 0 at this point, yet the count below includes two castlings, so
  // the game has to be started first.
  v.game->start_new_game();
  // The a1 rook has 10 moves, the h1 rook 9 and the king 5, which makes 24. White castles once on
  // each wing.
  EXPECT_EQ(perft(v.owner.get(), 1), 26u);  // 24 rook and king moves and two castlings
}

// -------------------------------------------------------------------------
// "Rule:" lines.

struct rule_case_t {
  const char* text;
  int row;  // The one row of rule_result that changes, -1 none.
  int value;
  uint32_t flags;
  // The stored limits differ from the numbers in the text. "repeat4" is kept as 3, and "repeat1"
  // turns the limit into INT_MAX. "movecountdraw = 60" is kept as 2 * 60 + 1 = 121 and the default
  // 101 corresponds to 50; 70 would give 141 but is held at 127.
  int check_limit, repetition_limit, move_count_limit;
};
// The sign depends on the keyword. For checkmate, stalemate, check and flags a win is negative and
// a loss positive; for repetition, perpetual check, lone king and no pieces it is the other way
// round. "illegal" has the sign of a loss but the size 16500, which keeps it distinct from a real
// result of 16000. Keywords are case-sensitive, so "Checkmate" changes nothing.
const rule_case_t rule_cases[] = {
    {"checkmate = win", result_checkmate, -16000, 0, 0, 2, 101},
    {"checkmate = loss", result_checkmate, 16000, 0, 0, 2, 101},
    {"checkmate = illegal", result_checkmate, 16500, 0, 0, 2, 101},
    {"stalemate = win", result_stalemate, -16000, 0, 0, 2, 101},
    {"stalemate = draw", -1, 0, 0, 0, 2, 101},
    {"repeat3 = draw", -1, 0, 0, 0, 2, 101},
    {"repeat4 = loss", result_repeat, -16000, 0, 0, 3, 101},
    {"repeat 5 = illegal", result_repeat, -16500, 0, 0, 4, 101},
    {"repeat1 = draw", -1, 0, 0, 0, INT_MAX, 101},
    {"repeat = loss", -1, 0, 0, 0, 2, 101},
    {"repeat-2 = loss", -1, 0, 0, 0, 2, 101},
    {"check3 = loss", result_check, 16000, 0, 3, 2, 101},
    {"check0 = loss", -1, 0, 0, 0, 2, 101},
    {"check any king", -1, 0, rf_check_any_king, 0, 2, 101},
    {"perpetual = repeat", result_perpetual, 16501, 0, 0, 2, 101},
    {"perpetual = illegal", result_perpetual, -16500, 0, 0, 2, 101},
    {"perpetual = win", result_perpetual, 16000, 0, 0, 2, 101},
    {"loneking = loss", result_loneking, -16000, 0, 0, 2, 101},
    {"nopieces = win", result_nopieces, 16000, 0, 0, 2, 101},
    {"movecountdraw = 60", -1, 0, 0, 0, 2, 121},
    {"movecountdraw = 70", -1, 0, 0, 0, 2, 127},
    {"movecountdraw =", -1, 0, 0, 0, 2, 101},
    {"movecountdraw = 0", -1, 0, 0, 0, 2, 1},
    {"movecountdraw = -5", -1, 0, 0, 0, 2, 101},
    {"movecountdraw = 99999999999", -1, 0, 0, 0, 2, 127},
    {"movecountdraw 60", -1, 0, 0, 0, 2, 101},
    {"captureallflags = win", result_flag, -16000, rf_capture_all_flags, 0, 2, 101},
    {"captureanyflag", -1, 0, rf_capture_any_flag, 0, 2, 101},
    {"allow drop, keep capture", -1, 0, rf_allow_drop | rf_keep_capture, 0, 2, 101},
    {"force drop = win", -1, 0, rf_force_drop, 0, 2, 101},
    {"taboo chase rule shak rule bare rule", -1, 0,
     rf_taboo | rf_chase_rule | rf_shak_rule | rf_bare_rule, 0, 2, 101},
    {"  stalemate = win", result_stalemate, -16000, 0, 0, 2, 101},
    {"Checkmate = loss", -1, 0, 0, 0, 2, 101},
};

TEST(VariantRules, RuleLines) {
  // An untouched game supplies the expected values of the rows a line must leave alone, so the
  // test does not repeat the defaults.
  const game_template_t<bb64_t> defaults;
  for (const rule_case_t& c : rule_cases) {
    // A fresh game for each row keeps the settings of one line from showing up in the next.
    auto game = std::make_unique<game_template_t<bb64_t>>();
    apply_rule_line(game.get(), c.text);
    for (int row = 0; row < rule_result_rows; row++)
      for (int side = 0; side < 2; side++)
        EXPECT_EQ(game->rule_result[row][side],
                  row == c.row ? c.value : defaults.rule_result[row][side])
            << c.text << " row " << row;
    EXPECT_EQ(game->get_rule_flags(), c.flags) << c.text;
    EXPECT_EQ(game->check_limit, c.check_limit) << c.text;
    EXPECT_EQ(game->repetition_limit, c.repetition_limit) << c.text;
    EXPECT_EQ(game->move_count_limit, c.move_count_limit) << c.text;
  }
}

TEST(VariantRules, EveryRuleWordSetsItsBit) {
  for (const rule_word_t& word : rule_words) {
    auto game = std::make_unique<game_template_t<bb64_t>>();
    apply_rule_line(game.get(), word.word);
    // Compares the whole flag set, not just the one bit. Since several words may share a line, a
    // word that contained another one with a different bit would set both and fail here.
    EXPECT_EQ(game->get_rule_flags(), word.bit) << word.word;
  }
}

// -------------------------------------------------------------------------
// The example file.

struct example_case_t {
  const char* title;
  bool wide;
  int pieces;
  uint32_t rules;  // Rule bits the file sets (finalisation may add more).
  uint64_t nodes[2];  // Perft at depths 1 and 2.
};
// Crossroads Chess agrees with Fairy-Stockfish 11.1 (chess from its start
// position); the other variants are not known there and were counted here.
const example_case_t example_cases[] = {
    {"Crossroads Chess", false, 6, 0, {47, 1736}},
    {"Hill Skirmish", false, 4, rf_capture_any_flag | rf_promote_by_move, {5, 28}},
    {"Cannon Fort", true, 9, rf_taboo | rf_chase_rule, {69, 4664}},
    {"Twin Kingdoms", true, 7, rf_capture_all_flags | rf_duplecheck | rf_gate_drop | rf_special_init,
     {48, 2304}},
    {"Narrow Pass", true, 6, rf_forced_capture | rf_promote_here, {31, 728}},
    {"Pocket Duel", false, 9, rf_keep_capture | rf_allow_drop | rf_promote_drop, {10, 97}},
    {"Shak Fortress", false, 6, rf_shak_rule | rf_quiet_promotion | rf_ep_check | rf_bare_rule,
     {11, 121}},
    {"Return Gift", false, 4,
     rf_return_capture | rf_force_drop | rf_allow_pickup | rf_check_any_king, {20, 400}},
};

TEST(ExampleVariants, EveryVariantLoadsAndMoves) {
  small_hash_t small;
  quiet_errors_t quiet;
  for (const example_case_t& c : example_cases) {
    // Loads by path and title, without the user-variant list, so this test does not depend on what
    // has been scanned.
    game_ptr game = load(example_file, c.title);
    ASSERT_TRUE(game) << c.title << ": " << last_variant_error();
    EXPECT_STREQ(game->variant_name, c.title);
    // Checks both directions at once: a wide game must convert to the 128-bit type and a narrow
    // one must not.
    EXPECT_EQ(as_width<bb128_t>(game.get()) != nullptr, c.wide) << c.title;
    const int count = c.wide ? as_width<bb128_t>(game.get())->piece_table.count
                             : as_width<bb64_t>(game.get())->piece_table.count;
    EXPECT_EQ(count, c.pieces) << c.title;
    EXPECT_EQ(game->get_rule_flags() & c.rules, c.rules) << c.title;
    game->start_new_game();
    const std::string fen = game->make_fen_string(nullptr);
    // Compares just the piece placement, the text before the first blank. It shows that starting
    // the game and writing the board give back the FEN of the file.
    EXPECT_EQ(fen.substr(0, fen.find(' ')), std::string(game->start_fen).substr(0, fen.find(' ')))
        << c.title;
    if (c.nodes[0] == 0) continue;
    for (int depth = 1; depth <= 2; depth++)
      EXPECT_EQ(perft(game.get(), depth), c.nodes[depth - 1]) << c.title << " depth " << depth;
  }
}

// Chess positions on the chess rules of the example file, with the counts
// of Fairy-Stockfish 11.1 ("chess", "position fen", "go perft").
struct chess_position_t {
  const char* fen;
  // Counts for depths 1, 2 and 3, stored at depth - 1.
  uint64_t nodes[3];
};
const chess_position_t chess_positions[] = {
    {"r3k2r/pp1nqppp/2pbpn2/3p4/3P1B2/2NBPN2/PPPQ1PPP/R3K2R w KQkq - 0 1", {47, 1736, 79040}},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", {48, 2039, 97862}},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812}},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {6, 264, 9467}},
};

TEST(ExampleVariants, ChessRulesMatchFairyStockfish) {
  small_hash_t small;
  game_ptr game = load(example_file, "Crossroads Chess");
  ASSERT_TRUE(game);
  game->start_new_game();
  for (const chess_position_t& c : chess_positions) {
    // Each position replaces the one before it in the same game, so the variant is loaded and
    // started once.
    game->setup_from_fen(c.fen, false);
    for (int depth = 1; depth <= 3; depth++)
      EXPECT_EQ(perft(game.get(), depth), c.nodes[depth - 1]) << c.fen << " depth " << depth;
  }
}

// Positions of the example variants with the moves their comments promise.
struct example_moves_t {
  const char* title;
  const char* fen;
  // Long notation without leading blanks, sorted by character code and joined with single blanks,
  // exactly as sorted_legal_moves returns it. "Ra1-a10" therefore stands before "Ra1-a2".
  const char* moves;  // The legal moves in long notation, sorted.
};
const example_moves_t example_moves[] = {
    // Captures are compulsory, but with none at hand every other move is
    // there, the promotion in place among them; beside a capture it is not.
    {"Narrow Pass", "1r4/6/2C3/6/6/6/6/6/6/6/6/6/6/6/6/R5 w - - 0 1",
     "Cc14-b11 Cc14-b11M Cc14-c14M Cc14-d11 Cc14-d11M Cc14-f13 Cc14-f13M Cc14-f15 Cc14-f15M "
     "Ra1-a10 Ra1-a11 Ra1-a12 Ra1-a13 Ra1-a14 Ra1-a15 Ra1-a16 Ra1-a2 Ra1-a3 Ra1-a4 Ra1-a5 Ra1-a6 "
     "Ra1-a7 Ra1-a8 Ra1-a9 Ra1-b1 Ra1-c1 Ra1-d1 Ra1-e1 Ra1-f1"},
    {"Narrow Pass", "1r4/6/6/6/2C3/6/6/6/6/6/6/6/6/6/6/R5 w - - 0 1",
     "Cc12-b15 Cc12-b15M Cc12-b9 Cc12-d15 Cc12-d15M Cc12-d9 Cc12-f11 Cc12-f13 "
     "Ra1-a10 Ra1-a11 Ra1-a12 Ra1-a13 Ra1-a14 Ra1-a15 Ra1-a16 Ra1-a2 Ra1-a3 Ra1-a4 Ra1-a5 Ra1-a6 "
     "Ra1-a7 Ra1-a8 Ra1-a9 Ra1-b1 Ra1-c1 Ra1-d1 Ra1-e1 Ra1-f1"},
    {"Narrow Pass", "1r4/6/2C3/6/6/6/6/6/6/6/6/r5/6/6/6/R5 w - - 0 1", "Ra1xa5"},
    // The long step is for the own start rank only.
    {"Narrow Pass", "6/6/P5/6/6/6/6/6/6/6/6/6/6/6/6/r5 w - - 0 1", "a14-a15"},
    // A soldier across the river steps forward and sideways.
    {"Cannon Fort", "*2g5*/10/10/10/5S4/10/10/10/10/*3G4* w - - 0 1",
     "Ge1-e2 Ge1-f1 Sf6-e6 Sf6-f7 Sf6-g6"},
    {"Cannon Fort", "*3G4*/10/10/10/10/4s5/10/10/10/*2g5* b - - 0 1", "Se5-d5 Se5-e4 Se5-f5"},
    // An unmoved king keeps its steps and may jump two squares sideways,
    // also over a piece, but not over an attacked square; once moved it
    // only steps.
    {"Shak Fortress", "*1k3*/7/7/7/7/7/*2K2* w 0 1",
     "Kd1-b1 Kd1-c1 Kd1-c2 Kd1-d2 Kd1-e1 Kd1-e2 Kd1-f1"},
    {"Shak Fortress", "*1k3*/7/7/7/7/7/*1NK2* w D - 0 1",
     "Kd1-b1 Kd1-c2 Kd1-d2 Kd1-e1 Kd1-e2 Kd1-f1 Nc1-a2 Nc1-b3 Nc1-d3 Nc1-e2"},
    {"Shak Fortress", "*1k1r1*/7/7/7/7/7/*2K2* w D - 0 1", "Kd1-b1 Kd1-c1 Kd1-c2 Kd1-d2"},
    {"Shak Fortress", "*1k3*/7/7/7/7/7/*2K2* w - - 0 1", "Kd1-c1 Kd1-c2 Kd1-d2 Kd1-e1 Kd1-e2"},
};

template <bitboard_width B>
std::string sorted_legal_moves(game_template_t<B>& game) {
  movelist_t list;
  movelist_init(list);
  const int count = game.generate_legal_moves(&list);
  std::vector<std::string> texts;
  for (int i = 0; i < count; i++) {
    const char* text = move_to_lan(list.moves[i]);
    // Skips the blanks that may lead the text and stores a string of its own, so the entry does
    // not depend on the returned pointer staying valid.
    texts.push_back(text + std::strspn(text, " "));
  }
  movelist_release(list);
  // Makes the result independent of the order in which the generator produces moves, so a change
  // of that order alone does not break the table.
  std::sort(texts.begin(), texts.end());
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : " ") + text;
  return out;
}

TEST(ExampleVariants, PiecesMoveAsTheCommentsSay) {
  small_hash_t small;
  for (const example_moves_t& c : example_moves) {
    SCOPED_TRACE(std::string(c.title) + " " + c.fen);
    game_ptr game = load(example_file, c.title);
    ASSERT_TRUE(game);
    game->start_new_game();
    // The position is set after start_new_game, so that it replaces the start position and not the
    // reverse.
    game->setup_from_fen(c.fen, false);
    EXPECT_EQ(with_width(*game, [](auto& g) { return sorted_legal_moves(g); }), c.moves);
  }
}

// Twin Kingdoms: two kings on the far corners win, on the near ones not.
TEST(ExampleVariants, TwinKingsWinOnTheFarCorners) {
  small_hash_t small;
  game_ptr game = load(example_file, "Twin Kingdoms");
  ASSERT_TRUE(game);
  game->start_new_game();
  // The first field is the eighth rank, so the white kings stand on a8 and p8. The next position
  // mirrors this for Black on a1 and p1.
  game->setup_from_fen("K14K/16/16/16/16/16/16/4k6k4 b - - 0 1", false);
  EXPECT_TRUE(game->side_captured_flags(0));
  game->setup_from_fen("4K6K4/16/16/16/16/16/16/k14k w - - 0 1", false);
  EXPECT_TRUE(game->side_captured_flags(1));
  // The same white pair on a1 and p1 stands on its own side of the board, which must not count as
  // reaching the flags.
  game->setup_from_fen("4k6k4/16/16/16/16/16/16/K14K b - - 0 1", false);
  EXPECT_FALSE(game->side_captured_flags(0));
}

// Every key of the format, every flag word, rule keyword, outcome word and
// rule word appears in the example file.
TEST(ExampleVariants, FileUsesEveryWord) {
  std::ifstream in(example_file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  // The key has to stand at the very start of a line, as the format requires.
  auto has_key = [&](const std::string& key) {
    for (const std::string& line : lines)
      if (line.compare(0, key.size(), key) == 0) return true;
    return false;
  };
  auto has_word = [&](const std::string& key, const std::string& word) {
    for (const std::string& line : lines)
      if (line.compare(0, key.size(), key) == 0 && line.find(word) != std::string::npos) return true;
    return false;
  };
  // This list is kept by hand, unlike the flag and rule words below, which come from the reader's
  // own tables. A new key has to be added here, while a new word in those tables makes the test
  // fail until the example file uses it.
  const char* const keys[] = {
      "Variant:", "Board:", "FEN:", "XBoard pieces:", "WinBoard pieces:", "XBoard parent:",
      "WinBoard parent:", "Zone:", "Exclude:", "WhiteFlag:", "BlackFlag:", "Piece:", "Move:",
      "Drop zone:", "Prison:", "Block:", "Special:", "Initial:", "Capture:", "Castle:", "Symbol:",
      "Promotion:", "Optional promotion:", "Entry promotion:", "Demotion:", "Allowed victims:",
      "Flags:", "Value:", "Max:", "Rule:"};
  for (const char* key : keys) EXPECT_TRUE(has_key(key)) << key;
  // The flag table ends with a null word, so it is walked by pointer; rule_words is an array with
  // a known end.
  for (const flag_word_t* w = piece_flag_words; w->word; w++) EXPECT_TRUE(has_word("Flags:", w->word)) << w->word;
  for (const rule_word_t& w : rule_words) EXPECT_TRUE(has_word("Rule:", w.word)) << w.word;
  const char* const rule_keys[] = {"Rule: checkmate", "Rule: stalemate", "Rule: repeat",
                                   "Rule: check3",    "Rule: perpetual", "Rule: loneking",
                                   "Rule: nopieces",  "Rule: captureanyflag",
                                   "Rule: captureallflags", "Rule: movecountdraw"};
  for (const char* key : rule_keys) EXPECT_TRUE(has_key(key)) << key;
  for (const char* outcome : {"loss", "win", "draw", "illegal"}) EXPECT_TRUE(has_word("Rule:", outcome)) << outcome;
  for (const char* move : {"hop ", "ride ", ")+(", ")&(", "aleap ", "step ", "slide ", "leap "})
    EXPECT_TRUE(has_word("Move:", move)) << move;
}

// -------------------------------------------------------------------------
// Bad files.

// What the game in use relies on: the process-wide tables of both widths.
template <bitboard_width B>
struct tables_view_t {
  using G = board_geometry_t<B>;
  // A copy of the tables' contents, so that a view taken earlier can be compared with one taken
  // after a load.
  std::vector<char> bytes;
  tables_view_t() {
    add(G::board_files);
    add(G::board_ranks);
    add(G::board_all);
    add(G::rank_mask);
    add(G::file_mask);
    add(G::board_edge);
    add(G::board_centre);
    add(G::diagonal_mask);
    add(G::neighbours);
    add(G::between);
    add(G::square_bit);
    add(file_gather_t<B>::stages);
    add(file_gather_t<B>::move_mask);
    add(line_coords_t<B>::rank);
    // From here on the tables do not depend on the width and appear in the views of both widths.
    add(name_files);
    add(square_coords);
    add(advance_table);
    add(centre_table);
    add(piece_letters);
    add(drop_letters);
    add(keep_square_names);
    for (int sq = 0; sq < max_squares; sq++) {
      // These are pointers, so the text behind them is copied: an equal address would not prove an
      // equal name. The terminator goes in as well and keeps neighbouring names apart, and a null
      // entry is recorded as "-".
      const char* name = square_names[sq] ? square_names[sq] : "-";
      bytes.insert(bytes.end(), name, name + std::strlen(name) + 1);
    }
  }
  // Takes a reference, so an array arrives with its full type and sizeof covers all its elements.
  // A table held through a pointer or a container would need its contents added in another way, as
  // is done for square_names.
  template <typename T>
  void add(const T& value) {
    const char* p = reinterpret_cast<const char*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
  }
  bool operator==(const tables_view_t& other) const { return bytes == other.bytes; }
};

struct bad_case_t {
  const char* what;
  std::string text;
  std::string title;
  // Also selects the branch in check_bad_files_leave_game: with a message the load must fail and
  // leave the tables untouched, with null it must succeed.
  const char* error;  // Part of the message; null when the block loads.
};

std::vector<bad_case_t> bad_cases() {
  const std::string fen = "FEN: \"k7/8/8/8/8/8/8/K7 w - - 0 1\"\n";
  const std::string wide_fen = "FEN: \"k9/10/10/10/10/10/10/10/10/K9 w - - 0 1\"\n";
  std::string zones, rules;
  // One more than the 64 zones a block may define; the 17 promotion rules below likewise go one
  // past their limit of 16.
  for (int i = 0; i < 65; i++) zones += "Zone: z" + std::to_string(i) + " = a1\n";
  for (int i = 0; i < 17; i++) rules += "Promotion: all, all, \"K\"\n";
  std::string pieces;
  // Together with the king this offers 34 types. Unlike zones and promotion rules, the surplus
  // does not refuse the block.
  for (int i = 0; i < 33; i++) pieces += "Piece: P" + std::to_string(i) + "\nMove: step N\n";
  // Far longer than a usual title, yet below the 4095 characters a line may have, so the title
  // itself is tested and not the line limit.
  const std::string long_title(3000, 'V');
  // New cases belong at the end: WhatTheLenientCasesRead picks the entries 0, 14 and 16 by index.
  return {
      {"squares off the board or cut out",
       block("T", "8x8",
             fen + "Exclude: c3,z1,a0,a9,i1,a-1,a99999999999\nZone: z = c3,q9,b2\n"
                   "WhiteFlag: c3,h9\nBlackFlag: ,\nExclude:\nZone: e =\n" + kings +
                   "Castle: white a1-c3 with h1\nCastle: white a1-q1 with h1\n"),
       "T", nullptr},
      {"65 zones", block("T", "8x8", fen + zones + kings), "T", "more than 64 zones"},
      {"17 promotion rules", block("T", "8x8", fen + kings + rules), "T",
       "more than 16 promotion rules"},
      {"short lines", block("T", "8x8", fen + kings + "Block:\nMax:\nMax:5\nMax:,\nCastle:\n"
                                                      "Castle: black\nSpecial:\nPromotion:\n"
                                                      "Symbol:\nSymbol: \"\nDemotion:\nFEN:\n"),
       "T", nullptr},
      {"unreadable size", "Variant: T\nBoard: eight\n" + fen + kings, "T", "Board size"},
      {"size without ranks", "Variant: T\nBoard: 8x\n" + fen + kings, "T", "Board size"},
      {"empty size", "Variant: T\nBoard:\n" + fen + kings, "T", "Board size"},
      {"zero size", "Variant: T\nBoard: 0x8\n" + fen + kings, "T", "Board size"},
      {"negative size", "Variant: T\nBoard: -8x-8\n" + fen + kings, "T", "Board size"},
      {"no FEN", block("T", "10x10", kings), "T", "no FEN: line"},
      {"refused FEN", block("T", "10x10", "FEN: \"z9/10/10/10/10/10/10/10/10/K9 w - - 0 1\"\n" + kings), "T",
       "start position is refused"},
      {"second Board", block("T", "10x10", wide_fen + kings + "Board: 8x8\n"), "T",
       "second Board: line"},
      {"line too long", block("T", "10x10", wide_fen + kings + "Move: leap (1,1)" + std::string(5000, ' ') + "x\n"),
       "T", "longer than 4095 characters"},
      {"long comment and blank tail",
       block("T", "8x8", fen + "#" + std::string(4094, '-') + "Board: 9x9\n" + kings +
                             "Move: leap (1,1)" + std::string(5000, ' ') + "\n"),
       "T", nullptr},
      {"overlong title", block(long_title.c_str(), "8x8", fen + kings), long_title, nullptr},
      {"unknown keys", block("T", "8x8", fen + "Colour: red\nvariant: x\n Board: 9x9\n" + kings + "Speed: 9\n"),
       "T", nullptr},
      {"33 pieces", block("T", "8x8", fen + kings + pieces), "T", nullptr},
      {"binary junk", block("T", "8x8", fen + kings + std::string("\x01\xff\x80Zone:\x7f\n", 9)), "T",
       nullptr},
      {"title not found", block("T", "8x8", fen + kings), "Other", "No variant"},
      {"too many ranks", block("T", "8x17", fen + kings), "T", "Board has too many ranks."},
      // Each side fits an int, their product does not.
      {"huge sides", block("T", "1000000000x5", fen + kings), "T",
       "Board has too many files.Board has too many files."},
  };
}

// Loads the bad files with a game of each width in use and checks that the
// game still works on its own tables afterwards.
template <bitboard_width B>
void check_bad_files_leave_game(const char* title) {
  small_hash_t small;
  quiet_errors_t quiet;
  game_ptr current = load(example_file, title);
  ASSERT_TRUE(current);
  ASSERT_EQ(as_width<B>(current.get()) != nullptr, true);
  current->start_new_game();
  // The count and the FEN are taken before the first bad file is read and serve as the reference
  // for all later rounds.
  const uint64_t nodes = perft(current.get(), 2);
  const std::string fen = current->make_fen_string(nullptr);
  // Both widths are recorded whatever the game in use has, because the cases include boards of
  // either width.
  const tables_view_t<bb64_t> narrow;
  const tables_view_t<bb128_t> wide;

  for (const bad_case_t& c : bad_cases()) {
    if (c.error) {
      temp_file_t file(c.text);
      game_ptr game = load(file.path, c.title.c_str());
      EXPECT_FALSE(game) << c.what;
      EXPECT_NE(std::strstr(last_variant_error(), c.error), nullptr)
          << c.what << ": " << last_variant_error();
      EXPECT_TRUE(tables_view_t<bb64_t>() == narrow) << c.what;
      EXPECT_TRUE(tables_view_t<bb128_t>() == wide) << c.what;
      // Beyond equal bytes, the game in use must still generate, make and unmake moves on its
      // tables with the same result.
      EXPECT_EQ(perft(current.get(), 2), nodes) << c.what;
      EXPECT_EQ(current->make_fen_string(nullptr), fen) << c.what;
    } else {
      // A block that loads sizes the tables for its own board; they are put
      // back for the game in use as the front end would on switching back.
      const board_tables_snapshot_t<bb64_t> narrow_tables;
      const board_tables_snapshot_t<bb128_t> wide_tables;
      {
        temp_file_t again(c.text);
        game_ptr loaded = load(again.path, c.title.c_str());
        EXPECT_TRUE(loaded) << c.what << ": " << last_variant_error();
        if (loaded) {
          loaded->start_new_game();
          // Acceptance alone is not enough: a block read leniently must still give a start
          // position with at least one legal move.
          EXPECT_GT(perft(loaded.get(), 1), 0u) << c.what;
        }
      }
      // Comes after the inner scope, when the loaded game has been destroyed. Without it the next
      // refused case would find the tables of that other board and fail against the reference.
      narrow_tables.restore();
      wide_tables.restore();
    }
  }
}

TEST(BadVariantFiles, NarrowGameInUseKeepsItsBoard) {
  // Hill Skirmish has a 5x5 board and therefore runs on 64-bit boards.
  check_bad_files_leave_game<bb64_t>("Hill Skirmish");
}

TEST(BadVariantFiles, WideGameInUseKeepsItsBoard) {
  // Cannon Fort has 10x10 squares and therefore runs on 128-bit boards.
  check_bad_files_leave_game<bb128_t>("Cannon Fort");
}

TEST(BadVariantFiles, WhatTheLenientCasesRead) {
  small_hash_t small;
  quiet_errors_t quiet;
  const std::vector<bad_case_t> cases = bad_cases();
  {
    loaded64 v(cases[0].text);
    ASSERT_TRUE(v.game);
    // Of the seven entries in the "Exclude:" line only c3 names a square of the board, so a single
    // square is missing.
    EXPECT_EQ(popcount(board_geometry_t<bb64_t>::board_all), 63);
    // c3 has been cut out and h9 does not exist, so White is left without a flag square.
    EXPECT_EQ(v.game->board.flag[0], bb64_t(0));
    // One castling line leads to the removed c3 and the other to q1, off the board, so neither
    // wing is set.
    EXPECT_EQ(v.game->movegen.castle_king_from[0][0], -1);
    EXPECT_EQ(v.game->movegen.castle_king_from[1][0], -1);
  }
  {
    loaded64 v(cases[14].text, cases[14].title.c_str());
    ASSERT_TRUE(v.game);
    EXPECT_EQ(std::strlen(v.game->variant_name), 3000u);
  }
  {
    loaded64 v(cases[16].text);
    ASSERT_TRUE(v.game);
    // The king and the first 31 of the numbered pieces are kept; the last two are dropped.
    EXPECT_EQ(v.pieces().count, 32);
  }
}

// The line reader: comments, trailing blanks, long lines.
TEST(VariantLines, CleansLines) {
  temp_file_t file("Key: value # comment\r\n   \n#\nTail:  \t \n" + std::string(4095, 'a') + "\n" +
                   std::string(5000, 'b') + "\nLast");
  FILE* f = std::fopen(file.path.c_str(), "r");
  ASSERT_TRUE(f);
  variant_line_reader_t lines(f);
  std::vector<std::string> seen;
  std::vector<bool> long_lines;
  while (lines.next()) {
    // Copies the line before the next call to next() reads another one.
    seen.push_back(lines.text);
    long_lines.push_back(lines.overlong);
  }
  std::fclose(f);
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[0], "Key: value");
  EXPECT_EQ(seen[1], " ");  // the first character stays
  EXPECT_EQ(seen[2], "");
  EXPECT_EQ(seen[3], "Tail:");
  // 4095 characters are the longest line that is kept whole, so the overlong mark stays off.
  EXPECT_EQ(seen[4], std::string(4095, 'a'));
  EXPECT_FALSE(long_lines[4]);
  // The remaining 905 characters are skipped, not returned as another line; otherwise "Last" would
  // not be the seventh entry.
  EXPECT_EQ(seen[5], std::string(4095, 'b'));
  EXPECT_TRUE(long_lines[5]);
  EXPECT_EQ(seen[6], "Last");
  EXPECT_EQ(lines.line_number, 7);
}

}  // namespace

namespace {

// Rounds of the damage test; KORVAT_FUZZ_ROUNDS asks for more.
int fuzz_rounds() {
  // Text that does not start with a number makes atoi return 0, and the damage test then runs no
  // round at all.
  const char* rounds = std::getenv("KORVAT_FUZZ_ROUNDS");
  return rounds ? std::atoi(rounds) : 25;
}

// Random edits of the example file: dropped, doubled and cut lines, and
// stray characters. Whatever comes of it, loading must not fail in any
// other way than by returning null, and a loaded game must start and move.
TEST(BadVariantFiles, RandomlyDamagedExampleFile) {
  small_hash_t small;
  quiet_errors_t quiet;
  std::ifstream in(example_file);
  std::vector<std::string> original;
  for (std::string line; std::getline(in, line);) original.push_back(line);
  // The fixed seed gives the same sequence of damage on each run, so a failing round can be
  // repeated. Raising the number of rounds continues that sequence beyond the usual 25.
  std::mt19937 random(20240611);
  // Parts of titles are enough, because a block is found by a substring of its title.
  const char* const titles[] = {"Crossroads", "Hill", "Cannon", "Twin", "Narrow", "Pocket", "Shak", "Return"};
  const char* const keys[] = {
      "FEN:", "XBoard pieces:", "XBoard parent:", "Zone:", "Exclude:", "WhiteFlag:", "BlackFlag:",
      "Piece:", "Move:", "Drop zone:", "Prison:", "Block:", "Special:", "Initial:", "Capture:",
      "Castle:", "Symbol:", "Promotion:", "Optional promotion:", "Entry promotion:", "Demotion:",
      "Allowed victims:", "Flags:", "Value:", "Max:", "Rule:", "Board:", "Move: leap ", "Move: ride ",
      "Move: step ", "Move: aleap ", "Move: hop ", "Castle: white ", "Zone: z = "};
  // Holds the characters that give the format its structure, such as quotes, commas and brackets,
  // besides letters, digits and two bytes that are not printable ASCII. Indexing uses sizeof noise
  // - 1 to leave out the terminator.
  const char noise[] = " ,=\"()+&|-#:x0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\x01\xff";
  for (int round = 0; round < fuzz_rounds(); round++) {
    // Damage does not pile up: each round starts from the undamaged lines and makes one to six
    // edits.
    std::vector<std::string> lines = original;
    const int edits = 1 + int(random() % 6);
    for (int e = 0; e < edits; e++) {
      const size_t i = random() % lines.size();
      switch (random() % 5) {
        case 0: lines.erase(lines.begin() + long(i)); break;
        case 1: lines.insert(lines.begin() + long(i), lines[random() % lines.size()]); break;
        // Cuts the line to a random shorter length, possibly to nothing. An empty line is left
        // alone, since a remainder by zero is undefined.
        case 2: lines[i].resize(lines[i].empty() ? 0 : random() % lines[i].size()); break;
        case 3: {
          // A key with a tail of noise.
          std::string line = keys[random() % std::size(keys)];
          for (int n = int(random() % 24); n > 0; n--) line += noise[random() % (sizeof noise - 1)];
          lines.insert(lines.begin() + long(i), line);
          break;
        }
        default:
          // Overwrites one character in place, so the line keeps its length; empty lines are
          // passed over.
          if (!lines[i].empty()) lines[i][random() % lines[i].size()] = noise[random() % (sizeof noise - 1)];
      }
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    temp_file_t file(text);
    game_ptr game = load(file.path, titles[random() % std::size(titles)]);
    // Refusing the damaged file is a valid outcome, and so is a damaged title that is no longer
    // found.
    if (!game) continue;
    game->start_new_game();
    // The count is ignored, as damage may change the rules; what matters is that generating,
    // making and unmaking the moves runs through.
    perft(game.get(), 1);
  }
}

}  // namespace
