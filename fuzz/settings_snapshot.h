/*
 * Copies the settings globals into a value with now() and writes them back with restore(), which
 * leaves the copy unchanged and so can run before every input. Take the copy before anything
 * changes the globals.
 */
#pragma once
// The user settings of the front end as one value, so that a fuzz target
// can start every input from the settings the program starts with.

#include <cstdint>
#include <string>

#include "front_end/settings.h"

struct settings_snapshot_t {
  std::string user_alias, fairy_file, eval_file;
  int option_mate_search, skill_level, draw_count, resign_count, random_ply_count, multipv;
  int16_t random_amplitude, draw_threshold, resign_threshold;
  bool flags[bool_option_count];

  static settings_snapshot_t now() {
    // Filled by position in the order of the members: two swapped names of one type would still
    // compile, but restore the wrong settings.
    settings_snapshot_t s{::user_alias,     ::fairy_file,       ::eval_file,       ::option_mate_search,
                          ::skill_level,    ::draw_count,       ::resign_count,    ::random_ply_count,
                          ::multipv,        ::random_amplitude, ::draw_threshold, ::resign_threshold,
                          {}};
    for (int i = 0; i < bool_option_count; i++) s.flags[i] = *bool_options[i].value;
    return s;
  }
  void restore() const {
    ::user_alias = user_alias;
    ::fairy_file = fairy_file;
    ::eval_file = eval_file;
    ::option_mate_search = option_mate_search;
    ::skill_level = skill_level;
    ::draw_count = draw_count;
    ::resign_count = resign_count;
    ::random_ply_count = random_ply_count;
    ::multipv = multipv;
    ::random_amplitude = random_amplitude;
    ::draw_threshold = draw_threshold;
    ::resign_threshold = resign_threshold;
    // Writes through the table's pointers, so a boolean setting without a row in bool_options
    // keeps its current value.
    for (int i = 0; i < bool_option_count; i++) *bool_options[i].value = flags[i];
  }
};
