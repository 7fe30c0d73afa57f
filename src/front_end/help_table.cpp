/*
 * Holds the built-in help as a static table and prints from it. A row gives the topic word, an
 * optional usage heading and the text. print_help scans the table up to the row with a null topic,
 * and a word it does not find brings up the topic list in place of an entry. Nothing ties the
 * texts to the command handlers, so a change to a command's behaviour has to be repeated here by
 * hand.
 */
#include "front_end/help_table.h"

#include <cstdio>
#include <cstring>

#include "front_end/settings.h"

// The extra element is the all-null row that ends the loops in print_help. A help_topic_count too
// small for the rows does not compile, and a larger one just leaves further null rows at the end.
// A null usage means that the topic itself serves as heading. The row "all" has no text, since
// print_help treats that word separately and the row is there for the topic list. Texts bring
// their own indent and final line break.
const help_topic_t help_topics[help_topic_count + 1] = {
    {"all", nullptr, nullptr},
    {"analyse", "analyse, analyze",
     "  Enter analysis mode: the engine analyses the position until it is told\n"
     "  to stop ('exit'); moves entered meanwhile are analysed in turn.\n"},
    {"bench", "test benchmark [depth]",
     "  Search the benchmark positions to the given depth (default 10) and report\n"
     "  the nodes searched, the time taken and the speed.\n"},
    {"board", "board [on|off]",
     "  Print the board. 'board on' prints it before every prompt, 'board off'\n"
     "  stops that.\n"},
    {"book", "book [filename|off]",
     "  Use the opening book in the file, or no book with 'off'.\n"},
    {"fen", nullptr, "  Print the position as a FEN.\n"},
    {"force", nullptr,
     "  Enter force mode: moves are played for both sides and the engine does not\n"
     "  think until 'go' or 'new'.\n"},
    {"go", nullptr, "  Leave force mode: the engine plays the side to move and starts thinking.\n"},
    {"help", "help [topic]",
     "  Print the help for the topic, or this text and the list of topics.\n"
     "  'help all' prints the help for every topic.\n"},
    {"hint", nullptr, "  Show the move the engine expects to play.\n"},
    {"history", nullptr, "  Print the moves of the game so far.\n"},
    {"level", "level moves time inc",
     "  Set the time control: 'moves' moves in 'time' minutes (or min:sec), plus\n"
     "  'inc' seconds per move; 0 moves means the whole game.\n"},
    {"load", "load filename",
     "  Read the variants in the variant-description file and list those found.\n"},
    {"maxnodes", "maxnodes n",
     "  Stop each search after n nodes; 0 means no limit.\n"},
    {"memory", "memory [MB]",
     "  Set the size of the transposition table to MB megabytes.\n"},
    {"multipv", "multipv n", "  Report the n best lines when analysing.\n"},
    {"new", nullptr,
     "  Start a new game from the starting position.\n"
     "  In xboard mode the current variant is reset to 'normal'.\n"},
    {"perft", "perft [depth] [print depth]",
     "  Count the positions reached at each depth up to 'depth' (default 6), with\n"
     "  the time taken; up to 'print depth' plies each move's count is listed.\n"
     "  'lperft' does the same with the legal move generator at the top.\n"},
    {"ponder", "ponder [on|off]",
     "  Think on the opponent's time ('ponder on') or not ('ponder off').\n"},
    {"post", "(no)post, post off",
     "  'post' shows the engine's thinking; 'nopost' or 'post off' hides it.\n"},
    {"prompt", "prompt [on|off]", "  Show the prompt ('prompt on') or hide it ('prompt off').\n"},
    {"quit", "quit, exit, bye", "  Leave the program.\n"},
    {"random", "random [on|off]",
     "  Add a little noise to the evaluation ('random on') so that the engine\n"
     "  varies its play, or play without it ('random off').\n"},
    {"readepd", "readepd filename",
     "  Set the position from the first line of the EPD file and print the board.\n"},
    {"rules", nullptr,
     "  Print the rules of the current variant. 'wikirules' prints them as wiki\n"
     "  markup, 'pieceinfo' the table of its pieces.\n"},
    {"setboard", "setboard FEN", "  Set the position given as a FEN.\n"},
    {"sd", "sd depth", "  Limit the search to the given depth; 'sd inf' removes the limit.\n"},
    {"settings", nullptr, "  Print the current settings of the program.\n"},
    {"shell", "!command", "  Run the command in a shell (only at the prompt).\n"},
    {"skill", "skill level", "  Set the playing strength to one of the skill levels.\n"},
    {"st", "st time",
     "  Think 'time' seconds on each move; 'st inf' thinks without a time limit.\n"},
    {"takeback", "takeback, remove", "  Reverses the last two moves in the game, if any.\n"},
    {"test", "test [movegen|benchmark [depth]|legal movegen|chase|see <move>|wac|sts]",
     "  Run a self test: the perft tables with the pseudo-legal or the legal\n"
     "  generator, the benchmark to a depth, the chase verdict of the position,\n"
     "  the exchange value of a move, or the WAC or STS test suite.\n"},
    {"time", "time csec",
     "  Set the time left on the engine's clock, in hundredths of a second.\n"},
    {"ucci", "ucci [on|off]",
     "  Switch to UCCI mode (the xiangqi dialect of UCI); 'ucci off' switches back.\n"},
    {"uci", "uci [on|off]", "  Switch to UCI mode; 'uci off' switches back to the console.\n"},
    {"undo", nullptr,
     "  Unmakes the last move in the game, if any. If it is Korvat's turn, it will\n"
     "  start thinking again immediately.\n"},
    {"unload", "unload filename", "  Forget the variants that were read from the file.\n"},
    {"usi", "usi [on|off]",
     "  Switch to USI mode (the shogi dialect of UCI); 'usi off' switches back.\n"},
    {"variant", "variant name",
     "  Start a new game of the named variant; 'variant' alone lists them.\n"},
    {"variants", nullptr, "  List the known variants with their board sizes.\n"},
    {"xboard", "xboard [on|off]",
     "  Switch to xboard mode: prompt off, don't display board, don't print SAN\n"
     "  moves, don't trap interrupts (ctrl-C).\n"
     "  'xboard' is equivalent to 'xboard on'\n"},
    {"MOVE", nullptr,
     "  Play a move on the board. Moves can be entered as 'long algebraic'\n"
     "  (e2e4, g1f3) or SAN (e4, Nf3).\n"},
    {nullptr, nullptr, nullptr},
};

namespace {

// row.text must not be null, as printf has no defined result for a null %s. The text already ends
// in a line break, so the second one leaves a blank line between entries.
void print_entry(const help_topic_t& row) {
  std::printf("%s\n%s\n", row.usage ? row.usage : row.topic, row.text);
}

}  // namespace

void print_help(const char* topic) {
  // This test has to come before the search, which would find the row "all" and pass its null text
  // to print_entry.
  if (std::strcmp(topic, "all") == 0) {
    for (int i = 0; help_topics[i].topic; i++)
      if (help_topics[i].text) print_entry(help_topics[i]);
    return;
  }
  // Stays true when no row matches, so an unknown or empty topic prints the list.
  bool list_topics = true;
  for (int i = 0; help_topics[i].topic; i++) {
    const help_topic_t& row = help_topics[i];
    // Only the topic word counts, compared exactly: "analyse" is found, but "analyze", which
    // stands just in the usage text, gets the list.
    if (std::strcmp(row.topic, topic) != 0) continue;
    print_entry(row);
    // "help" prints its own entry and then the topics; another match prints its entry without the
    // list.
    list_topics = std::strcmp(topic, "help") == 0;
    // The names come from skill_levels, the table that cmd_skill searches, so a level added there
    // shows up here once skill_level_count covers it.
    if (std::strcmp(topic, "skill") == 0) {
      std::printf("  Skill levels:\n");
      for (int s = 0; s < skill_level_count; s++) std::printf("   %s\n", skill_levels[s].name);
    }
    break;
  }
  if (!list_topics) return;
  std::printf("Help topics: \n");
  // The separator goes before each topic but the first, so the line ends without a comma. "all" is
  // listed too, although it has no text.
  for (int i = 0; help_topics[i].topic; i++)
    std::printf("%s%s", i ? ", " : "", help_topics[i].topic);
  std::printf("\n");
}
