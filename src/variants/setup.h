#pragma once
// Building blocks of the built-in variant set-ups. A built-in variant is a
// short program: construct the game of the right width, size the board,
// parse the movement texts in a fixed order (the order numbers the leaper
// and stepper tables), add the piece types, enter special moves, castling,
// rules, limits and outcomes, store the texts and finalise. The helpers
// below keep each set-up down to its data: a list of movement texts and a
// table of piece types that name their moves by position in that list.
// Pieces that several variants share (the chess pieces over the chess
// texts, the Archbishop and Chancellor, the King, the pawn) come from the
// makers below with each variant's values; the tables of a set-up are
// added in argument order.

#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "game/bitboard.h"
#include "game/finalise.h"
#include "game/geometry.h"
#include "game/game_template.h"
#include "game/piece_table.h"
#include "movegen/movement.h"

// The bit that names text i of a set-up's movement-text list.
constexpr uint32_t text_bit(int i) { return 1u << i; }

// The bit that names rank r (1 = white's back rank) in a zone of ranks.
constexpr uint32_t rank_bit(int r) { return 1u << (r - 1); }
// Ranks first to last, both included.
constexpr uint32_t rank_bits(int first, int last) {
  uint32_t set = 0;
  for (int r = first; r <= last; r++) set |= rank_bit(r);
  return set;
}

// One piece type of a built-in variant, in the order of the add-piece call.
// move and capture are sets of text bits whose words are or-ed together;
// a capture of 0 captures as the piece moves. The promotion zones of the
// first promotion rule are given as sets of ranks (white, black).
struct piece_def_t {
  const char* name;
  const char* symbols;
  const char* notation;
  uint32_t move;
  uint32_t capture;
  piece_flags_t flags;
  const char* choices;
  uint32_t zone_white;
  uint32_t zone_black;
  int value;
};

// The squares of a set of ranks on the board the geometry describes.
template <bitboard_width B>
B rank_zone(uint32_t rank_set) {
  B zone = 0;
  for (int r = 0; r < 16; r++)
    if (rank_set & (1u << r)) zone |= board_geometry_t<B>::rank_mask[r];
  return zone & board_geometry_t<B>::board_all;
}

// A new game of the width, with its board sized.
template <bitboard_width B>
game_template_t<B>* new_variant_game(int files, int ranks) {
  auto* game = new game_template_t<B>;
  set_board_size(game, files, ranks);
  return game;
}

// Parses the first count texts in list order; words[i] is the word of
// texts[i], and the words of texts not parsed are 0.
template <bitboard_width B, size_t N>
void parse_texts(game_template_t<B>* game, const char* const (&texts)[N], movement_t (&words)[N],
                 size_t count = N) {
  static_assert(N <= 32, "a text set is a 32-bit mask");
  assert(count <= N);
  for (size_t i = 0; i < N; i++) words[i] = i < count ? parse_movement(game->movegen, texts[i]) : 0;
}

// The or of the words named by a set of text bits.
template <size_t N>
movement_t words_of(const movement_t (&words)[N], uint32_t text_set) {
  movement_t word = 0;
  for (size_t i = 0; i < N; i++)
    if (text_set & text_bit(int(i))) word |= words[i];
  return word;
}

// Adds one piece type.
template <bitboard_width B, size_t N>
void add_piece(game_template_t<B>* game, const movement_t (&words)[N], const piece_def_t& p) {
  const movement_t move = words_of(words, p.move);
  const movement_t capture = p.capture ? words_of(words, p.capture) : move;
  const B zones[2] = {rank_zone<B>(p.zone_white), rank_zone<B>(p.zone_black)};
  game->piece_table.add_piece_type(move, capture, p.flags, zones, p.choices, p.name, p.symbols,
                                   p.notation, p.value);
}

// Adds the piece types in argument order: each argument is one piece type
// or a table of them, added in table order.
template <bitboard_width B, size_t N, typename... Tables>
void add_pieces(game_template_t<B>* game, const movement_t (&words)[N], const Tables&... tables) {
  const auto add = [&](const auto& table) {
    if constexpr (std::is_same_v<std::decay_t<decltype(table)>, piece_def_t>)
      add_piece(game, words, table);
    else
      for (const piece_def_t& p : table) add_piece(game, words, p);
  };
  (add(tables), ...);
}

// A piece type without flags or promotion that captures as it moves.
constexpr piece_def_t plain_piece(const char* name, const char* symbols, const char* notation,
                                  uint32_t move, int value) {
  return {name, symbols, notation, move, 0, 0, "", 0, 0, value};
}

// A pawn: it moves by one set of texts, captures by another and promotes
// to the choices in its zones; its notation is a blank.
constexpr piece_def_t pawn_piece(uint32_t move, uint32_t capture, piece_flags_t flags,
                                 const char* choices, uint32_t zone_white, uint32_t zone_black,
                                 int value = 100) {
  return {"Pawn", "P,p", " ", move, capture, flags, choices, zone_white, zone_black, value};
}

// The chess movement texts in parse order. Many set-ups begin their list
// with them (or with the first four), and the chess piece sets below name
// their moves by these positions.
enum chess_text_t {
  chess_diagonal, chess_orthogonal, chess_knight, chess_king, chess_pawn_step,
  chess_pawn_capture, chess_pawn_double
};
inline constexpr const char* chess_texts[] = {"slide (A,D)", "slide (H,V)", "leap (1,2)",
                                              "leap (1,0)|(1,1)", "step N", "step NE, NW",
                                              "step 2N"};

// The values of the chess pieces in one variant.
struct chess_values_t {
  int knight, bishop, rook, queen;
};
constexpr chess_values_t chess_values = {325, 325, 500, 975};
constexpr chess_values_t capablanca_values = {275, 350, 475, 950};

// Knight, Bishop, Rook and Queen, in that order.
constexpr std::array<piece_def_t, 4> chess_officers(chess_values_t v) {
  return {{
      plain_piece("Knight", "N,n", "N", text_bit(chess_knight), v.knight),
      plain_piece("Bishop", "B,b", "B", text_bit(chess_diagonal), v.bishop),
      plain_piece("Rook", "R,r", "R", text_bit(chess_orthogonal), v.rook),
      plain_piece("Queen", "Q,q", "Q", text_bit(chess_orthogonal) | text_bit(chess_diagonal),
                  v.queen),
  }};
}

// The Archbishop (bishop and knight) and the Chancellor (rook and knight).
constexpr std::array<piece_def_t, 2> capablanca_pieces(int archbishop, int chancellor) {
  return {{
      plain_piece("Archbishop", "A,a", "A", text_bit(chess_knight) | text_bit(chess_diagonal),
                  archbishop),
      plain_piece("Chancellor", "C,c", "C", text_bit(chess_knight) | text_bit(chess_orthogonal),
                  chancellor),
  }};
}

// The King: a royal piece that moves by the texts.
constexpr piece_def_t king_piece(uint32_t move, int value = 0, piece_flags_t flags = pf_royal) {
  return {"King", "K,k", "K", move, 0, flags, "", 0, 0, value};
}

// The chess King.
constexpr piece_def_t chess_king_piece(int value = 0, piece_flags_t flags = pf_royal) {
  return king_piece(text_bit(chess_king), value, flags);
}

// The chess pawn, by default with en passant and promoting on the last
// rank of an 8-rank board.
constexpr piece_def_t chess_pawn_piece(const char* choices, uint32_t zone_white = rank_bit(8),
                                       uint32_t zone_black = rank_bit(1),
                                       piece_flags_t flags = pf_set_ep | pf_take_ep,
                                       int value = 100) {
  return pawn_piece(text_bit(chess_pawn_step), text_bit(chess_pawn_capture), flags, choices,
                    zone_white, zone_black, value);
}

// Replaces an owned text of the game by a heap copy (null clears it).
inline void replace_text(char*& field, const char* value) {
  std::free(field);
  field = value ? strdup(value) : nullptr;
}

// Stores the start position, the GUI piece string (may be null) and the
// display name.
inline void set_variant_texts(game_t* game, const char* fen, const char* xboard,
                              const char* name) {
  replace_text(game->start_fen, fen);
  replace_text(game->xboard_pieces, xboard);
  replace_text(game->variant_name, name);
}

// The same outcome for both sides.
inline void set_result(game_t* game, int row, int value) {
  game->rule_result[row][0] = game->rule_result[row][1] = int16_t(value);
}

// The piece type with a white or black symbol, or -1.
template <bitboard_width B>
int type_of(const game_template_t<B>* game, const char* symbol) {
  return game->piece_table.find_by_symbol(symbol);
}

// Empties the optional-promotion zones of every type for both sides:
// promotion in the zone becomes compulsory.
template <bitboard_width B>
void clear_optional_zones(game_template_t<B>* game) {
  for (int t = 0; t < game->piece_table.count; t++)
    game->piece_table.optional_zone[0][t] = game->piece_table.optional_zone[1][t] = 0;
}

// The pawn's double (or longer) step from its start ranks.
template <bitboard_width B>
void add_pawn_double_step(game_template_t<B>* game, movement_t word,
                          uint32_t white_ranks = rank_bit(2), uint32_t black_ranks = rank_bit(7)) {
  const B zones[2] = {rank_zone<B>(white_ranks), rank_zone<B>(black_ranks)};
  game->piece_table.set_special_move_by_symbol("P", zones, word);
}

// The most pieces a side may have of the type with the symbol.
struct piece_limit_t {
  const char* symbol;
  int count;
};

// The same limits for white and then for black.
template <size_t N>
void set_piece_limits(game_t* game, const piece_limit_t (&limits)[N]) {
  for (int side = 0; side < 2; side++)
    for (const piece_limit_t& limit : limits)
      game->set_piece_limit(limit.symbol, side, limit.count);
}

// One castling move on white's side: where the king starts and ends and
// where the rook starts.
struct castling_wing_t {
  int king_from, king_to, rook_from;
};

// Castling on two wings for white and then for black, whose squares lie
// black_offset squares higher.
inline void add_castling_wings(game_t* game, castling_wing_t first, castling_wing_t second,
                               int black_offset) {
  for (int side = 0; side < 2; side++)
    for (const castling_wing_t& wing : {first, second}) {
      const int offset = side * black_offset;
      game->add_castling(side, wing.king_from + offset, wing.king_to + offset,
                         wing.rook_from + offset);
    }
}

// The chess castling: both sides, both wings, king on the e-file, rooks in
// the corners of an 8 x 8 board.
inline void add_chess_castling(game_t* game) { add_castling_wings(game, {4, 6, 7}, {4, 2, 0}, 56); }
