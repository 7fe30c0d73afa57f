/*
 * Tests the game object on the fixture's small variant, mostly by making hand-encoded moves and
 * reading back the position. The recurring check compares keys updated move by move with keys
 * recomputed from the board, then unmakes the moves and expects the starting state again. Since
 * the moves are not generated, the tests supply the en-passant and irreversible marks themselves.
 * Other tests pin the virtual table layout, the constructor's defaults and what start_new_game
 * resets or keeps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "game_fixture.h"
#include "search/hash_table.h"

namespace {

// Makes a game ready for moves. hash_size has to be set before start_new_game, which allocates the
// table from it; the evaluation cache gets a sixteenth, so 4096 entries give 256.
template <bitboard_width B>
test_game_ptr<B> started_game(const test_variant_options_t& options = {}) {
  test_game_ptr<B> game(create_test_variant<B>(options));
  game->hash_size = 4096;
  game->start_new_game();
  return game;
}

// Leaves the move unmarked, so callers add move_sets_ep and move_irreversible where a pawn move
// needs them.
template <bitboard_width B>
move_t quiet(int type, int side, const char* from, const char* to) {
  return encode_normal_move(piece_code(type, side), square_of<B>(from), square_of<B>(to));
}

// The captured piece stands on the target square, hence the square is passed twice; an en-passant
// capture cannot be built with this.
template <bitboard_width B>
move_t capture(int type, int side, const char* from, const char* to) {
  return encode_capture_move(piece_code(type, side), square_of<B>(from), square_of<B>(to),
                             square_of<B>(to)) |
         move_irreversible;
}

// The base class can be instantiated and answers with neutral values: 2 is neither side, -1 means
// no side or no piece type, and make_fen_string hands back the caller's buffer.
TEST(GameTest, BaseOperationsOfTheInterface) {
  game_t game;
  char buffer[8];
  EXPECT_EQ(game.get_side_to_move(), 2);
  EXPECT_EQ(game.get_side_on_square(0), -1);
  EXPECT_FALSE(game.side_in_check(0));
  EXPECT_EQ(game.get_moves_played(), 0);
  EXPECT_EQ(game.game_end_state(nullptr), 0);
  EXPECT_EQ(game.test_chase(), 0);
  EXPECT_EQ(game.make_fen_string(buffer), buffer);
  EXPECT_STREQ(game.get_piece_notation(0), "");
  EXPECT_STREQ(game.get_piece_symbol(0, 1), "");
  EXPECT_EQ(game.most_valuable_piece(~0u), -1);
  EXPECT_EQ(game.excluded_root_moves.capacity, 256);
  EXPECT_EQ(game.analysis_moves.capacity, 256);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The slot of a virtual operation in the vtable (Itanium C++ ABI: a pointer
// to a virtual member holds 1 + the byte offset of its slot).
template <typename F>
long slot_of(F member) {
  struct {
    uintptr_t pointer;
    ptrdiff_t adjustment;
  } raw;
  static_assert(sizeof(member) == sizeof(raw));
  std::memcpy(&raw, &member, sizeof raw);
  // Undoes the encoding: with eight-byte entries a stored 17 is offset 16, which is slot 2.
  return long((raw.pointer - 1) / sizeof(void*));
}

// Adding, removing or moving a virtual operation in the middle of game_t shifts the slots after it
// and fails here.
TEST(GameTest, OperationsKeepTheirSlots) {
  // Every operation in declaration order, from slot 2 on.
  const long slots[] = {
      slot_of(&game_t::setup_from_fen),       slot_of(&game_t::make_fen_string),
      slot_of(&game_t::start_new_game),       slot_of(&game_t::set_hash_size),
      slot_of(&game_t::print_board),          slot_of(&game_t::print_bitboards),
      slot_of(&game_t::generate_moves),       slot_of(&game_t::generate_legal_moves),
      slot_of(&game_t::update_check_status),  slot_of(&game_t::get_side_to_move),
      slot_of(&game_t::side_in_check),        slot_of(&game_t::get_side_on_square),
      slot_of(&game_t::make_move),            slot_of(&game_t::unmake_move),
      slot_of(&game_t::static_evaluation),    slot_of(&game_t::static_qs),
      slot_of(&game_t::static_exchange_evaluation), slot_of(&game_t::get_moves_played),
      slot_of(&game_t::move_string_to_move),  slot_of(&game_t::think),
      slot_of(&game_t::ponder),               slot_of(&game_t::analyse),
      slot_of(&game_t::print_pieces),         slot_of(&game_t::print_wiki_rules),
      slot_of(&game_t::print_rules),          slot_of(&game_t::print_piece_info),
      slot_of(&game_t::write_eval_file),      slot_of(&game_t::read_eval_file),
      slot_of(&game_t::print_attackers),      slot_of(&game_t::print_attacks),
      slot_of(&game_t::square_index),         slot_of(&game_t::game_end_state),
      slot_of(&game_t::add_castling),         slot_of(&game_t::set_rule_flags),
      slot_of(&game_t::clear_rule_flags),     slot_of(&game_t::get_rule_flags),
      slot_of(&game_t::set_piece_limit),      slot_of(&game_t::set_royal_limit),
      slot_of(&game_t::test_chase),           slot_of(&game_t::side_captured_flags),
      slot_of(&game_t::print_pst),            slot_of(&game_t::get_piece_notation),
      slot_of(&game_t::get_piece_symbol),     slot_of(&game_t::most_valuable_piece)};
  // The 44 operations fill slots 2 to 45. A failure below prints the index in this list, which is
  // two less than the expected slot.
  static_assert(std::size(slots) == 44);
  for (size_t i = 0; i < std::size(slots); i++) EXPECT_EQ(slots[i], long(i) + 2) << i;
}

// The table an object's first word points to, slot 0 first.
void* const* vtable_of(const void* object) {
  void* const* table;
  std::memcpy(&table, object, sizeof table);
  return table;
}

// The slots the game object implements itself. The printing of boards and
// rules, the searches, the evaluation and its file stay at the base until
// those parts exist; so does static_evaluation (slot 16).
constexpr int implemented_slots[] = {2,  3,  4,  5,  8,  9,  10, 11, 12, 13, 14, 15, 19,
                                     20, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};

// An entry that differs from the base object's is an override. Slots outside the list are not
// compared, so a new override passes unnoticed until its number is added.
template <bitboard_width B>
void expect_implemented_slots_overridden() {
  game_t base;
  test_game_ptr<B> game(new game_template_t<B>());
  void* const* base_table = vtable_of(&base);
  void* const* game_table = vtable_of(static_cast<game_t*>(game.get()));
  for (int slot : implemented_slots) EXPECT_NE(game_table[slot], base_table[slot]) << slot;
}

TEST(GameTest, GameObjectOverridesItsSlots) {
  expect_implemented_slots_overridden<bb64_t>();
  expect_implemented_slots_overridden<bb128_t>();
}
#endif

// Looks at the constructor's work alone: no hash table or move history is allocated until
// start_new_game runs.
TEST(GameTest, FreshGameDefaults) {
  test_game_ptr<bb64_t> game(new game_template_t<bb64_t>());
  EXPECT_EQ(game->virtual_files, -1);
  EXPECT_EQ(game->virtual_ranks, -1);
  EXPECT_EQ(game->get_rule_flags(), 0u);
  const int16_t results[rule_result_rows] = {-16000, 0, 0, 0, -16000, -16000, 16501, -16000};
  for (int row = 0; row < rule_result_rows; row++) {
    EXPECT_EQ(game->rule_result[row][0], results[row]) << row;
    EXPECT_EQ(game->rule_result[row][1], results[row]) << row;
  }
  EXPECT_EQ(game->repetition_limit, 2);
  EXPECT_EQ(game->move_count_limit, 101);
  EXPECT_EQ(game->check_limit, 0);
  EXPECT_EQ(game->resign_threshold, -16500);
  EXPECT_EQ(game->node_poll_mask, 4095);
  EXPECT_EQ(game->hash_size, default_hash_size);
  EXPECT_EQ(game->hash_table, nullptr);
  EXPECT_EQ(game->history_capacity, 0);
  EXPECT_EQ(game->repetition_claim, 1);
  EXPECT_EQ(game->option_mate_search, 1);
  EXPECT_EQ(game->board.pieces, &game->piece_table);
  for (int i = 0; i < ply_list_count; i++) {
    EXPECT_EQ(game->ply_lists[i].count, 0);
    EXPECT_EQ(game->ply_lists[i].capacity, 256);
  }
  for (int i = 0; i < 256; i++) {
    EXPECT_EQ(game->fen_to_square[i], i);
    EXPECT_EQ(game->square_to_fen[i], i);
  }
}

TEST(GameTest, StartNewGameMakesFreshTables) {
  auto game = started_game<bb64_t>();
  EXPECT_EQ(game->history_capacity, 1000);
  EXPECT_EQ(game->move_count_taper, 80);
  EXPECT_EQ(game->multipv, 1);
  EXPECT_EQ(game->skill_level, 1);
  ASSERT_NE(game->hash_table, nullptr);
  EXPECT_EQ(game->hash_table->size, 4096u);
  ASSERT_NE(game->eval_cache, nullptr);
  EXPECT_EQ(game->eval_cache->size, 256u);
  // Planted so that the probe at the end can show that a second start_new_game clears the table;
  // the knight move below likewise checks that the position is reset.
  store_hash(game->hash_table, 0x123456789abcdef0ull, 3, 17, hash_bound_exact, 0);
  game->make_move(quiet<bb64_t>(test_knight, 0, "g1", "f3"));
  game->start_new_game();
  EXPECT_EQ(game->history_capacity, 1000);
  EXPECT_EQ(game->moves_played, 0);
  EXPECT_EQ(fen_of(*game), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  int depth, score, bound;
  move_t move;
  EXPECT_FALSE(probe_hash(game->hash_table, 0x123456789abcdef0ull, depth, score, bound, move));
}

TEST(GameTest, HashSizeZeroHoldsForLaterGames) {
  // Setting a size through one game also changes the default for games built afterwards, as the
  // second game shows, so the old value is saved for the tests that follow.
  const uint64_t saved = default_hash_size;
  {
    auto game = started_game<bb64_t>();
    game->set_hash_size(0);
    // Size 0 removes the hash table but keeps an evaluation cache.
    EXPECT_EQ(game->hash_table, nullptr);
    EXPECT_NE(game->eval_cache, nullptr);
    test_game_ptr<bb64_t> later(new game_template_t<bb64_t>());
    EXPECT_EQ(later->hash_size, 0u);
    game->set_hash_size(1024);
    ASSERT_NE(game->hash_table, nullptr);
    EXPECT_EQ(game->hash_table->size, 1024u);
    EXPECT_EQ(game->eval_cache->size, 64u);
  }
  default_hash_size = saved;
}

TEST(GameTest, RuleFlagsAndSmallQueries) {
  auto game = started_game<bb64_t>();
  game->set_rule_flags(rf_taboo | rf_bare_rule);
  game->clear_rule_flags(rf_chase_rule);
  EXPECT_EQ(game->get_rule_flags(), rf_taboo | rf_bare_rule);
  game->clear_rule_flags(rf_taboo);
  EXPECT_EQ(game->get_rule_flags(), rf_bare_rule);
  // Rank 1 and file 4, both from zero: 1 * 8 + 4 = 12, the square e2.
  EXPECT_EQ(game->square_index(1, 4), 12);

  game->set_piece_limit("n", 1, 3);
  EXPECT_EQ(game->piece_table.max_count[test_knight][1], 3);
  // Takes no piece symbol: the limit goes to the royal type, here the king.
  game->set_royal_limit(1, 2);
  EXPECT_EQ(game->piece_table.max_count[test_king][1], 2);

  // An emptied square reads as empty though its piece entry is stale.
  game->make_move(quiet<bb64_t>(test_knight, 0, "g1", "f3"));
  EXPECT_EQ(game->board.piece[square_of<bb64_t>("g1")], test_knight);
  EXPECT_EQ(game->get_side_on_square(square_of<bb64_t>("g1")), -1);
  EXPECT_EQ(game->get_side_on_square(square_of<bb64_t>("f3")), 0);
  EXPECT_EQ(game->get_side_on_square(square_of<bb64_t>("e8")), 1);
  EXPECT_EQ(game->get_side_on_square(-1), -1);
  EXPECT_EQ(game->get_side_on_square(200), -1);
  EXPECT_EQ(game->get_side_to_move(), 1);
  EXPECT_EQ(game->get_moves_played(), 1);
}

TEST(GameTest, KeysFollowTheMovesAndComeBack) {
  auto game = started_game<bb64_t>();
  const uint64_t start_key = game->board.key;
  EXPECT_EQ(start_key, game->board.piece_keys());
  const move_t moves[] = {
      quiet<bb64_t>(test_pawn, 0, "e2", "e4") | move_sets_ep | move_irreversible,
      quiet<bb64_t>(test_pawn, 1, "d7", "d5") | move_sets_ep | move_irreversible,
      capture<bb64_t>(test_pawn, 0, "e4", "d5"),
      capture<bb64_t>(test_queen, 1, "d8", "d5"),
      quiet<bb64_t>(test_knight, 0, "b1", "c3"),
      null_move,
      quiet<bb64_t>(test_bishop, 0, "f1", "b5"),
  };
  for (const move_t move : moves) {
    game->make_move(move);
    // The recomputation uses only piece and side keys, so equality also shows that the en-passant
    // squares set above stay out of the key. No king or rook moves in this line, so no castling
    // key comes in.
    EXPECT_EQ(game->board.key, keys_from_scratch(game->board, 0));
    EXPECT_EQ(game->board.board_key, keys_from_scratch(game->board, 0));
    // The counter is indexed by the low 16 bits of the key, so different positions can share an
    // entry and the exact count is not certain here.
    EXPECT_GE(game->repetition_count[game->board.key & 0xffff], 1);
  }
  // Clock 3 counts the knight, null and bishop moves since the capture on d5; seven plies from
  // move 1 give move 4.
  EXPECT_EQ(fen_of(*game), "rnb1kbnr/ppp1pppp/8/1B1q4/8/2N5/PPPP1PPP/R1BQK1NR b KQkq - 3 4");
  for (size_t i = 0; i < std::size(moves); i++) game->unmake_move();
  EXPECT_EQ(game->board.key, start_key);
  EXPECT_EQ(fen_of(*game), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(game->repetition_count[start_key & 0xffff], 1);
  // Nothing to take back: nothing changes.
  game->unmake_move();
  EXPECT_EQ(game->moves_played, 0);
  EXPECT_EQ(game->board.key, start_key);
}

TEST(GameTest, CastlingKeysOfTheMoverOnly) {
  auto game = started_game<bb64_t>();
  game->setup_from_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false);
  // The king leaves both of its castlings.
  game->make_move(quiet<bb64_t>(test_king, 0, "e1", "e2"));
  // Set-up leaves castling keys out, so the key differs from the recomputed one by just those
  // toggled since. The king move toggles both of White's.
  EXPECT_EQ(game->board.key, keys_from_scratch(game->board, 0) ^ castle_key[0][0] ^ castle_key[0][1]);
  // Taking the opponent's unmoved rook toggles no castling key.
  game->setup_from_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false);
  game->make_move(capture<bb64_t>(test_rook, 0, "h1", "h8"));
  // Wing 0 belongs to the h-rook. Black's right on that wing also vanishes from the FEN below, yet
  // its key is not toggled.
  EXPECT_EQ(game->board.key, keys_from_scratch(game->board, 0) ^ castle_key[0][0]);
  EXPECT_EQ(fen_of(*game), "r3k2R/8/8/8/8/8/8/R3K3 b Qq - 0 1");
}

TEST(GameTest, HoldingsKeysAndTheBoardRepetitionCounter) {
  test_variant_options_t options;
  options.rules = rf_keep_capture | rf_allow_drop;
  auto game = started_game<bb64_t>(options);
  game->setup_from_fen("4k3/8/8/3p4/4P3/8/8/4K3[Nn] w - - 0 1", false);
  // Hold keys cover only count changes since set-up, so the recomputation needs the starting
  // counts.
  uint8_t start[max_piece_types][2];
  std::memcpy(start, game->board.holdings, sizeof start);
  const uint64_t board_key = game->board.board_key;

  // White takes on d5 into its hand, black drops a knight, white drops one.
  const move_t moves[] = {
      move_add_hold(capture<bb64_t>(test_pawn, 0, "e4", "d5"), piece_code(test_pawn, 0), true),
      encode_drop_move(piece_code(test_knight, 1), square_of<bb64_t>("c3")),
      encode_drop_move(piece_code(test_knight, 0), square_of<bb64_t>("f6")),
  };
  for (const move_t move : moves) {
    game->make_move(move);
    // The full key includes the hands, board_key only the board and the side to move. White's pawn
    // count going from 0 to 1 toggles hold_key[test_pawn][0][1] in the first and nothing in the
    // second.
    EXPECT_EQ(game->board.key, keys_from_scratch(game->board, 0, start));
    EXPECT_EQ(game->board.board_key, keys_from_scratch(game->board, 0));
    EXPECT_GE(game->board_repetition_count[game->board.board_key & 0xffff], 1);
  }
  // The capture resets the clock and the two drops raise it to 2. The hand shows White's pawn
  // alone, as both knights were dropped.
  EXPECT_EQ(fen_of(*game), "4k3/8/5N2/3P4/8/2n5/8/4K3[P] b - - 2 2");
  EXPECT_EQ(game->board.holdings[test_pawn][0], 1);
  EXPECT_EQ(game->board.holdings[test_knight][0], 0);
  for (int i = 0; i < 3; i++) game->unmake_move();
  EXPECT_EQ(game->board.board_key, board_key);
  EXPECT_EQ(game->board_repetition_count[board_key & 0xffff], 1);
  EXPECT_EQ(std::memcmp(start, game->board.holdings, sizeof start), 0);
}

TEST(GameTest, HistoryGrowsPastAThousandPlies) {
  auto game = started_game<bb64_t>();
  const uint64_t start_key = game->board.key;
  const move_t cycle[] = {
      quiet<bb64_t>(test_knight, 0, "g1", "f3"), quiet<bb64_t>(test_knight, 1, "g8", "f6"),
      quiet<bb64_t>(test_knight, 0, "f3", "g1"), quiet<bb64_t>(test_knight, 1, "f6", "g8")};
  // More than twice the initial capacity of 1000, and a multiple of four, so the line ends on the
  // start position.
  const int plies = 2500;
  for (int i = 0; i < plies; i++) {
    game->make_move(cycle[i % 4]);
    // The entry of the position reached exists.
    game->time_history[game->moves_played] = i;
  }
  EXPECT_EQ(game->moves_played, plies);
  EXPECT_GT(game->history_capacity, plies);
  EXPECT_EQ(game->move_history[plies - 1], cycle[(plies - 1) % 4]);
  // Written after the thousandth move at index 1000, just past the first 1000 entries; reading it
  // here shows that it survived the plies that followed.
  EXPECT_EQ(game->time_history[1000], 999);
  // The clock field reads 2500 - 10 * 256 = -60, and the move number is 1 + 2500 / 2 = 1251.
  EXPECT_EQ(fen_of(*game), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -60 1251");
  for (int i = 0; i < plies; i++) game->unmake_move();
  EXPECT_EQ(game->moves_played, 0);
  EXPECT_EQ(game->board.key, start_key);
  // A new game keeps the grown history.
  game->start_new_game();
  EXPECT_GT(game->history_capacity, plies);
}

TEST(GameTest, CheckStatusCountsEachTime) {
  auto game = started_game<bb64_t>();
  game->setup_from_fen("4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", false);
  EXPECT_TRUE(game->board.status & status_in_check);
  // Set-up itself tests for check and counts it once.
  EXPECT_EQ(game->board.checks[0], 1);
  // The call counts the same check again although the position has not changed, so an extra call
  // alters the game state. side_in_check below only answers and leaves the count at 2.
  game->update_check_status();
  EXPECT_EQ(game->board.checks[0], 2);
  EXPECT_TRUE(game->side_in_check(0));
  EXPECT_FALSE(game->side_in_check(1));
  EXPECT_EQ(game->board.checks[0], 2);
  game->setup_from_fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1", false);
  EXPECT_FALSE(game->board.status & status_in_check);
  EXPECT_EQ(game->board.checks[0], 0);
}

TEST(GameTest, BothWidthsPlayTheSameGame) {
  test_variant_options_t options;
  auto narrow = started_game<bb64_t>(options);
  const std::string narrow_fen = fen_of(*narrow);
  const uint64_t narrow_key = narrow->board.key;
  auto wide = started_game<bb128_t>(options);
  EXPECT_EQ(fen_of(*wide), narrow_fen);
  // The fixture draws the hash keys once per width, because a static in a function template exists
  // per instantiation. Equal keys therefore need the second draw to repeat the first, besides keys
  // that ignore the bitboard width.
  EXPECT_EQ(wide->board.key, narrow_key);
  wide->make_move(quiet<bb128_t>(test_pawn, 0, "e2", "e4") | move_sets_ep | move_irreversible);
  EXPECT_EQ(fen_of(*wide), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
}

}  // namespace
