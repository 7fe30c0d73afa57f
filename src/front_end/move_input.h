#pragma once
// Move text in, moves played: one move for the command chain, a list of
// moves for the UCI "position" command.

struct game_t;

// Plays the move the text names (leading blanks skipped); true when it was
// played. An unplayable move is written to the log, nothing else.
bool input_move(game_t* game, const char* text);

// Takes back every move of the game, then plays the words of the list in
// turn; the first word that is no legal move is reported on standard error
// and ends the replay. Words have no length limit.
void replay_moves(game_t* game, const char* list);
