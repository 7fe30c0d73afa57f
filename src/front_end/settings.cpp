/*
 * Holds the settings with their start values, and the tables that tie some of them to a label and
 * an address, so that code walking a table can change a setting through its pointer. The two
 * functions at the end narrow wide numbers to 16 bits, one keeping the sign and one dropping it.
 */
#include "front_end/settings.h"

#include <climits>

std::string user_alias;
std::string fairy_file;
std::string eval_file;

int option_mate_search = 1;
int skill_level = 1;
int draw_count = 0;
int resign_count = 0;
int random_ply_count = 10;
int16_t random_amplitude = 20;
int multipv = 1;
int16_t draw_threshold = 0;
int16_t resign_threshold = -500;

// Each start value here is repeated as default_value in bool_options; change both together, since
// the writer skips a setting that equals its default.
bool send_piece_descriptions = true;
bool mask_dark_squares = false;
bool user_variants_first = true;
bool report_fail_low = false;
bool report_fail_high = false;
bool repetition_claim = true;
bool castle_oo = true;
bool remember_eval_file = false;

// The defaults are the settings' values at program start (static
// initialisation runs before the entry point).
bool_option_t bool_options[bool_option_count + 1] = {
    {"Send 'piece' descriptions", "send_piece_descriptions", &send_piece_descriptions, true, false, false},
    {"Mark holes in board", "mask_dark_squares", &mask_dark_squares, false, true, false},
    {"List user-defined variants before buildin variants", "user_variants_first", &user_variants_first,
     true, false, true},
    {"Report fail low", "report_fail_low", &report_fail_low, false, false, false},
    {"Report fail high", "report_fail_high", &report_fail_high, false, false, false},
    {"Claim repetitions", "repetition_claim", &repetition_claim, true, false, false},
    {"Send O-O/O-O-O for castling", "castle_oo", &castle_oo, true, false, false},
    {"Remember evaluation parameter file", "remember_eval_file", &remember_eval_file, false, false, false},
    {nullptr, nullptr, nullptr, false, false, false},
};

// The rows are not in order of value: Normal is the last row but has value 1, so a row index is
// not a level.
const skill_level_t skill_levels[skill_level_count] = {
    {"Clueless", 0, &skill_level},
    {"Random", 2, &skill_level},
    {"Static", 3, &skill_level},
    {"Normal", 1, &skill_level},
};

int session_moves = 40;
int session_time = 60000;
int session_increment = 0;

int16_t clamp_to_int16(long long value) {
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return int16_t(value);
}

int16_t magnitude_int16(long long value) {
  // LLONG_MIN has no positive counterpart and negating it would overflow, so it becomes LLONG_MAX;
  // -500 gives 500 and -40000 gives 32767.
  if (value < 0) value = value == LLONG_MIN ? LLONG_MAX : -value;
  return value > INT16_MAX ? INT16_MAX : int16_t(value);
}
