#pragma once
// The configuration file (one "key = value" line per setting) and the
// loader of evaluation-parameter files.

#include <string>

struct game_t;

// The configuration file of this program, read at start-up and written at
// the end; empty when no folder for it is known.
extern std::string config_path;

// The path of the configuration file for a short name: the user's
// configuration folder, "/", the name and ".ini"; empty when no folder is
// known.
std::string get_config_path(const char* short_name);

// Reads the settings from config_path (a message to the log either way).
void read_config_file();

// Writes the settings to config_path: into a temporary file in the same
// folder, which then replaces the old file, so that a failed write never
// loses the settings. Creates the folder when it is missing.
void write_config_file();

// Reads an evaluation-parameter file into the game; nothing happens when
// either is missing or the file cannot be opened.
void load_eval_file(game_t* game, const std::string& file);
