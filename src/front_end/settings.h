#pragma once
// The user settings: process-wide values named after their keys in the
// configuration file. The configuration file reads them at start-up and
// writes them at the end; the xboard "option" command and a few other
// commands change them; the driver copies what the search needs into the
// game before each search.

#include <cstdint>
#include <string>

// Texts; empty means not set.
extern std::string user_alias;  // "name=variant"
extern std::string fairy_file;  // variants file indexed at start-up
extern std::string eval_file;   // evaluation parameters for every new game

extern int option_mate_search;  // 0 off, 1 in drop games, 2 always
extern int skill_level;         // 0 Clueless, 1 Normal, 2 Random, 3 Static
extern int draw_count;          // moves before a draw offer (0 off)
extern int resign_count;        // moves before resigning (0 off)
extern int random_ply_count;    // evaluation noise applies before this ply
extern int16_t random_amplitude;
extern int multipv;
extern int16_t draw_threshold;
extern int16_t resign_threshold;  // stored negative

extern bool send_piece_descriptions;
extern bool mask_dark_squares;
extern bool user_variants_first;
extern bool report_fail_low;
extern bool report_fail_high;
extern bool repetition_claim;
extern bool castle_oo;
extern bool remember_eval_file;

// One boolean setting as xboard sees it ("-check" option) and as the
// configuration file stores it.
struct bool_option_t {
  const char* label;  // xboard option label; null ends the table
  const char* key;    // configuration key
  bool* value;
  bool default_value;    // value at program start; the writer skips it
  bool invert;           // xboard shows and sets the negation
  bool resend_features;  // a change resends the variants feature line
};

constexpr int bool_option_count = 8;
// The eight rows and an end row with no label.
extern bool_option_t bool_options[bool_option_count + 1];

// One xboard skill level name.
struct skill_level_t {
  const char* name;
  int value;
  int* setting;
};
constexpr int skill_level_count = 4;
extern const skill_level_t skill_levels[skill_level_count];

// Moves per time control, milliseconds per control and increment of the
// last "level" command.
extern int session_moves;
extern int session_time;
extern int session_increment;

// Clamps a number read from input into the range of a 16-bit setting.
int16_t clamp_to_int16(long long value);
// The magnitude of a number, clamped into 0..32767.
int16_t magnitude_int16(long long value);
