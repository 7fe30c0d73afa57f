#pragma once
// The game object: game_t implemented for one bitboard width. One object is
// one game of one variant and owns everything of it: the position, the
// piece table, the movement tables, the move history and undo stack, the
// per-ply move lists, the transposition table and evaluation cache, and the
// search tables indexed by square. Both instantiations are megabytes large
// and are always created with new.
//
// Life of a game: constructed (no board size, no pieces) -> set up for a
// variant (set_board_size, movement texts, piece types, castling, rules,
// finalisation) -> started (start_new_game) -> played -> deleted.

#include <cstdint>
#include <cstdlib>

#include "game/bitboard.h"
#include "game/board.h"
#include "game/game.h"
#include "game/piece_table.h"
#include "movegen/check.h"
#include "movegen/generator_entry.h"
#include "movegen/legal.h"
#include "movegen/movegen.h"
#include "game/bitboard_print.h"
#include "game/chase_rule.h"
#include "game/game_end.h"
#include "game/move_parser.h"
#include "describe/betza.h"
#include "describe/board_diagram.h"
#include "describe/piece_info.h"
#include "describe/rules_text.h"
#include "describe/wiki_rules.h"
#include "search/evaluation_profile.h"
#include "search/exchange_evaluation.h"

// One entry of the static exchange evaluation's cache.
struct see_cache_entry_t {
  move_t move;
  uint32_t key;  // Upper half of the full key.
  int32_t score;
};

// One entry of the mate search's cache.
struct mate_cache_entry_t {
  uint32_t key;  // Upper half of the full key.
  int16_t score;
  int16_t ply;   // Mate-search ply at which it was stored.
};

// Both caches: one bucket start per low 16 bits of a key, plus 8 spare
// entries so that a bucket of eight never runs past the end.
constexpr int search_cache_entries = 65536 + 8;

template <bitboard_width B>
struct game_template_t final : game_t {
  static constexpr int S = bitboard_bits<B>;

  board_t<B> board;
  piece_table_t<B> piece_table;  // board.pieces points here.
  // One undo record per entry of move_history (history_capacity of them).
  move_undo_t<B>* undo_stack = nullptr;
  movegen_t<B> movegen;

  // Search tables.
  move_t killers[ply_list_count][2];
  move_t mate_killers[ply_list_count];
  move_t null_refutations[ply_list_count];
  move_t countermoves[S][S][2];
  int history[2][max_piece_types][S];
  int history_max[2];
  int drop_history[2][max_piece_types][S];
  int drop_history_max[2];
  see_cache_entry_t see_cache[search_cache_entries];
  mate_cache_entry_t mate_cache[search_cache_entries];
  // Nothing stored in either cache since they were last cleared: a new
  // game need not clear them again. Every store clears the flag.
  bool search_caches_empty = false;

  // The evaluation's summary of each piece type, derived by the piece
  // analysis (evaluation_profile.h).
  evaluation_profile_t<B> eval_profile = {};

  game_template_t();
  ~game_template_t() override;

  void setup_from_fen(const char* fen, bool no_castle) override;
  char* make_fen_string(char* buffer) override;
  void start_new_game() override;
  void set_hash_size(uint64_t entries) override;
  void generate_moves(movelist_t* list) override {
    generate_player_moves(movegen, *list, board, board.side_to_move, false, ~uint32_t(0));
  }
  void update_check_status() override;
  int generate_legal_moves(movelist_t* list) override {
    return ::generate_legal_moves(movegen, *list, board);
  }
  int get_side_to_move() override { return board.side_to_move; }
  bool side_in_check(int side) override { return player_in_check(movegen, board, side); }
  int get_side_on_square(int square) override;
  void make_move(move_t move) override;
  void unmake_move() override;
  int64_t get_moves_played() override { return moves_played; }
  int square_index(int rank, int file) override;
  void add_castling(int side, int royal_from, int royal_to, int partner_from) override;
  void set_rule_flags(uint32_t bits) override { board.rule_flags |= bits; }
  void clear_rule_flags(uint32_t bits) override { board.rule_flags &= ~bits; }
  uint32_t get_rule_flags() override { return board.rule_flags; }
  void set_piece_limit(const char* symbol, int side, int count) override;
  void set_royal_limit(int side, int count) override;
  move_t move_string_to_move(const char* text, movelist_t* list) override {
    return ::move_string_to_move(*this, text, list);
  }
  void print_attackers(int square) override { ::print_attackers(*this, square); }
  void print_attacks(int square) override { ::print_attacks(*this, square); }
  game_end_t game_end_state(movelist_t* list) override { return ::game_end_state(*this, list); }
  int test_chase() override { return ::test_chase(*this); }
  bool side_captured_flags(int side) override { return ::side_captured_flags(board, side); }

  // Evaluation
  // The static score of the position for side, positive when side stands
  // better; the window is accepted and does not change the result. The
  // verbose form always evaluates afresh and prints its breakdown.
  int evaluate(int side, int alpha, int beta);
  int evaluate_verbose(int side, int alpha, int beta);
  int static_evaluation() override { return evaluate_verbose(board.side_to_move, -16000, 16000); }
  // The evaluation-parameter file (values and piece-square tables) and the
  // readable dump of the tables.
  void read_eval_file(FILE* file) override;
  void write_eval_file(FILE* file) override;
  void print_pst() override;

  // Descriptions
  void print_board(FILE* file) override {
    print_board_diagram(board, file ? file : stdout, B(0), B(0), true);
  }
  void print_bitboards() override { print_board_bitboards(board); }
  void print_rules() override { ::print_rules(*this); }
  void print_wiki_rules() override { ::print_wiki_rules(*this); }
  void print_pieces(bool xboard) override { ::print_pieces(*this, xboard); }
  void print_piece_info() override { ::print_piece_info(*this); }
  const char* get_piece_notation(int type) override { return piece_notation(piece_table, type); }
  const char* get_piece_symbol(int type, int side) override {
    return piece_symbol(piece_table, type, side);
  }
  int most_valuable_piece(uint32_t types) override { return most_valuable_type(piece_table, types); }

  // Search
  int think(int max_depth) override;
  int ponder() override;
  int analyse() override;
  int static_qs(int threshold, int ply) override;

  // Exchange evaluation
  int static_exchange_evaluation(move_t move) override {
    return ::static_exchange_evaluation(*this, move);
  }

  // Makes room for at least capacity entries in the move history, its
  // clock record and the undo stack, keeping what they hold.
  void reserve_history(int64_t capacity);
  // Replaces the transposition table and evaluation cache by new ones of
  // hash_size and hash_size / 16 entries.
  void recreate_hash_tables();
};

// The board-size set-up of a game: square names, the geometry of the width,
// the line tables of the movement tables, the game's size and the
// per-square tables. Called right after construction, before any movement
// text is parsed or piece type added. Sizes are not checked here: callers
// pass at most 16 files, 16 ranks and as many squares as the width holds.
template <bitboard_width B>
void set_board_size(game_template_t<B>* game, int files, int ranks);

// Plays a move: the board's do_move with an undo record, the history, the
// repetition counters and the mover's castling keys. The history grows when
// it is full, so a game can be of any length.
template <bitboard_width B>
inline void game_template_t<B>::make_move(move_t move) {
  const int64_t n = moves_played;
  // Keep one entry beyond the move made, so that the entry of the position
  // reached (time_history[moves_played]) always exists.
  if (n + 1 >= history_capacity)
    reserve_history(history_capacity < min_history_capacity ? min_history_capacity
                                                            : 2 * history_capacity);
  move_undo_t<B>& undo = undo_stack[n];
  board.do_move(move, undo);
  move_history[n] = move;
  repetition_count[board.key & 0xffff]++;
  if (board.rule_flags & rf_capture_to_hand) board_repetition_count[board.board_key & 0xffff]++;

  // Only the mover's castling rights are compared, and only when the move
  // changed the unmoved set.
  const int mover = board.side_to_move ^ 1;
  if (undo.unmoved != board.unmoved)
    for (int wing = 0; wing < 2; wing++)
      board.update_castle_key(undo.unmoved, mover, wing, movegen.castle_unmoved[wing][mover]);
  moves_played = n + 1;
}

template <bitboard_width B>
inline void game_template_t<B>::unmake_move() {
  if (moves_played <= 0) return;
  const int64_t n = moves_played - 1;
  moves_played = n;
  repetition_count[board.key & 0xffff]--;
  if (board.rule_flags & rf_capture_to_hand) board_repetition_count[board.board_key & 0xffff]--;
  board.undo_move(move_history[n], undo_stack[n]);
}

extern template struct game_template_t<bb64_t>;
extern template struct game_template_t<bb128_t>;
extern template void set_board_size<bb64_t>(game_template_t<bb64_t>*, int, int);
extern template void set_board_size<bb128_t>(game_template_t<bb128_t>*, int, int);
