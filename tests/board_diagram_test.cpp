// The board diagram (plain and coloured) and the bitboard dump.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "captured_stdout.h"
#include "describe/board_diagram.h"
#include "game_width.h"
#include "small_hash.h"
#include "variant_fixture.h"
#include "variants/variant_table.h"

namespace {

// Returns null if the variant could not be created, before anything uses the pointer. A given FEN
// replaces the start position, so it is set up after start_new_game.
std::unique_ptr<game_t> new_game(const char* name, const char* fen = nullptr) {
  small_hash_t small;
  std::unique_ptr<game_t> game(create_variant_game(name));
  if (!game) return game;
  game->start_new_game();
  if (fen) game->setup_from_fen(fen, false);
  return game;
}

std::string diagram(game_t& game) {
  return captured_stdout([&] { game.print_board(stdout); });
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

TEST(BoardDiagramTest, EmptyChessBoard) {
  auto game = new_game("chess", "8/8/8/8/8/8/8/8 w - - 0 1");
  ASSERT_TRUE(game);
  // A square takes two characters, its symbol and a space. The star after the bottom row shows
  // that white is to move.
  EXPECT_EQ(diagram(*game),
            " 8+ . + . + . + . \n"
            " 7. + . + . + . + \n"
            " 6+ . + . + . + . \n"
            " 5. + . + . + . + \n"
            " 4+ . + . + . + . \n"
            " 3. + . + . + . + \n"
            " 2+ . + . + . + . \n"
            " 1. + . + . + . + *\n"
            "  a b c d e f g h \n");
}

TEST(BoardDiagramTest, PiecesAndTheSideToMove) {
  auto game = new_game("chess", "4k3/8/8/8/8/8/8/4K3 b - - 0 1");
  ASSERT_TRUE(game);
  const std::string text = diagram(*game);
  // Black to move: the mark follows the top row.
  EXPECT_EQ(text.substr(0, 20), " 8+ . + . k . + . *\n") << text;
  // The newline right after the last square proves that the bottom row carries no side mark when
  // black is to move.
  EXPECT_NE(text.find(" 1. + . + K + . + \n"), std::string::npos) << text;
}

TEST(BoardDiagramTest, MarksAndHoles) {
  test_variant_t<bb64_t> v(4, 4, {"b2"});
  add_chess_pieces(v);
  v.fen("4/4/4/K2k w - - 0 1");
  v.finalise();
  v.game->setup_from_fen("4/4/4/K2k w - - 0 1", false);
  // Marks A win over marks B; a hole reads like a light square.
  const bb64_t a = v.set({"a2", "c3"}), b = v.set({"a2", "d4", "c2"});
  const std::string text = captured_stdout(
      [&] { print_board_diagram(v.board(), stdout, a, b, true); });
  // The mark takes the place of the space after the symbol: "+" for set A, "*" for set B. So a2,
  // which is in both sets, reads "++", and d4 reads ".*". The hole b2 shows "+" where the
  // chequered pattern would give ".".
  EXPECT_EQ(text,
            " 4+ . + .*\n"
            " 3. + .++ \n"
            " 2+++ +*. \n"
            " 1K + . k *\n"
            "  a b c d \n");
}

TEST(BoardDiagramTest, HoldingsOfAnEmptyAndAFullHand) {
  auto game = new_game("crazyhouse");
  ASSERT_TRUE(game);
  std::string text = diagram(*game);
  EXPECT_NE(text.find("\nWhite holdings [ ]\nBlack holdings [ ]\n"), std::string::npos) << text;
  game->setup_from_fen("4k3/8/8/8/8/8/8/4K3[QPPn] w - - 0 1", false);
  text = diagram(*game);
  // Types with a count of zero are left out, and counts have two digits: the two P in the FEN's
  // brackets become "P: 02".
  EXPECT_NE(text.find("\nWhite holdings [ Q: 01 P: 02 ]\nBlack holdings [ n: 01 ]\n"),
            std::string::npos)
      << text;
  // Chess holds nothing in hand.
  auto chess = new_game("chess");
  EXPECT_EQ(diagram(*chess).find("holdings"), std::string::npos);
}

TEST(BoardDiagramTest, BitboardDump) {
  auto game = new_game("chess", "4k3/8/8/8/4Pp2/8/8/4K3 b - e3 0 1");
  ASSERT_TRUE(game);
  const std::string text = captured_stdout([&] { game->print_bitboards(); });
  // The first row is rank 8. The black king on e8 appears under Black pieces and Royal but not
  // under Unmoved pieces; this FEN grants no castling.
  EXPECT_EQ(text.rfind("Black to move\n"
                       "White pieces\tBlack pieces\tUnmoved pieces\tRoyal\t\tep\t\tepc\n"
                       "........\t....1...\t........\t....1...\t........\t........\n",
                       0),
            0u)
      << text;
  // The en-passant square and its victim; pawns on the board stay unmoved.
  EXPECT_NE(text.find("....1...\t.....1..\t....11..\t........\t........\t....1...\n"),
            std::string::npos)
      << text;
  // Rank 3 holds only the en-passant square e3. The pawn that passed over it is on e4, in the last
  // column of the row before.
  EXPECT_NE(text.find("........\t........\t........\t........\t....1...\t........\n"),
            std::string::npos)
      << text;
  // Six types: one block, names in fields of ten.
  EXPECT_EQ(count_of(text, "Pawn      "), 1u) << text;
  EXPECT_EQ(text.find("holdings"), std::string::npos);
}

TEST(BoardDiagramTest, EightTypesMakeTwoBlocks) {
  auto game = new_game("capablanca");
  ASSERT_TRUE(game);
  const std::string text = captured_stdout([&] { game->print_bitboards(); });
  // Ten files: fields of twelve; a block's header is followed by ranks.
  size_t blocks = 0;
  // An empty line comes before each block, so counting double newlines counts blocks.
  for (size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 1))
    blocks++;
  EXPECT_EQ(blocks, 2u) << text;
  const size_t second = text.rfind("\n\n");
  const std::string header = text.substr(second + 2, text.find('\n', second + 2) - second - 2);
  // One field of twelve means that the second block holds a single type, the eighth, after seven
  // in the first.
  EXPECT_EQ(header.size(), 12u) << header;
}

// Standard output on a pseudo-terminal: colours there, none into a file.
TEST(BoardDiagramTest, ColourOnlyOnATerminal) {
  auto game = new_game("chess");
  ASSERT_TRUE(game);
  // What is written to the slave end can be read back from the master end. O_NOCTTY keeps the pair
  // from becoming the controlling terminal of the test process.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) GTEST_SKIP() << "no pty";
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  // Text still buffered must go to the real standard output before descriptor 1 is redirected. The
  // flush after print_board likewise pushes the board to the terminal before the descriptor is
  // restored.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  dup2(slave, STDOUT_FILENO);
  game->print_board(stdout);
  std::fflush(stdout);
  FILE* file = std::tmpfile();
  // Printed while standard output is still the terminal, so colour has to depend on the stream
  // passed in, not on standard output.
  game->print_board(file);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(slave);

  std::string coloured;
  char chunk[4096];
  // The board may arrive in several pieces, so the file letters, its last row, are looked for in
  // all the text so far. Stopping there avoids waiting for more output.
  for (;;) {
    const ssize_t n = read(master, chunk, sizeof chunk);
    if (n <= 0) break;
    coloured.append(chunk, size_t(n));
    if (coloured.find("a b c d e f g h") != std::string::npos) break;
  }
  close(master);
  // a8 has a cyan background (46) and b8 a magenta one (45); 30 draws the black pieces in black.
  EXPECT_NE(coloured.find("\033[1m\033[46m\033[30mr \033[45m\033[30mn "), std::string::npos)
      << coloured;
  // In colour an empty square is two spaces, since the background replaces "." and "+". This row
  // begins with a dark square, as rank 5 does.
  EXPECT_NE(coloured.find("\033[1m\033[45m  \033[46m  "), std::string::npos) << coloured;

  std::string plain;
  // Writing left the position at the end of the file, so reading has to start again from the
  // beginning.
  std::rewind(file);
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) plain.append(chunk, n);
  std::fclose(file);
  EXPECT_EQ(plain.find('\033'), std::string::npos);
  EXPECT_NE(plain.find(" 8r n b q k b n r \n"), std::string::npos) << plain;
}

}  // namespace
