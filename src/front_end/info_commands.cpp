// The information and listing commands: help, variant lists, variants
// files, descriptions of the game, square and move queries, move listings,
// the settings and positions read from files. They print to standard
// output (only "san" answers through send) and change nothing of the play.

#include "front_end/info_commands.h"

#include <cctype>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "front_end/config_file.h"
#include "front_end/game_commands.h"
#include "front_end/help_table.h"
#include "front_end/settings.h"
#include "game/game.h"
#include "game/game_template.h"
#include "game/move_text.h"
#include "game/movelist.h"
#include "game/output.h"
#include "game/squares.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

namespace {

// The cast matters because isspace is undefined for a negative char, which a byte above 127, for
// example in a file name, can be.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text after the first n characters with white space cut from both ends.
std::string argument(const std::string& line, size_t n) {
  std::string text = text_after(line, n);
  size_t begin = 0;
  while (begin < text.size() && is_blank(text[begin])) begin++;
  // Stopping at begin keeps end from running below it, so a text of blanks alone gives an empty
  // string.
  size_t end = text.size();
  while (end > begin && is_blank(text[end - 1])) end--;
  return text.substr(begin, end - begin);
}

// The legal moves of the game's position in a list of the caller's.
struct legal_moves_t {
  movelist_t list;
  // The list is initialised before the generator fills it. The object can then be a plain local
  // whose destructor covers every way out, such as the return from inside the loop of cmd_san.
  explicit legal_moves_t(game_t* game) {
    movelist_init(list);
    game->generate_legal_moves(&list);
  }
  ~legal_moves_t() { movelist_release(list); }
  // Copying is barred so that each list is released by exactly one destructor.
  legal_moves_t(const legal_moves_t&) = delete;
  legal_moves_t& operator=(const legal_moves_t&) = delete;
};

// True when some piece type of the game has a notation that begins with
// "+" (shogi-style promoted pieces), whose SAN carries no check sign.
template <bitboard_width B>
bool plus_notation_in(const game_template_t<B>& game) {
  // A type may have no notation, so the pointer is tested before its first character is read.
  for (int t = 0; t < game.piece_table.count; t++)
    if (game.piece_table.notation[t] && game.piece_table.notation[t][0] == '+') return true;
  return false;
}

// The piece table belongs to the template, not to game_t, so the cast tries both bitboard widths.
// A game of neither width counts as having no such notation.
bool has_plus_notation(game_t* game) {
  if (auto* narrow = dynamic_cast<game_template_t<bb64_t>*>(game)) return plus_notation_in(*narrow);
  if (auto* wide = dynamic_cast<game_template_t<bb128_t>*>(game)) return plus_notation_in(*wide);
  return false;
}

// SAN of a pawn move begins with a blank (its letter); the listings and
// answers below write SAN without it.

// Prints the moves of a list in long notation after their count.
void print_move_list(const movelist_t& list) {
  char text[move_text_size];
  std::printf("%d moves\n", list.count);
  for (int i = 0; i < list.count; i++) std::printf("%s ", move_to_lan(list.moves[i], text));
  std::printf("\n");
}

// The square named by a file letter and a rank number at the start of the
// text, or -1 when the text names no square of the game's board.
int read_square(game_t* game, const std::string& text) {
  // Reads a lower-case letter followed directly by digits and ignores what comes after them. With
  // a first rank number of 1, "e4" gives file 4 and rank 3.
  size_t i = 0;
  while (i < text.size() && is_blank(text[i])) i++;
  // At least two characters must remain, so text[j] below is always inside the string.
  if (i + 1 >= text.size() || !std::islower(static_cast<unsigned char>(text[i]))) return -1;
  const int file = text[i] - 'a';
  long rank_number = 0;
  size_t j = i + 1;
  if (!std::isdigit(static_cast<unsigned char>(text[j]))) return -1;
  // Once the number reaches 1000 further digits are passed over without being added. It therefore
  // stays at 9999 or less and cannot overflow, however long the input is.
  for (; j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])); j++)
    if (rank_number < 1000) rank_number = rank_number * 10 + (text[j] - '0');
  const long rank = rank_number - first_rank_number;
  if (file >= game->files || rank < 0 || rank >= game->ranks) return -1;
  const int square = game->square_index(int(rank), file);
  // The index must also have a name: a square inside the file and rank limits can still be refused
  // here.
  if (square < 0 || square >= max_squares || !square_names[square]) return -1;
  return square;
}

// The two square queries: the square after the command's first n
// characters, refused when it is not on the board.
command_outcome square_query(game_t* game, const std::string& line, size_t n, bool attackers) {
  // read_square skips leading blanks itself, so it gets the raw remainder of the line. The trimmed
  // form is needed only for the error message.
  const int square = read_square(game, text_after(line, n));
  if (square < 0) {
    std::printf("Error (no such square): %s\n", argument(line, n).c_str());
    return command_outcome::driver;
  }
  if (attackers)
    game->print_attackers(square);
  else
    game->print_attacks(square);
  return command_outcome::driver;
}

// The first line of a file, whatever its length; false when the file
// cannot be opened.
bool read_first_line(const std::string& path, std::string& line) {
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return false;
  line.clear();
  // c is an int so that EOF stays distinct from every byte value. Stopping at CR as well keeps it
  // out of the text when lines end in CR LF. An empty file still counts as read and gives an empty
  // line.
  for (int c; (c = std::fgetc(file)) != EOF && c != '\n' && c != '\r';) line += char(c);
  std::fclose(file);
  return true;
}

// Only the first line of the file is used. When the file cannot be opened the function returns
// before the setup, so the current position stays as it was.
command_outcome read_position_file(game_t* game, const std::string& line) {
  const std::string path = argument(line, 8);
  std::string fen;
  if (!read_first_line(path, fen)) {
    std::printf("Can't open file: %s\n", path.c_str());
    return command_outcome::driver;
  }
  game->setup_from_fen(fen.c_str(), false);
  game->print_board(stdout);
  return command_outcome::driver;
}

const char* on_off(bool value) { return value ? "on" : "off"; }

// Drops the user variants that were indexed from the file.
void unload_variant_file(const char* path) {
  // Counting down lets the rows still to be visited keep their indexes even if a removal closes
  // the gap behind it. The match is on the text of the path, so "a.ini" and "./a.ini" count as
  // different files.
  for (int i = user_variants.count - 1; i >= 0; i--)
    if (std::strcmp(user_variants.rows[i].file, path) == 0) remove_user_variant(i);
}

}  // namespace

command_outcome cmd_help(interface_state_t&, game_t*&, const std::string& line) {
  // Skips the four letters of the command word. With nothing after them the topic becomes "help",
  // so print_help never gets an empty topic from here.
  std::string topic = argument(line, 4);
  print_help(topic.empty() ? "help" : topic.c_str());
  return command_outcome::driver;
}

command_outcome cmd_list_variants(interface_state_t&, game_t*&, const std::string&) {
  // The width is taken over the built-in and the user variants together, so that the sizes line up
  // in one column through both loops.
  size_t width = 0;
  for (const variant_entry_t& v : variant_table) width = std::max(width, std::strlen(v.name));
  for (int i = 0; i < user_variants.count; i++)
    width = std::max(width, std::strlen(user_variants.rows[i].xboard_name));
  std::printf("Known variants:\n");
  for (const variant_entry_t& v : variant_table) {
    // The empty string printed in a field of the missing width gives the padding. With a longest
    // name of 12 characters, "chess" is followed by 7 extra blanks. The difference cannot be
    // negative because width is the maximum.
    std::printf(" '%s' %*s(%dx%d", v.name, int(width - std::strlen(v.name)), "", v.files, v.ranks);
    if (v.holdings) std::printf("+%d", v.holdings);
    std::printf(")\n");
  }
  for (int i = 0; i < user_variants.count; i++) {
    const user_variant_t& v = user_variants.rows[i];
    std::printf(" '%s' %*s(%dx%d)\t[%s]\n", v.xboard_name, int(width - std::strlen(v.xboard_name)),
                "", v.files, v.ranks, v.file);
  }
  return command_outcome::driver;
}

command_outcome cmd_load(interface_state_t&, game_t*&, const std::string& line) {
  const std::string path = argument(line, 5);
  // Rows from an earlier load of the same path go first, so loading a file again replaces its
  // variants instead of listing them twice.
  unload_variant_file(path.c_str());
  load_variant_file(path.c_str());
  // The report is drawn from the table itself: it names the rows that now carry this path, and
  // prints nothing when there are none.
  for (int i = 0; i < user_variants.count; i++) {
    const user_variant_t& v = user_variants.rows[i];
    if (path == v.file) std::printf("Loaded '%s' (%dx%d)\n", v.xboard_name, v.files, v.ranks);
  }
  return command_outcome::driver;
}

command_outcome cmd_unload(interface_state_t&, game_t*&, const std::string& line) {
  // The path must be spelled as it was for the load, since rows are matched by text. A path that
  // matches no row changes nothing.
  unload_variant_file(argument(line, 7).c_str());
  return command_outcome::driver;
}

// Like the other queries that go straight to the game, this one needs a game to exist, as the
// pointer is used without a test.
command_outcome cmd_rules(interface_state_t&, game_t*& game, const std::string&) {
  game->print_rules();
  return command_outcome::driver;
}

command_outcome cmd_wikirules(interface_state_t&, game_t*& game, const std::string&) {
  game->print_wiki_rules();
  return command_outcome::driver;
}

command_outcome cmd_pieceinfo(interface_state_t&, game_t*& game, const std::string&) {
  game->print_piece_info();
  return command_outcome::driver;
}

command_outcome cmd_pieces(interface_state_t&, game_t*& game, const std::string&) {
  game->print_pieces(false);
  return command_outcome::driver;
}

command_outcome cmd_pst(interface_state_t&, game_t*& game, const std::string&) {
  game->print_pst();
  return command_outcome::driver;
}

command_outcome cmd_bitboards(interface_state_t&, game_t*& game, const std::string&) {
  game->print_bitboards();
  return command_outcome::driver;
}

command_outcome cmd_board(interface_state_t&, game_t*& game, const std::string&) {
  game->print_board(stdout);
  return command_outcome::driver;
}

command_outcome cmd_show_eval_parameters(interface_state_t&, game_t*& game, const std::string&) {
  // The writer of the parameter file is given standard output, so the listing has the same form as
  // the file.
  game->write_eval_file(stdout);
  return command_outcome::driver;
}

command_outcome cmd_lep(interface_state_t&, game_t*& game, const std::string& line) {
  load_eval_file(game, argument(line, 3));
  return command_outcome::driver;
}

command_outcome cmd_eval(interface_state_t&, game_t*& game, const std::string&) {
  const int score = game->static_evaluation();
  // The score is printed just as the game returns it, with no change of sign for the side to move.
  std::printf("Static evaluation: %d\n", score);
  return command_outcome::driver;
}

command_outcome cmd_fen(interface_state_t&, game_t*& game, const std::string&) {
  std::printf("%s\n", game->make_fen_string(nullptr));
  return command_outcome::driver;
}

command_outcome cmd_show_attackers(interface_state_t&, game_t*& game, const std::string& line) {
  // The count skips the command word and must change with it. It is two more than for the attacks
  // query because the word is two letters longer.
  return square_query(game, line, 15, true);
}

command_outcome cmd_show_attacks(interface_state_t&, game_t*& game, const std::string& line) {
  return square_query(game, line, 13, false);
}

command_outcome cmd_san(interface_state_t&, game_t*& game, const std::string& line) {
  const std::string text = argument(line, 4);
  if (text.empty()) return command_outcome::driver;
  // The list serves twice: as the set of moves to match the text against, and as the context from
  // which move_to_san builds the answer.
  legal_moves_t legal(game);
  const bool use_oo = game->castle_oo_allowed;
  char buffer[move_text_size];
  for (int i = 0; i < legal.list.count; i++) {
    const move_t move = legal.list.moves[i];
    // A move is accepted in any of three spellings: with the game's own castling setting, without
    // it, and in the form chosen by the last flag. Each comparison ends before the next call
    // overwrites the shared buffer.
    if (text != move_to_string(move, use_oo, false, buffer) &&
        text != move_to_string(move, false, false, buffer) &&
        text != move_to_string(move, false, true, buffer))
      continue;
    // The SAN is written before the move is made, because the legal list belongs to the position
    // before it.
    send("%s", trim_left(move_to_san(move, &legal.list, buffer, use_oo)));
    // The mover is read before make_move passes the turn. Afterwards mover ^ 1 is the opponent,
    // whose check earns the "+".
    const int mover = game->get_side_to_move();
    game->make_move(move);
    if (!has_plus_notation(game) && game->side_in_check(mover ^ 1)) send("+");
    send("\n");
    // The move was made only to test for check, so it is taken back before the return.
    game->unmake_move();
    return command_outcome::driver;
  }
  // A text that matches no legal move is sent back unchanged, so a non-empty request always gets a
  // line in reply.
  send("%s\n", text.c_str());
  return command_outcome::driver;
}

command_outcome cmd_moves(interface_state_t&, game_t*& game, const std::string&) {
  legal_moves_t legal(game);
  print_move_list(legal.list);
  return command_outcome::driver;
}

command_outcome cmd_pseudomoves(interface_state_t&, game_t*& game, const std::string&) {
  // legal_moves_t would filter the moves, so the list is handled by hand here. It may hold moves
  // that leave the mover's own royal piece in check.
  movelist_t list;
  movelist_init(list);
  game->generate_moves(&list);
  print_move_list(list);
  movelist_release(list);
  return command_outcome::driver;
}

command_outcome cmd_longmoves(interface_state_t&, game_t*& game, const std::string&) {
  legal_moves_t legal(game);
  const movelist_t& list = legal.list;
  // Four buffers are needed because all four texts must stay intact until the one printf reads
  // them.
  char lan[move_text_size], san[move_text_size], plain[move_text_size], partner[move_text_size];
  std::printf("%d moves\n", list.count);
  for (int i = 0; i < list.count; i++) {
    const move_t move = list.moves[i];
    std::printf("%3d/%3d %-10s %-10s %-10s %-10s\n", i + 1, list.count, move_to_lan(move, lan),
                trim_left(move_to_san(move, &list, san, game->castle_oo_allowed)),
                move_to_string(move, false, false, plain), move_to_string(move, false, true, partner));
  }
  std::printf("\n");
  return command_outcome::driver;
}

command_outcome cmd_history(interface_state_t&, game_t*& game, const std::string&) {
  const int64_t count = game->get_moves_played();
  // The moves are copied first, since the game's own history is unwound and written again by the
  // calls below.
  std::vector<move_t> moves(game->move_history, game->move_history + count);
  // Each SAN depends on the position its move was played in, so the game goes back to its start
  // and is replayed. When the second loop ends, every move is made again and the position is the
  // one it began with.
  for (int64_t i = 0; i < count; i++) game->unmake_move();
  char san[move_text_size];
  for (int64_t i = 0; i < count; i++) {
    legal_moves_t legal(game);
    // Two moves share a number: indexes 0 and 1 fall under "1.", 2 and 3 under "2.". The count
    // starts at the first recorded move, whichever side made it.
    if (i % 2 == 0) std::printf("%d. ", int(i / 2 + 1));
    std::printf("%s ", trim_left(move_to_san(moves[size_t(i)], &legal.list, san, true)));
    game->make_move(moves[size_t(i)]);
  }
  std::printf("\n");
  return command_outcome::driver;
}

command_outcome cmd_settings(interface_state_t& state, game_t*& game, const std::string&) {
  // The values come from three places: the state record of the command loop, process-wide
  // variables, and the clock of the game.
  std::printf("Xboard mode     : %s\n", on_off(state.xboard_mode));
  std::printf("UCI mode        : %s\n", on_off(state.uci_mode));
  std::printf("UCI dialect     : %c\n", state.uci_dialect);
  std::printf("UCI timeunit    : %dms\n", state.uci_time_unit);
  std::printf("\n");
  std::printf("Prompt          : %s\n", on_off(show_prompt));
  std::printf("Board           : %s\n", on_off(show_board));
  std::printf("SAN notation    : %s\n", on_off(use_san));
  std::printf("Trap SIGINT     : %s\n", on_off(trap_sigint));
  std::printf("\n");
  // Session time is held in milliseconds and cut to whole seconds, so 90500 shows as 90s, while
  // the increment is printed in milliseconds.
  std::printf("Time control    : %d moves in %ds + %dms\n", session_moves, session_time / 1000,
              session_increment);
  // This is also cut to whole seconds: 1500 shows as 1s, and anything below 1000 looks the same as
  // no fixed time.
  std::printf("Time per move   : %ds\n", state.time_per_move / 1000);
  std::printf("Max depth       : %d\n", state.depth_limit);
  std::printf("Max nodes       : %llu\n", (unsigned long long)game->clock.node_limit);
  std::printf("MultiPV         : %d\n", multipv);
  return command_outcome::driver;
}

command_outcome cmd_readfen(interface_state_t&, game_t*& game, const std::string& line) {
  return read_position_file(game, line);
}

command_outcome cmd_readepd(interface_state_t&, game_t*& game, const std::string& line) {
  // Treated exactly as for cmd_readfen: the first line goes whole to setup_from_fen.
  return read_position_file(game, line);
}
