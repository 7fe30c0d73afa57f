/*
 * Gives the game interface its constructor, destructor and neutral default bodies. The constructor
 * prepares the two move lists that the destructor releases, and the other operations do nothing,
 * hand back their argument or return a fixed value.
 */
#include "game/game.h"

// The interface owns its two move lists; game_template_t sets everything
// else.
game_t::game_t() {
  movelist_init(excluded_root_moves);
  movelist_init(analysis_moves);
}

// Runs after the derived destructor, when virtual calls already reach only the bodies below. It
// releases just the two lists; the other pointer members are not touched.
game_t::~game_t() {
  movelist_release(analysis_moves);
  movelist_release(excluded_root_moves);
}

// Base behaviours: a game on which only these ran has no side to move (2),
// no pieces, no check, no moves played, no game end and no chase.
void game_t::setup_from_fen(const char*, bool) {}
// Returns the buffer unwritten, so it holds text only if the caller put some there.
char* game_t::make_fen_string(char* buffer) { return buffer; }
void game_t::start_new_game() {}
void game_t::set_hash_size(uint64_t) {}
void game_t::print_board(FILE*) {}
void game_t::print_bitboards() {}
void game_t::generate_moves(movelist_t*) {}
int game_t::generate_legal_moves(movelist_t*) { return 0; }
void game_t::update_check_status() {}
int game_t::get_side_to_move() { return 2; }
bool game_t::side_in_check(int) { return false; }
// -1 stands for no side, since 0 and 1 are the sides themselves.
int game_t::get_side_on_square(int) { return -1; }
void game_t::make_move(move_t) {}
void game_t::unmake_move() {}
int game_t::static_evaluation() { return 0; }
int game_t::static_qs(int, int) { return 0; }
int game_t::static_exchange_evaluation(move_t) { return 0; }
int64_t game_t::get_moves_played() { return 0; }
move_t game_t::move_string_to_move(const char*, movelist_t*) { return 0; }
int game_t::think(int) { return 0; }
int game_t::ponder() { return 0; }
int game_t::analyse() { return 0; }
void game_t::print_pieces(bool) {}
void game_t::print_wiki_rules() {}
void game_t::print_rules() {}
void game_t::print_piece_info() {}
void game_t::write_eval_file(FILE*) {}
void game_t::read_eval_file(FILE*) {}
void game_t::print_attackers(int) {}
void game_t::print_attacks(int) {}
int game_t::square_index(int, int) { return 0; }
game_end_t game_t::game_end_state(movelist_t*) { return 0; }
void game_t::add_castling(int, int, int, int) {}
void game_t::set_rule_flags(uint32_t) {}
void game_t::clear_rule_flags(uint32_t) {}
uint32_t game_t::get_rule_flags() { return 0; }
void game_t::set_piece_limit(const char*, int, int) {}
void game_t::set_royal_limit(int, int) {}
int game_t::test_chase() { return 0; }
bool game_t::side_captured_flags(int) { return false; }
void game_t::print_pst() {}
const char* game_t::get_piece_notation(int) { return ""; }
const char* game_t::get_piece_symbol(int, int) { return ""; }
// -1 means no type, because 0 is a valid type index.
int game_t::most_valuable_piece(uint32_t) { return -1; }
