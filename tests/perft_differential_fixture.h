#pragma once
// Differential perft: the front end's perft, which runs its silent levels
// straight on the board with shortcuts and its listed levels through the
// game, against a plain reference walk through the game's own operations
// (generate_moves or generate_legal_moves, make_move, side_in_check,
// unmake_move), on positions reached by random playouts from the start
// positions of every variant we know.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "front_end/perft.h"
#include "game/flags.h"
#include "game/game.h"
#include "game/move_text.h"
#include "game/movelist.h"
#include "small_hash.h"
#include "variants/variant_table.h"
#include "variants/variants_file.h"

namespace perft_differential {

// One move list per level of the reference walk, kept across positions so
// that the walk allocates only while the lists grow.
struct level_lists_t {
  std::vector<movelist_t> lists;
  level_lists_t() : lists(8) {
    for (movelist_t& list : lists) movelist_init(list);
  }
  ~level_lists_t() {
    for (movelist_t& list : lists) movelist_release(list);
  }
  level_lists_t(const level_lists_t&) = delete;
  level_lists_t& operator=(const level_lists_t&) = delete;
  movelist_t* at(int depth) {
    while (int(lists.size()) <= depth) {
      lists.emplace_back();
      movelist_init(lists.back());
    }
    return &lists[depth];
  }
};

// Fills the list with the moves of the side to move: the legal generator's
// or the pseudo-legal one's.
inline void list_moves(game_t* game, movelist_t* list, bool legal) {
  if (legal) {
    game->generate_legal_moves(list);
  } else {
    movelist_clear(list);
    game->generate_moves(list);
  }
}

// The reference count: every move of the list is made with make_move and,
// unless it came from the legal generator, dropped when it leaves the mover
// in check. The top level uses the legal generator when legal_top is set,
// the levels below it when legal_below is set.
inline uint64_t reference_perft(game_t* game, level_lists_t& lists, int depth, bool legal_top,
                                bool legal_below) {
  if (depth <= 0) return 1;
  movelist_t* list = lists.at(depth);
  list_moves(game, list, legal_top);
  const int side = game->get_side_to_move();
  uint64_t total = 0;
  for (int i = 0; i < list->count; i++) {
    game->make_move(list->moves[i]);
    if (legal_top || !game->side_in_check(side))
      total += reference_perft(game, lists, depth - 1, legal_below, legal_below);
    game->unmake_move();
  }
  return total;
}

// The counts of one position at one depth.
struct counts_t {
  uint64_t fast;           // perft, silent, pseudo-legal top level.
  uint64_t fast_legal;     // perft, silent, legal top level.
  uint64_t listed;         // perft listing the top level, pseudo-legal.
  uint64_t listed_legal;   // perft listing the top level, legal.
  uint64_t reference;      // Pseudo-legal moves filtered by side_in_check at every level.
  uint64_t reference_top;  // Legal moves at the top, filtered pseudo-legal ones below.
  uint64_t legal_walk;     // Legal moves at every level.
};

// Under "quiet promotion" the legal generator refuses more than the check
// filter does, so legal moves at every level count fewer.
inline bool legal_walk_comparable(game_t* game) {
  return !(game->get_rule_flags() & rf_quiet_promotion);
}

// perft with the top level listed (the listing itself is dropped).
inline uint64_t listed_perft(game_t* game, int depth, bool legal) {
  testing::internal::CaptureStdout();
  const uint64_t nodes = perft(game, depth, 1, legal);
  testing::internal::GetCapturedStdout();
  return nodes;
}

inline counts_t count_position(game_t* game, level_lists_t& lists, int depth) {
  counts_t c;
  c.fast = perft(game, depth, 0, false);
  c.fast_legal = perft(game, depth, 0, true);
  c.listed = listed_perft(game, depth, false);
  c.listed_legal = listed_perft(game, depth, true);
  c.reference = reference_perft(game, lists, depth, false, false);
  c.reference_top = reference_perft(game, lists, depth, true, false);
  c.legal_walk = legal_walk_comparable(game) ? reference_perft(game, lists, depth, true, true)
                                             : c.reference;
  return c;
}

inline bool counts_agree(const counts_t& c) {
  return c.fast == c.reference && c.listed == c.reference && c.fast_legal == c.reference_top &&
         c.listed_legal == c.reference_top && c.legal_walk == c.reference;
}

inline std::string fen_of(game_t* game) {
  char buffer[4096];
  return game->make_fen_string(buffer);
}

inline std::string move_text(move_t move) {
  char text[move_text_size];
  return move_to_lan(move, text);
}

// A readable account of a difference between the silent perft and the
// reference at depth: the line of moves down to the position where they
// first differ at depth 1, and there the moves the reference finds legal.
inline std::string explain_difference(game_t* game, level_lists_t& lists, int depth) {
  std::string line;
  int made = 0;
  for (; depth > 1; depth--) {
    movelist_t list;
    movelist_init(list);
    game->generate_moves(&list);
    const int side = game->get_side_to_move();
    bool descended = false;
    for (int i = 0; i < list.count && !descended; i++) {
      game->make_move(list.moves[i]);
      if (!game->side_in_check(side) &&
          perft(game, depth - 1, 0, false) !=
              reference_perft(game, lists, depth - 1, false, false)) {
        line += move_text(list.moves[i]) + ",";
        made++;
        descended = true;
      } else {
        game->unmake_move();
      }
    }
    movelist_release(list);
    if (!descended) break;
  }
  std::string text = "line: " + line + "\n  position " + fen_of(game) + " depth " +
                     std::to_string(depth) + ": perft " +
                     std::to_string(perft(game, depth, 0, false)) + ", reference " +
                     std::to_string(reference_perft(game, lists, depth, false, false));
  if (depth == 1) {
    text += "\n  legal:";
    movelist_t* list = lists.at(1);
    list_moves(game, list, true);
    for (int i = 0; i < list->count; i++) text.append(" ").append(move_text(list->moves[i]));
    text += "\n  pseudo-legal:";
    list_moves(game, list, false);
    for (int i = 0; i < list->count; i++) text.append(" ").append(move_text(list->moves[i]));
  }
  for (int i = 0; i < made; i++) game->unmake_move();
  return text;
}

// How much of the tree a sweep walks.
struct sweep_t {
  uint32_t seed;       // First playout seed; playout k uses seed + k.
  int playouts;        // Random games per start position.
  int max_plies;       // Longest playout.
  int stride;          // Positions compared: every stride-th ply of a playout.
  int max_depth;       // Deepest comparison.
  uint64_t max_nodes;  // A deeper comparison runs only while its estimate stays below this.
};

// What a sweep found.
struct sweep_result_t {
  int positions = 0;
  uint64_t nodes = 0;
  std::vector<std::string> failures;
};

// Compares the counts of the game's position at depths 1 to the sweep's
// deepest, stopping where the next depth would walk more than max_nodes.
inline void compare_position(game_t* game, level_lists_t& lists, const sweep_t& sweep,
                             const std::string& label, sweep_result_t& result) {
  const std::string before = fen_of(game);
  const int64_t played = game->get_moves_played();
  result.positions++;
  uint64_t branching = 0, previous = 1;
  for (int depth = 1; depth <= sweep.max_depth; depth++) {
    if (depth > 1 && previous * std::max<uint64_t>(branching, 1) > sweep.max_nodes) break;
    const counts_t c = count_position(game, lists, depth);
    result.nodes += c.reference;
    if (depth == 1) branching = c.reference;
    previous = c.reference;
    if (!counts_agree(c)) {
      std::string text = label + ": " + before + " depth " + std::to_string(depth) +
                         ": perft " + std::to_string(c.fast) + " / legal top " +
                         std::to_string(c.fast_legal) + ", listed " + std::to_string(c.listed) +
                         " / legal top " + std::to_string(c.listed_legal) + ", reference " +
                         std::to_string(c.reference) + " / legal top " +
                         std::to_string(c.reference_top) + " / legal walk " +
                         std::to_string(c.legal_walk);
      if (c.fast != c.reference) text += "\n  " + explain_difference(game, lists, depth);
      result.failures.push_back(text);
      break;
    }
    if (c.reference == 0) break;
  }
  if (fen_of(game) != before || game->get_moves_played() != played)
    result.failures.push_back(label + ": " + before + " changed by perft");
}

// Random playouts from the game's start position (set anew by reset), with
// the positions along them compared.
inline void sweep_game(game_t* game, const std::function<void(game_t*)>& reset,
                       const sweep_t& sweep, const std::string& label, sweep_result_t& result) {
  level_lists_t lists;
  movelist_t list;
  movelist_init(list);
  for (int k = 0; k < sweep.playouts; k++) {
    std::mt19937 random(sweep.seed + uint32_t(k));
    reset(game);
    const int plies = int(random() % uint32_t(sweep.max_plies + 1));
    const int offset = int(random() % uint32_t(sweep.stride));
    for (int ply = 0; ply <= plies; ply++) {
      // The start position once, then every stride-th ply.
      if ((k == 0 && ply == 0) || (ply + offset) % sweep.stride == 0)
        compare_position(game, lists, sweep, label + " seed " + std::to_string(sweep.seed + k) +
                                                 " ply " + std::to_string(ply),
                         result);
      if (game->generate_legal_moves(&list) == 0) break;
      game->make_move(list.moves[random() % uint32_t(list.count)]);
    }
  }
  movelist_release(list);
}

// A start position: a variant by name, or a block of a variant file by
// title, optionally set to a position of its own.
struct start_t {
  std::string variant;  // Name for the factory, or empty for a file block.
  std::string file, title;
  std::string fen;  // Empty: the variant's start position.
  std::string label() const {
    std::string text = variant.empty() ? title : variant;
    return fen.empty() ? text : text + " [" + fen + "]";
  }
  // Test names show the label.
  friend void PrintTo(const start_t& start, std::ostream* out) { *out << start.label(); }
  game_t* create() const {
    return variant.empty() ? load_user_variant(file.c_str(), title.c_str())
                           : create_variant_game(variant.c_str());
  }
};

inline const std::string example_file = std::string(KORVAT_SOURCE_DIR) + "/data/variants.txt";
// Variants of the test's own with one royal piece a side among riders,
// hoppers and lame leapers, pickups, drops and promotions in place.
inline const std::string own_file =
    std::string(KORVAT_SOURCE_DIR) + "/tests/data/perft_differential_variants.txt";

// The titles of the blocks of a variant file, in order.
inline std::vector<std::string> variant_titles(const std::string& path) {
  std::vector<std::string> titles;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Variant:", 0) != 0) continue;
    size_t begin = line.find_first_not_of(" \t", 8);
    size_t end = line.find_last_not_of(" \t\r");
    if (begin != std::string::npos) titles.push_back(line.substr(begin, end - begin + 1));
  }
  return titles;
}

// Positions with pieces that no start position holds: the "test" variant's
// unused types (lame horse, zebra, lion, generals, dabbabah, dragons) and a
// rook pinned by a lame horse; and set pieces of the built-ins with pins
// that random play seldom reaches: a cannon's screen, a lance, two kings and
// an en-passant capture that would open a rank.
inline const char* const extra_positions[][2] = {
    {"test", "rhbqkbzr/plsgdjip/8/8/8/8/PLSGDJIP/RHBQKBZR w KQkq - 0 1"},
    {"test", "r1b1k1nr/pp1p1ppp/2h1z3/2L1l3/4H3/2Z5/PPPP1PPP/R1B1K2R w KQkq - 0 1"},
    {"test", "4k3/3h4/8/1Z6/4L3/8/3H4/4K3 b - - 0 1"},
    {"test", "4k3/8/8/8/8/3h4/3R4/4K3 w - - 0 1"},
    {"xiangqi", "3k5/4a4/4ea3/p3p3p/2e3p2/P1P1P1r1P/9/4E1H2/3RA4/2EAK2c1 w - - 0 1"},
    {"spartan", "l1k2k1l/hh4hh/8/2Q5/8/8/PP3PPP/4K3 b - - 0 1"},
    {"shogi", "4k4/9/4l4/9/9/9/4G4/9/4K4 [Pp] w 0 1"},
    {"chess", "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1"},
};

// Every start position: the built-in variants, "test", every block of the
// example file and of the test's own file, and the extra positions.
inline std::vector<start_t> all_starts() {
  std::vector<start_t> starts;
  for (const variant_entry_t& entry : variant_table) starts.push_back({entry.name, "", "", ""});
  starts.push_back({"test", "", "", ""});
  for (const std::string& file : {example_file, own_file})
    for (const std::string& title : variant_titles(file)) starts.push_back({"", file, title, ""});
  for (const auto& position : extra_positions)
    starts.push_back({position[0], "", "", position[1]});
  return starts;
}

// A test name for the start position: its index and letters.
inline std::string test_name(size_t index, const start_t& start) {
  std::string name = std::to_string(index) + "_";
  for (char c : start.variant.empty() ? start.title : start.variant)
    name += std::isalnum((unsigned char)c) ? c : '_';
  return name;
}

// Sweeps one start position; returns false when its game cannot be built.
inline bool sweep_start(const start_t& start, const sweep_t& sweep, sweep_result_t& result) {
  small_hash_t hash;
  std::unique_ptr<game_t> game(start.create());
  if (!game) return false;
  const std::string fen = start.fen;
  sweep_game(
      game.get(),
      [&fen](game_t* g) {
        g->start_new_game();
        if (!fen.empty()) g->setup_from_fen(fen.c_str(), false);
      },
      sweep, start.label(), result);
  return true;
}

}  // namespace perft_differential
