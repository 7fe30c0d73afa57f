#include "front_end/game_end_report.h"

// Placeholder until the report is built: nothing is sent.
void report_game_end(game_t*, game_end_t, const char*) {}
