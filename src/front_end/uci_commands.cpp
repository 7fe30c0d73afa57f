// The UCI family: UCI (chess), UCCI (xiangqi) and USI (shogi) through one
// set of handlers. The dialects differ in their default variant, the unit
// of their times, the word between "option" and an option's name, how
// they name squares and write drops, and which clock belongs to the side
// that moves first.

#include "front_end/uci_commands.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "front_end/config_file.h"
#include "front_end/game_commands.h"
#include "front_end/input_line.h"
#include "front_end/input_numbers.h"
#include "front_end/interface_state.h"
#include "front_end/move_input.h"
#include "front_end/settings.h"
#include "front_end/sfen.h"
#include "front_end/uci_go.h"
#include "front_end/version.h"
#include "game/game.h"
#include "game/move_text.h"
#include "game/output.h"
#include "game/squares.h"
#include "search/chess_clock.h"
#include "search/input_poll.h"
#include "search/thinking_output.h"
#include "variants/variant_table.h"

bool (*saved_time_check)(const chess_clock_t* clock) = nullptr;

namespace {

// Set once "stop" was read during a "go"; every later poll of that search
// stops it until it has unwound.
bool stop_requested = false;

// The dialect of the running "go", for its input handler.
char go_dialect = 'c';

// Set once the input ended during the running "go": the poll would report
// its end at every call, and reading it costs a system call.
bool go_input_ended = false;

// Ends the program; UCCI says "bye" first.
[[noreturn]] void quit_dialect(char dialect) {
  if (dialect == 'C') send("bye\n");
  quit_program();
}

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

size_t skip_blanks(const std::string& text, size_t i) {
  while (i < text.size() && is_blank(text[i])) i++;
  return i;
}

// The text after the first "value" of the line and the character after it,
// leading white space skipped and trailing white space cut; in UCCI, whose
// "setoption" has no "value" word, the text after the option's name. False
// when there is none.
bool option_value(const interface_state_t& state, const std::string& line, const char* name,
                  std::string& value) {
  size_t at = line.find("value");
  if (at != std::string::npos) {
    at += 6;
  } else if (state.uci_dialect == 'C' && (at = line.find(name)) != std::string::npos) {
    at += std::strlen(name);
  } else {
    return false;
  }
  at = skip_blanks(line, std::min(at, line.size()));
  size_t end = line.size();
  while (end > at && is_blank(line[end - 1])) end--;
  value = line.substr(at, end - at);
  return !value.empty();
}

// The game of selected_variant in place of the current one, set up as a
// new game of this dialect; nothing changes when no such variant exists.
void replace_game(interface_state_t& state, game_t*& game) {
  game_t* fresh = create_front_end_game(state);
  if (!fresh) return;
  delete game;
  game = fresh;
  load_eval_file(game, eval_file);
  if (state.uci_dialect == 's')
    shogi_square_names();
  else
    chess_square_names();
}

// Where the first occurrence of a word of a "go" line ends, or npos.
size_t after_word(const std::string& line, const char* word) {
  const size_t at = line.find(word);
  return at == std::string::npos ? at : at + std::strlen(word);
}

// The number right after a word of the line; false when the word or the
// number is missing.
bool word_number(const std::string& line, const char* word, long long& value) {
  const size_t at = after_word(line, word);
  if (at == std::string::npos) return false;
  return read_integer(line.c_str() + at, value, -(1LL << 40), 1LL << 40);
}

// A time of a "go" line in milliseconds, kept within what the clock holds.
int clock_milliseconds(long long units, int unit) {
  long long ms = units * unit;
  if (ms < 0) ms = 0;
  if (ms > INT_MAX / 2) ms = INT_MAX / 2;
  return int(ms);
}

// The answer of a "go" that found no move to play: the game is over.
void send_no_move(const interface_state_t& state, game_t* game, int code) {
  if (state.uci_dialect == 'C') {
    send("nobestmove\n");
    return;
  }
  if (state.uci_dialect != 's') {
    send("bestmove (none)\n");
    return;
  }
  send("bestmove %s\n", game_end_wins(game, code) ? "win" : "resign");
}

// A move as the dialect writes it.
std::string dialect_move_text(const interface_state_t& state, move_t move) {
  char text[move_text_size];
  move_to_string(move, false, state.chess960, text);
  return state.uci_dialect == 's' ? usi_move_text(text) : std::string(text);
}

// The dialect's board field of a FEN: UCCI writes the xiangqi horse and
// elephant as N and B, which the engine knows as H and E.
std::string dialect_fen(const interface_state_t& state, std::string fen) {
  if (state.uci_dialect != 'C') return fen;
  for (char& c : fen) {
    if (is_blank(c)) break;
    if (c == 'N' || c == 'n') c = c == 'N' ? 'H' : 'h';
    else if (c == 'B' || c == 'b') c = c == 'B' ? 'E' : 'e';
  }
  return fen;
}

// Plays the move list that follows the first "moves" at or after from.
void replay_after_moves(const interface_state_t& state, game_t* game, const std::string& text,
                        size_t from) {
  const size_t at = text.find("moves", from);
  if (at == std::string::npos) {
    replay_moves(game, nullptr);
    return;
  }
  const std::string list = text.substr(std::min(at + 6, text.size()));
  if (state.uci_dialect == 's')
    replay_moves(game, usi_moves_to_coordinate(list.c_str()).c_str());
  else
    replay_moves(game, list.c_str());
}

}  // namespace

bool game_end_wins(game_t* game, int code) {
  const int side = game->get_side_to_move();
  switch (code) {
    case 4: case 9: case 10: return game->rule_result[result_checkmate][side] > 0;
    case 5: return game->rule_result[result_stalemate][side] > 0;
    case 2: return game->rule_result[result_repeat][side] > 0;
    case 7: return game->rule_result[result_loneking][side] > 0;
    case 8: return game->rule_result[result_loneking][side ^ 1] < 0;
    case 11: return game->rule_result[result_flag][side] > 0;
    case 12: return game->rule_result[result_nopieces][side] > 0;
    case 13: return game->rule_result[result_check][side] > 0;
    default: return false;
  }
}

bool uci_go_input(game_t* game) {
  if (stop_requested) return true;
  if (go_input_ended || !input_waiting()) return false;
  std::string line;
  // At the end of input nobody waits for the move, and a ponder or
  // infinite search would wait for a "stop" that cannot come: the search
  // stops, and the loop then ends the program.
  if (!read_input_line(line)) {
    go_input_ended = true;
    game->pondering = false;
    stop_requested = true;
    return true;
  }
  const size_t cut = line.find_first_of("\r\n");
  if (cut != std::string::npos) line.resize(cut);
  if (log_file) {
    std::fprintf(log_file, "< %s\n", line.c_str());
    std::fflush(log_file);
  }
  if (line.find("ponderhit") != std::string::npos) {
    if (game->pondering) {
      game->pondering = false;
      game->clock.time_check = saved_time_check;
    }
    return false;
  }
  if (line.rfind("isready", 0) == 0) {
    send("readyok\n");
    return false;
  }
  if (line.rfind("stop", 0) == 0) {
    game->pondering = false;
    stop_requested = true;
    return true;
  }
  if (line == "quit") quit_dialect(go_dialect);
  return false;
}

command_outcome cmd_uci_quit(interface_state_t& state, game_t*&, const std::string&) {
  quit_dialect(state.uci_dialect);
}

command_outcome cmd_uci_enter(interface_state_t& state, game_t*& game, const std::string& line) {
  const char dialect = line.rfind("usi", 0) == 0 ? 's' : line.rfind("ucci", 0) == 0 ? 'C' : 'c';
  state.uci_dialect = dialect;
  show_prompt = show_board = use_san = trap_sigint = engine_plays = false;
  // UCCI numbers the ranks of its ten-rank board from 0, as its GUIs do.
  first_rank_number = dialect == 'C' ? 0 : 1;
  selected_variant = dialect == 'C' ? "xiangqi" : dialect == 's' ? "shogi" : "chess";
  state.uci_time_unit = dialect == 'C' ? 1000 : 1;
  // Standard-chess GUIs expect castling as the king's own move unless they
  // ask for Chess960.
  state.chess960 = false;
  replace_game(state, game);
  set_output_routing(game, false, false, true);

  const char* name_word = dialect == 'C' ? "" : " name";
  send("\n");
  send("id name %s %s %s\n", program_name, program_version.short_text, "(x86_64)");
  send("id author Arnod Vostrand\n");
  send("option%s Hash type spin default 48 min 1 max 4096\n", name_word);
  send("option%s Ponder type check default true\n", name_word);
  std::string variants = "option";
  variants += name_word;
  variants += " UCI_Variant type combo default " + selected_variant + " var chess var chess960";
  for (int i = 1; i < variant_count; i++) variants += std::string(" var ") + variant_table[i].name;
  send("%s\n", variants.c_str());
  if (dialect == 'c') {
    send("option name UCI_Chess960 type check default false\n");
    send("uciok\n");
  } else if (dialect == 's') {
    send("usiok\n");
  } else {
    send("option usemillisec type check default true\nucciok\n");
  }
  state.uci_mode = true;
  return command_outcome::driver;
}

command_outcome cmd_uci_leave(interface_state_t& state, game_t*& game, const std::string&) {
  uci_output = nullptr;
  console_output = send;
  if (game) {
    game->uci_output = nullptr;
    game->console_output = send;
  }
  first_rank_number = 1;
  chess_square_names();
  state.uci_mode = false;
  return command_outcome::driver;
}

command_outcome cmd_uci_isready(interface_state_t&, game_t*&, const std::string&) {
  send("readyok\n");
  return command_outcome::driver;
}

command_outcome cmd_uci_usemillisec(interface_state_t& state, game_t*&, const std::string& line) {
  state.uci_time_unit = line.find("true") != std::string::npos ? 1 : 1000;
  return command_outcome::driver;
}

command_outcome cmd_uci_hash(interface_state_t& state, game_t*& game, const std::string& line) {
  std::string value;
  const char* name = line.find("USI_Hash") != std::string::npos ? "USI_Hash" : "Hash";
  // A size outside the advertised range is refused, not clamped: the GUI
  // never sends one, and a clamped huge number would take gigabytes.
  long long megabytes;
  if (!option_value(state, line, name, value) ||
      !read_integer(value.c_str(), megabytes, LLONG_MIN, LLONG_MAX) || megabytes < 1 ||
      megabytes > 4096)
    return command_outcome::driver;
  state.hash_entries = uci_hash_entries(megabytes);
  game->set_hash_size(state.hash_entries);
  return command_outcome::driver;
}

command_outcome cmd_uci_variant(interface_state_t& state, game_t*& game, const std::string& line) {
  std::string name;
  if (!option_value(state, line, "UCI_Variant", name)) return command_outcome::driver;
  selected_variant = name;
  replace_game(state, game);
  state.chess960 = name == "chess960";
  return command_outcome::driver;
}

command_outcome cmd_uci_chess960(interface_state_t& state, game_t*&, const std::string& line) {
  std::string value;
  if (!option_value(state, line, "UCI_Chess960", value) &&
      line.find("value") == std::string::npos)
    return command_outcome::driver;
  state.chess960 = value.rfind("true", 0) == 0;
  return command_outcome::driver;
}

command_outcome cmd_uci_newgame(interface_state_t& state, game_t*& game, const std::string&) {
  replace_game(state, game);
  game_count++;
  if (log_file) std::fprintf(log_file, "# game %d\n", game_count);
  return command_outcome::driver;
}

command_outcome cmd_uci_position(interface_state_t& state, game_t*& game, const std::string& line) {
  size_t at = line.find(' ');
  if (at == std::string::npos) return command_outcome::driver;
  at = skip_blanks(line, at);
  const std::string args = line.substr(at);
  if (args.rfind("startpos", 0) == 0) {
    game->setup_from_fen(game->start_fen, false);
    replay_after_moves(state, game, args, 8);
  } else if (args.rfind("sfen", 0) == 0) {
    const std::string text = args.substr(std::min<size_t>(5, args.size()));
    const sfen_conversion_t sfen = sfen_to_fen(text.c_str(), game->files * game->ranks);
    if (!sfen.ok) {
      print_error("Bad SFEN (%s): %s\n", sfen.error.c_str(), text.c_str());
      return command_outcome::driver;
    }
    game->setup_from_fen(sfen.fen.c_str(), false);
    replay_after_moves(state, game, text, sfen.hand_end);
  } else if (args.rfind("fen", 0) == 0) {
    // The FEN ends where its move list begins, so that a FEN without its
    // counters does not read "moves" as one.
    const std::string text = args.substr(std::min<size_t>(4, args.size()));
    const size_t moves = text.find("moves");
    const std::string fen = text.substr(0, moves);
    if (skip_blanks(fen, 0) == fen.size()) return command_outcome::driver;
    game->setup_from_fen(dialect_fen(state, fen).c_str(), false);
    replay_after_moves(state, game, text, moves == std::string::npos ? text.size() : moves);
  }
  return command_outcome::driver;
}

uint64_t uci_hash_entries(long long megabytes) {
  uint64_t bytes = uint64_t(megabytes) * 1048576;
  if (bytes > 10485760) bytes -= 5242880;
  const uint64_t fit = bytes / 24;
  uint64_t entries = 1;
  while (entries * 2 <= fit) entries *= 2;
  return entries;
}

go_limits_t read_go_limits(const interface_state_t& state, const std::string& line, int side) {
  go_limits_t go;
  const int unit = state.uci_time_unit;
  long long n;
  if (word_number(line, "movetime", n)) {
    go.time_per_move = clock_milliseconds(n, 1);
    go.fixed_time = clock_milliseconds(n, unit);
  }
  if (word_number(line, " movestogo", n)) go.moves_to_go = int(std::max(0LL, std::min(n, 100000LL)));
  if (line.find("infinite") != std::string::npos) go.mode = go_limits_t::infinite;
  if (state.uci_dialect == 'C' && word_number(line, " time", n)) {
    go.time_left = clock_milliseconds(n, unit);
    go.mode = go_limits_t::normal;
  }
  // USI's "btime" belongs to the side that moves first.
  const bool first = (side == 0) != (state.uci_dialect == 's');
  if (word_number(line, first ? "wtime" : "btime", n)) {
    go.time_left = clock_milliseconds(n, unit);
    go.mode = go_limits_t::normal;
  }
  if (state.uci_dialect == 'C' && word_number(line, " increment", n))
    go.increment = clock_milliseconds(n, unit);
  if (word_number(line, first ? "winc" : "binc", n)) go.increment = clock_milliseconds(n, unit);
  if (after_word(line, "mate") != std::string::npos) {
    go.mate = true;
    if (word_number(line, "mate", n)) go.depth = int(std::max(1LL, std::min(n, 60LL)));
    go.mode = go_limits_t::infinite;
  }
  if (word_number(line, "depth", n)) {
    go.depth = int(std::max(1LL, std::min(n, 60LL)));
    go.mode = go_limits_t::infinite;
  } else if (line.find("depth") != std::string::npos) {
    go.mode = go_limits_t::infinite;
  }
  // A byoyomi of 0 is a game without one: the main time alone counts.
  if (state.uci_dialect == 's' && word_number(line, "byoyomi", n) && n > 0) {
    const int byoyomi = clock_milliseconds(n, unit);
    if (byoyomi > go.time_left) {
      go.increment = byoyomi;
      go.mode = go_limits_t::normal;
    } else {
      go.fixed_time = byoyomi;
      go.mode = go_limits_t::fixed;
      go.moves_to_go = 1;
    }
  }
  go.ponder = line.find("ponder") != std::string::npos;
  go.wait_for_stop = go.ponder || line.find("infinite") != std::string::npos;
  return go;
}

command_outcome cmd_uci_go(interface_state_t& state, game_t*& game, const std::string& line) {
  const go_limits_t go = read_go_limits(state, line, game->get_side_to_move());
  if (go.mate && state.uci_dialect == 's') {
    send("checkmate notimplemented\n");
    return command_outcome::next_line;
  }
  chess_clock_t& clock = game->clock;
  if (go.time_per_move >= 0) state.time_per_move = go.time_per_move;
  set_fixed_time(&clock, go.fixed_time);
  clock.moves_to_go = go.moves_to_go;
  clock.increment = go.increment;
  if (go.time_left >= 0) clock.time_left = go.time_left;
  if (go.mode == go_limits_t::normal) set_normal_time(&clock);
  if (go.mode == go_limits_t::infinite) set_infinite_time(&clock);
  if (go.mode == go_limits_t::fixed) set_fixed_time(&clock, go.fixed_time);

  // Every "go" hears "stop", "quit" and "isready"; "ponder" and "infinite"
  // searches answer only when told to stop (or, pondering, on ponderhit).
  saved_time_check = clock.time_check;
  stop_requested = false;
  go_input_ended = false;
  go_dialect = state.uci_dialect;
  game->input_handler = uci_go_input;
  game->pondering = false;
  game->ponder_move = 0;
  if (go.wait_for_stop) {
    game->pondering = true;
    clock.time_check = nullptr;
    if (go.ponder && game->moves_played > 0)
      game->ponder_move = game->move_history[game->moves_played - 1];
  }

  uci_king_takes_partner = state.chess960;
  uci_drops_with_star = state.uci_dialect == 's';
  int code = game->think(go.depth);
  if (code != 0) {
    // A draw that could be claimed leaves moves to play: search on them.
    movelist_t legal;
    movelist_init(legal);
    const int count = game->generate_legal_moves(&legal);
    movelist_release(legal);
    if (count > 0 && (code == 2 || code == 3)) {
      const int8_t limit = game->move_count_limit;
      const uint8_t claim = game->repetition_claim;
      game->move_count_limit = 0;
      game->repetition_claim = 0;
      code = game->think(go.depth);
      game->move_count_limit = limit;
      game->repetition_claim = claim;
    }
  }
  if (code == 0 && game->moves_played > 0) {
    std::string answer = "bestmove " + dialect_move_text(state, game->move_history[game->moves_played - 1]);
    if (game->ponder_move) answer += " ponder " + dialect_move_text(state, game->ponder_move);
    send("%s\n", answer.c_str());
  } else {
    send_no_move(state, game, code);
  }
  game->pondering = false;
  game->input_handler = nullptr;
  clock.time_check = saved_time_check;
  stop_requested = false;
  return command_outcome::driver;
}
