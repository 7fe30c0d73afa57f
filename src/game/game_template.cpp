/*
 * Builds, restarts and tears down a game, and prepares the board tables it plays on. The
 * constructor leaves a defined but empty state with no history arrays or hash tables.
 * set_board_size then builds the geometry and line tables, and start_new_game allocates the
 * history, sets up the start position and creates fresh hash tables. Restarting reuses the same
 * object, so start_new_game also resets the counters and caches that a previous game changed. The
 * smaller methods pass their work to the movement tables, the piece table or free functions.
 */
#include "game/game_template.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/fen.h"
#include "game/geometry.h"
#include "game/output.h"
#include "game/squares.h"
#include "search/hash_table.h"

namespace {

// Resizes a history array; running out of memory here leaves no way to go
// on with the game.
template <typename T>
T* resize_array(T* array, int64_t entries) {
  // A null array makes realloc allocate a first block, so the first reservation needs no special
  // case. Growth copies raw bytes, and the added entries are uninitialised.
  T* resized = static_cast<T*>(std::realloc(array, size_t(entries) * sizeof(T)));
  if (!resized) {
    std::fprintf(stderr, "Error: out of memory for a game history of %lld moves\n",
                 static_cast<long long>(entries));
    std::abort();
  }
  return resized;
}

constexpr int16_t default_rule_result[rule_result_rows] = {
    -16000,  // checkmate
    0,       // stalemate
    0,       // repeat
    0,       // loneking
    -16000,  // nopieces
    -16000,  // flag
    16501,   // perpetual: the repeat row applies (finalisation copies it)
    -16000,  // check
};

}  // namespace

template <bitboard_width B>
game_template_t<B>::game_template_t() {
  // The position, piece table and movement tables start empty; the piece
  // table zeroes itself.
  std::memset(static_cast<void*>(&board), 0, sizeof board);
  board.clear_bitboards();
  clear_movegen(movegen);

  xboard_pieces = xboard_parent = nullptr;
  input_handler = nullptr;
  move_history = nullptr;
  time_history = nullptr;
  undo_stack = nullptr;
  hash_table = nullptr;
  eval_cache = nullptr;
  // Null pointers and a capacity of 0 belong together: the first reserve_history then allocates
  // all three arrays.
  history_capacity = 0;
  board.flag[0] = board.flag[1] = 0;

  // The leading :: picks the global function, since the plain name here would mean the member
  // being assigned.
  console_output = ::console_output;
  uci_output = ::uci_output;
  xboard_output = ::xboard_output;
  error_output = print_error;
  hash_size = default_hash_size;

  board.clear_board();
  // The board points into its own game object, so a bytewise copy of a game would still use the
  // first one's piece table. This has to follow the memset of board, which would wipe the pointer.
  board.pieces = &piece_table;

  trace = report_fail_low = report_fail_high = analysing = pondering = 0;
  random_key = 0;
  random_amplitude = 0;
  random_ply_count = 0;
  random_noise = 0;
  analysis_fen = nullptr;
  analysis_new = 0;
  analysis_undo = analysis_start_moves = 0;
  repetition_claim = 1;
  option_mate_search = 1;
  move_count_limit = 101;

  ply_lists = new movelist_t[ply_list_count];
  for (int i = 0; i < ply_list_count; i++) movelist_init(ply_lists[i]);

  keep_square_names = false;

  // Both maps start as the identity: each index stands for itself.
  for (int i = 0; i < 256; i++) fen_to_square[i] = square_to_fen[i] = i;

  std::memset(killers, 0, sizeof killers);
  std::memset(mate_killers, 0, sizeof mate_killers);
  std::memset(null_refutations, 0, sizeof null_refutations);
  std::memset(countermoves, 0, sizeof countermoves);
  std::memset(history, 0, sizeof history);
  std::memset(history_max, 0, sizeof history_max);
  std::memset(drop_history, 0, sizeof drop_history);
  std::memset(drop_history_max, 0, sizeof drop_history_max);
  std::memset(static_cast<void*>(&clock), 0, sizeof clock);
  std::memset(pv, 0, sizeof pv);
  std::memset(pv_length, 0, sizeof pv_length);
  std::memset(best_moves, 0, sizeof best_moves);

  virtual_files = virtual_ranks = -1;
  board.rule_flags = 0;
  // Both sides start with the same result in every row.
  for (int row = 0; row < rule_result_rows; row++)
    rule_result[row][0] = rule_result[row][1] = default_rule_result[row];
  repetition_limit = 2;
  resign_threshold = -16500;
  draw_threshold = 0;
  check_limit = 0;
  // A clock read every 4096 nodes keeps a fixed time per move within a few
  // milliseconds at a few hundred thousand nodes a second.
  node_poll_mask = 4095;

  // Set again by start_new_game, FEN set-up or the search before they are
  // read; zero until then so that nothing reads garbage.
  files = ranks = holdings_size = fen_first_index = 0;
  resign_counter = draw_counter = 0;
  ply_offset = 0;
  moves_played = 0;
  search_node_count = 0;
  move_count_taper = 0;
  ponder_move = pending_move = 0;
  multipv = skill_level = 1;
  castle_oo_allowed = 0;
  std::memset(repetition_count, 0, sizeof repetition_count);
  std::memset(board_repetition_count, 0, sizeof board_repetition_count);
  std::memset(see_cache, 0, sizeof see_cache);
  std::memset(mate_cache, 0, sizeof mate_cache);
  search_caches_empty = true;
}

template <bitboard_width B>
game_template_t<B>::~game_template_t() {
  // free ignores null, so a game that was never started can be destroyed too.
  std::free(move_history);
  std::free(time_history);
  std::free(undo_stack);
  std::free(xboard_pieces);
  std::free(xboard_parent);
  std::free(start_fen);
  std::free(variant_name);
  std::free(analysis_fen);
  // The piece table frees its own texts and the movement tables their line
  // tables when they are destroyed.
  for (int i = 0; i < ply_list_count; i++) movelist_release(ply_lists[i]);
  delete[] ply_lists;
  destroy_hash_table(hash_table);
  destroy_eval_cache(eval_cache);
  hash_table = nullptr;
  eval_cache = nullptr;
}

template <bitboard_width B>
void game_template_t<B>::reserve_history(int64_t capacity) {
  // Capacity only grows, so a restarted game keeps the larger arrays of a long earlier one. The
  // three arrays share one capacity because a move number indexes all of them.
  if (capacity <= history_capacity) return;
  move_history = resize_array(move_history, capacity);
  time_history = resize_array(time_history, capacity);
  undo_stack = resize_array(undo_stack, capacity);
  history_capacity = capacity;
}

template <bitboard_width B>
void game_template_t<B>::recreate_hash_tables() {
  // The old tables go before the new ones are made, so both sets never occupy memory together;
  // their contents are lost. With a hash_size of 1048576 the evaluation cache gets 65536 entries.
  destroy_hash_table(hash_table);
  destroy_eval_cache(eval_cache);
  hash_table = create_hash_table(hash_size);
  eval_cache = create_eval_cache(hash_size / 16);
}

template <bitboard_width B>
void game_template_t<B>::setup_from_fen(const char* fen, bool no_castle) {
  ::setup_from_fen(*this, fen, no_castle);
}

template <bitboard_width B>
char* game_template_t<B>::make_fen_string(char* buffer) {
  return ::make_fen_string(*this, buffer);
}

template <bitboard_width B>
void game_template_t<B>::start_new_game() {
  board.clear_board();
  ply_offset = 0;
  moves_played = 0;
  random_noise = 0;
  skill_level = 1;
  multipv = 1;
  // The fraction is cut off: the constructor's limit of 101 gives 80.8, stored as 80. Limits up to
  // 159 keep the result within int8_t.
  move_count_taper = int8_t(move_count_limit * 0.8);
  // Room is made before the position is set up, so entry 0 of each array exists from the start.
  reserve_history(min_history_capacity);
  setup_from_fen(start_fen, false);
  // A mate-search result belongs to its game's rules; a new game starts
  // without them.
  if (!search_caches_empty) {
    std::memset(see_cache, 0, sizeof see_cache);
    std::memset(mate_cache, 0, sizeof mate_cache);
    search_caches_empty = true;
  }
  recreate_hash_tables();
}

template <bitboard_width B>
void game_template_t<B>::set_hash_size(uint64_t entries) {
  hash_size = entries;
  // Games constructed later read this value as their starting size.
  default_hash_size = entries;
  recreate_hash_tables();
}

template <bitboard_width B>
void game_template_t<B>::update_check_status() {
  // Stores whether the side to move is in check, so the answer holds only until the position
  // changes.
  board.set_check_state(player_in_check(movegen, board, board.side_to_move));
}

template <bitboard_width B>
int game_template_t<B>::get_side_on_square(int square) {
  // Off-board and empty squares both give -1. The range test comes first because S is the bit
  // count of the width, and a bit outside it must not be tested.
  if (square < 0 || square >= S) return -1;
  if (is_set(board.side[0], square)) return 0;
  if (is_set(board.side[1], square)) return 1;
  return -1;
}

template <bitboard_width B>
int game_template_t<B>::square_index(int rank, int file) {
  // With 8 files, rank 3 and file 4 give 3 * 8 + 4 = 28. The file count comes from the geometry
  // shared by the width, thus from the board sized last, not from this game's own files.
  return rank * board_geometry_t<B>::board_files + file;
}

template <bitboard_width B>
void game_template_t<B>::add_castling(int side, int royal_from, int royal_to, int partner_from) {
  add_castle_entry(movegen, side, royal_from, royal_to, partner_from);
}

template <bitboard_width B>
void game_template_t<B>::set_piece_limit(const char* symbol, int side, int count) {
  piece_table.set_piece_limit(symbol, side, count);
}

template <bitboard_width B>
void game_template_t<B>::set_royal_limit(int side, int count) {
  piece_table.set_royal_limit(side, count);
}

template <bitboard_width B>
void set_board_size(game_template_t<B>* game, int files, int ranks) {
  assert(files >= 1 && files <= max_files && ranks >= 1 && ranks <= max_ranks);
  // The product matters as well as each side: 12 by 10 needs 120 bits, too many for a 64-bit
  // board.
  assert(files * ranks <= bitboard_bits<B>);
  // Names and coordinates come first because the geometry set-up requires them.
  init_square_names(files, ranks);
  init_bitboard_geometry<B>(files, ranks);
  // Line tables of an earlier size are dropped before new ones are built.
  reset_movegen(game->movegen);
  build_line_tables(game->movegen);
  game->ranks = ranks;
  game->files = files;
  // Index of the west square of the top rank, where FEN text begins: 8 * 7 = 56 on an 8 by 8
  // board.
  game->fen_first_index = files * (ranks - 1);
  init_square_tables(files, ranks);
}

// The header declares these instantiations extern, so their code is generated here; another width
// needs a line in both places.
template struct game_template_t<bb64_t>;
template struct game_template_t<bb128_t>;
template void set_board_size<bb64_t>(game_template_t<bb64_t>*, int, int);
template void set_board_size<bb128_t>(game_template_t<bb128_t>*, int, int);
