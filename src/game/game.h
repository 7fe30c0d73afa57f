#pragma once
// The game interface. Variant definitions create games, the front end plays
// them, the search runs on them and the rules printers describe them, all
// through this one polymorphic class; game_template_t implements it once per
// bitboard width, so callers never need to know the width.
//
// game_t holds every part of a game's state that does not depend on the
// width of its square sets: board size, game-end rules and limits, clock,
// move history, search settings and principal-variation tables, the
// transposition-table handles, repetition counters, the two move lists of
// the interface, the output callbacks and the names of the variant.
//
// The 46 virtual operations keep a fixed slot order (the destructor takes
// slots 0 and 1); new operations go at the end. The bodies here are the
// base behaviours; game_template_t overrides every slot.

#include <cstdint>
#include <cstdio>

#include "game/move.h"
#include "game/movelist.h"
#include "game/output.h"
#include "search/chess_clock.h"

struct hash_table_t;
struct eval_cache_t;

// Game-end code: 0 the game goes on, 2 repetition, 3 move-count draw,
// 4 checkmate, 5 stalemate, 6 insufficient material, 7 bare royal piece of
// the side to move, 8 of its opponent, 9 illegal mate, 10 mate without shak,
// 11 captured flags, 12 no pieces left, 13 check count (1 is never produced).
using game_end_t = int;

// Rows of rule_result.
enum rule_result_row {
  result_checkmate = 0,
  result_stalemate = 1,
  result_repeat = 2,
  result_loneking = 3,
  result_nopieces = 4,
  result_flag = 5,
  result_perpetual = 6,
  result_check = 7,
  rule_result_rows = 8
};

// Search plies with a principal variation; the per-ply move lists have two
// more. Every per-ply table has ply_list_count rows: the quiescence search
// enters ply 80 before it hands over, and move ordering reads the killers
// two plies ahead.
constexpr int max_search_ply = 80;
constexpr int ply_list_count = 82;

// Entries of the two repetition counters (indexed by the low 16 bits of a key).
constexpr int repetition_table_size = 65536;

// Entries of the history and undo stack that a new game reserves at least.
constexpr int64_t min_history_capacity = 1000;

// Transposition-table entries a new game gets; set_hash_size changes it.
inline uint64_t default_hash_size = 16777216;

struct game_t;
using input_handler_t = bool (*)(game_t* game);

struct game_t {
  // Board size; holdings_size is the number of piece types that can be held.
  int files, ranks;
  int holdings_size;
  // Size of the display grid when it differs from the board; -1 otherwise.
  int virtual_files, virtual_ranks;

  // Score of each game-end condition (rule_result_row) for each side.
  int16_t rule_result[rule_result_rows][2];
  int check_limit;       // Checks received that end the game; 0 none.
  int repetition_limit;  // Earlier occurrences that make a repetition.

  // Copied in by the front end before each search.
  int16_t resign_threshold, draw_threshold;
  int resign_counter, draw_counter;

  chess_clock_t clock;

  // Owned heap texts, set by the variant definition.
  char* start_fen = nullptr;
  char* xboard_pieces = nullptr;
  char* xboard_parent = nullptr;

  // The search checks the clock when the node count AND this mask is 0.
  int node_poll_mask;

  // Plies before move 1 of the position last set up.
  int ply_offset;
  // Moves in move_history, and entries allocated in it and the undo stack.
  int64_t moves_played;
  int64_t history_capacity;
  move_t* move_history = nullptr;

  int64_t search_node_count;

  // One move list per search ply (ply_list_count of them).
  movelist_t* ply_lists = nullptr;
  move_t pv[ply_list_count][ply_list_count];
  int pv_length[ply_list_count];
  move_t best_moves[ply_list_count];

  uint64_t hash_size;
  hash_table_t* hash_table = nullptr;
  eval_cache_t* eval_cache = nullptr;

  // Position counters by the low 16 bits of the full key and of the key
  // without holdings.
  uint8_t repetition_count[repetition_table_size];
  uint8_t board_repetition_count[repetition_table_size];

  // Half-move clock value that makes a move-count draw (0 none), and 80 %
  // of it, where the evaluation starts scaling down.
  int8_t move_count_limit;
  int8_t move_count_taper;

  uint8_t pondering;
  move_t ponder_move;
  int multipv;
  movelist_t excluded_root_moves;  // Root moves already reported (multi-PV).
  uint8_t analysing;
  move_t pending_move;
  movelist_t analysis_moves;  // Legal moves of the analysed position.

  // Requests the analysis input handler records for the front end.
  char* analysis_fen = nullptr;
  uint8_t analysis_new;
  int analysis_undo;
  int analysis_start_moves;

  int option_mate_search;

  // Evaluation noise.
  int random_key;
  int16_t random_amplitude;
  int64_t random_ply_count;
  uint8_t random_noise;

  uint8_t castle_oo_allowed;  // Castling may be written O-O / O-O-O.
  uint8_t trace;
  uint8_t report_fail_low, report_fail_high;
  uint8_t repetition_claim;
  int skill_level;

  // Square of each display-grid index (FEN order; -1 where the grid has no
  // square), grid index of each square, and the index where FEN text begins.
  int fen_to_square[256];
  int square_to_fen[256];
  int fen_first_index;

  output_function_t console_output = nullptr;
  output_function_t uci_output = nullptr;
  output_function_t xboard_output = nullptr;
  output_function_t error_output = nullptr;
  // Polled by the search; true stops it.
  input_handler_t input_handler = nullptr;

  char* variant_name = nullptr;

  // The clock's time left when each move of move_history was played; sized
  // and grown with the history.
  int* time_history = nullptr;

  game_t();
  game_t(const game_t&) = delete;
  game_t& operator=(const game_t&) = delete;

  // Slots 0 and 1.
  virtual ~game_t();
  // Slots 2 to 45.
  virtual void setup_from_fen(const char* fen, bool no_castle);
  virtual char* make_fen_string(char* buffer);
  virtual void start_new_game();
  virtual void set_hash_size(uint64_t entries);
  virtual void print_board(FILE* file);
  virtual void print_bitboards();
  virtual void generate_moves(movelist_t* list);
  virtual int generate_legal_moves(movelist_t* list);
  virtual void update_check_status();
  virtual int get_side_to_move();
  virtual bool side_in_check(int side);
  virtual int get_side_on_square(int square);
  virtual void make_move(move_t move);
  virtual void unmake_move();
  virtual int static_evaluation();
  virtual int static_qs(int threshold, int ply);
  virtual int static_exchange_evaluation(move_t move);
  virtual int64_t get_moves_played();
  virtual move_t move_string_to_move(const char* text, movelist_t* list);
  virtual int think(int max_depth);
  virtual int ponder();
  virtual int analyse();
  virtual void print_pieces(bool xboard);
  virtual void print_wiki_rules();
  virtual void print_rules();
  virtual void print_piece_info();
  virtual void write_eval_file(FILE* file);
  virtual void read_eval_file(FILE* file);
  virtual void print_attackers(int square);
  virtual void print_attacks(int square);
  virtual int square_index(int rank, int file);
  virtual game_end_t game_end_state(movelist_t* list);
  virtual void add_castling(int side, int royal_from, int royal_to, int partner_from);
  virtual void set_rule_flags(uint32_t bits);
  virtual void clear_rule_flags(uint32_t bits);
  virtual uint32_t get_rule_flags();
  virtual void set_piece_limit(const char* symbol, int side, int count);
  virtual void set_royal_limit(int side, int count);
  virtual int test_chase();
  virtual bool side_captured_flags(int side);
  virtual void print_pst();
  virtual const char* get_piece_notation(int type);
  virtual const char* get_piece_symbol(int type, int side);
  virtual int most_valuable_piece(uint32_t types);
};
