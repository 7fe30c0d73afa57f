/*
 * Words a game-end code as a result line and sends it. The side to move is read after the last
 * move, so the other side is the one that just moved. Where a variant may score an ending
 * differently, rule_result holds the value as the side to move sees it: zero a draw, positive a
 * win, negative a loss. Repetition and captured flags need further facts and have their own
 * helpers.
 */
#include "front_end/game_end_report.h"

#include "front_end/settings.h"
#include "game/flags.h"
#include "game/game.h"
#include "game/game_end.h"
#include "game/output.h"

namespace {

// "1-0" when white wins, "0-1" when black wins.
const char* win_for(int side) { return side == 0 ? "1-0" : "0-1"; }

const char* colour_name(int side) { return side == 0 ? "White" : "Black"; }

// The repetition line. It names the side that is not to move, whose move
// completed the repetition; the sign of the value scores it, inverted
// under the chase rule when the side to move stands in check.
void report_repetition(game_t* game, int side) {
  const int value = game->rule_result[result_repeat][side];
  if (value == 0) {
    send("1/2-1/2 {%d-fold repetition}\n", game->repetition_limit + 1);
    return;
  }
  // With White to move and value -1, Black completed the repetition and wins: "0-1 {Black
  // repeats}". Under the chase rule with White in check it becomes "1-0 {Black chases}".
  const bool chase = game->get_rule_flags() & rf_chase_rule;
  bool mover_wins = value < 0;  // The value is the side to move's.
  if (chase && game->side_in_check(side)) mover_wins = !mover_wins;
  const int mover = side ^ 1;
  send("%s {%s %s}\n", win_for(mover_wins ? mover : side), colour_name(mover),
       chase ? "chases" : "repeats");
}

void report_flags(game_t* game, int side) {
  const int value = game->rule_result[result_flag][side];
  if (value == 0) {
    send("1/2-1/2 {Flag captured}\n");
    return;
  }
  // The strings rely on the capturer having just moved: Black captures, White is to move, and
  // value -1 gives "0-1".
  if (game->side_captured_flags(1))
    send("%s {Black captures the flag}\n", value > 0 ? "1-0" : "0-1");
  else
    send("%s {White captures the flag}\n", value > 0 ? "0-1" : "1-0");
}

}  // namespace

void report_game_end(game_t* game, int code, const char* move_text) {
  if (code == game_end_repetition && !repetition_claim) return;
  const int side = game->get_side_to_move();
  const int other = side ^ 1;
  switch (code) {
    case game_end_unknown:
      send("telluser game ended (unknown reason)\n");
      break;
    case game_end_repetition:
      report_repetition(game, side);
      break;
    case game_end_move_count:
      send("1/2-1/2 {50-move rule}\n");
      break;
    case game_end_checkmate:
      send("%s {%s mates}\n", win_for(other), colour_name(other));
      break;
    case game_end_stalemate: {
      // A stalemate that loses for the side to move is worded as a mate.
      const int value = game->rule_result[result_stalemate][side];
      if (value == 0)
        send("1/2-1/2 {Stalemate}\n");
      else if (value < 0)
        send("%s {%s mates}\n", win_for(other), colour_name(other));
      else
        send("%s {Stalemate}\n", win_for(side));
      break;
    }
    case game_end_insufficient:
      send("1/2-1/2 {insufficient material}\n");
      break;
    case game_end_bare_side_to_move:
      send("%s {Bare king}\n", win_for(other));
      break;
    case game_end_bare_opponent:
      send("%s {Bare king}\n", win_for(side));
      break;
    case game_end_illegal_mate:
      send("Illegal move (may not be used to give mate): %s\n", move_text ? move_text : "");
      // The move already stands on the board, so it is taken back here.
      game->unmake_move();
      break;
    case game_end_mate_without_shak:
      send("1/2-1/2 {Mate, but no shak}\n");
      break;
    case game_end_flags_captured:
      report_flags(game, side);
      break;
    case game_end_no_pieces: {
      // The side to move is the one named as having no pieces.
      const int value = game->rule_result[result_nopieces][side];
      if (value == 0)
        send("1/2-1/2 {No pieces remaining}\n");
      else
        send("%s {No %s pieces remaining}\n", win_for(value > 0 ? side : other),
             side == 0 ? "white" : "black");
      break;
    }
    case game_end_check_count:
      send("%s {%s checks %d times}\n", win_for(other), colour_name(other), game->check_limit);
      break;
    // Other codes pass silently, so cmd_move can call this without first testing whether the game
    // is over.
    default:
      break;
  }
}
