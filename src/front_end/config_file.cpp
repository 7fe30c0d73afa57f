/*
 * Carries the settings between the global variables and a text file of "key = value" lines.
 * Reading splits the file into lines and hands each one with an "=" to a chain of key tests that
 * hold some values to their ranges. Writing builds the whole text in memory first and then swaps
 * it in through a temporary file. The reader and the writer spell most keys separately, so a new
 * setting needs a line in both.
 */
#include "front_end/config_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "front_end/input_line.h"
#include "front_end/input_numbers.h"
#include "front_end/settings.h"
#include "game/game.h"
#include "game/output.h"
#include "platform/platform.h"

std::string config_path;

std::string get_config_path(const char* short_name) {
  std::string folder = config_folder();
  if (folder.empty() || !short_name) return "";
  return folder + "/" + short_name + ".ini";
}

namespace {

// Only the start of the line is compared, so a key that begins with another key must be tested
// before it, and a line with a blank before its key matches nothing.
bool begins_with(const std::string& line, const char* key) {
  return line.compare(0, std::strlen(key), key) == 0;
}

// An integer value, or the fall-back when none can be read.
long long number_or(const char* value, long long fallback) {
  long long number;
  return read_integer(value, number, INT_MIN, INT_MAX) ? number : fallback;
}

// Reads one line's setting; value is the text after the first "=".
void read_setting(const std::string& line, const char* value) {
  struct text_key_t {
    const char* key;
    std::string* setting;
  };
  static const text_key_t text_keys[] = {
      {"user_alias", &user_alias}, {"fairy_file", &fairy_file}, {"eval_file", &eval_file}};
  // A blank value leaves the setting as it was.
  for (const text_key_t& row : text_keys)
    if (begins_with(line, row.key)) {
      std::string text = trimmed(value);
      if (!text.empty()) *row.setting = text;
      return;
    }

  if (begins_with(line, "option_mate_search")) {
    long long mode = number_or(value, 1);
    option_mate_search = int(mode < 0 ? 0 : mode > 2 ? 2 : mode);
  } else if (begins_with(line, "skill_level")) {
    long long level = number_or(value, 1);
    // Levels above 3 fall back to 1 instead of the nearest limit: 7 gives 1, while -2 gives 0.
    skill_level = int(level < 0 ? 0 : level > 3 ? 1 : level);
  } else if (begins_with(line, "draw_count")) {
    // With 0 the driver makes no draw offers, since it acts only on a count above 0; resign_count
    // works the same way.
    draw_count = int(number_or(value, 0));
  } else if (begins_with(line, "resign_count")) {
    resign_count = int(number_or(value, 0));
  } else if (begins_with(line, "random_ply_count")) {
    random_ply_count = int(number_or(value, 0));
  } else if (begins_with(line, "random_amplitude")) {
    random_amplitude = clamp_to_int16(number_or(value, 0));
  } else if (begins_with(line, "multipv")) {
    long long lines = number_or(value, 0);
    // The sign is dropped, so -3 gives 3, and 0 or an unreadable value gives one line. The sum is
    // done in long long because the magnitude of INT_MIN does not fit an int; it is capped
    // afterwards.
    lines = lines < 0 ? -lines : lines;
    multipv = lines == 0 ? 1 : int(lines > INT_MAX ? INT_MAX : lines);
  } else if (begins_with(line, "draw_threshold")) {
    draw_threshold = magnitude_int16(number_or(value, 0));
  } else if (begins_with(line, "resign_threshold")) {
    // The threshold is held as a negative number whichever sign the file gives.
    resign_threshold = int16_t(-magnitude_int16(number_or(value, 16000)));
  } else {
    for (bool_option_t* row = bool_options; row->label; row++)
      if (begins_with(line, row->key)) {
        long long number;
        // Unlike the number settings, an unreadable value here keeps the present one.
        if (read_integer(value, number, INT_MIN, INT_MAX)) *row->value = number != 0;
      }
  }
}

// The file's text, in the writer's order.
std::string config_text() {
  std::string text;
  char line[128];
  auto text_line = [&](const char* key, const std::string& value) {
    if (!value.empty()) text += std::string(key) + " = " + value + "\n";
  };
  auto number_line = [&](const char* key, int value) {
    std::snprintf(line, sizeof line, "%s = %d\n", key, value);
    text += line;
  };
  text_line("user_alias", user_alias);
  text_line("fairy_file", fairy_file);
  if (remember_eval_file) text_line("eval_file", eval_file);
  // A setting at its default gets no line, so a later read leaves the program's own start value in
  // place.
  if (option_mate_search != 1) number_line("option_mate_search", option_mate_search);
  if (skill_level != 1) number_line("skill_level", skill_level);
  for (const bool_option_t* row = bool_options; row->label; row++)
    if (*row->value != row->default_value) number_line(row->key, *row->value ? 1 : 0);
  number_line("multipv", multipv);
  number_line("draw_count", draw_count);
  number_line("draw_threshold", draw_threshold);
  number_line("resign_count", resign_count);
  number_line("resign_threshold", resign_threshold);
  number_line("random_ply_count", random_ply_count);
  number_line("random_amplitude", random_amplitude);
  return text;
}

}  // namespace

void read_config_file() {
  FILE* file = config_path.empty() ? nullptr : std::fopen(config_path.c_str(), "r");
  if (!file) {
    if (log_file) std::fprintf(log_file, "Cannot read config file '%s'\n", config_path.c_str());
    return;
  }
  if (log_file) std::fprintf(log_file, "Reading config file '%s'\n", config_path.c_str());
  std::string line;
  // The end of the file is handled like a line end, so a last line without a newline still counts.
  for (int c = std::fgetc(file);; c = std::fgetc(file)) {
    if (c != EOF && c != '\n') {
      line.push_back(char(c));
      continue;
    }
    size_t equals = line.find('=');
    // The split is at the first "=", so a file name may contain another one.
    if (equals != std::string::npos) read_setting(line, line.c_str() + equals + 1);
    line.clear();
    if (c == EOF) break;
  }
  std::fclose(file);
}

void write_config_file() {
  if (config_path.empty()) return;
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path path(config_path);
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);

  // The temporary file must be in the same folder, because a rename replaces the old file in one
  // step only within one file system.
  std::string temporary = config_path + ".XXXXXX";
  int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return;
  std::string text = config_text();
  bool written = true;
  // A write may take only part of the text: if 200 of 300 bytes go out, the next round starts at
  // byte 200.
  for (size_t done = 0; done < text.size() && written;) {
    ssize_t count = write(descriptor, text.data() + done, text.size() - done);
    written = count > 0;
    if (written) done += size_t(count);
  }
  // The call stands before "&& written" so that it runs even after a failure; for close this order
  // keeps the descriptor from leaking. The data is flushed to disk before the rename makes it the
  // real file.
  written = fsync(descriptor) == 0 && written;
  written = close(descriptor) == 0 && written;
  if (!written || std::rename(temporary.c_str(), config_path.c_str()) != 0)
    std::remove(temporary.c_str());
}

void load_eval_file(game_t* game, const std::string& file) {
  if (!game || file.empty()) return;
  FILE* parameters = std::fopen(file.c_str(), "r");
  if (!parameters) return;
  // The stream stays owned by this function, which closes it after the game has read from it.
  game->read_eval_file(parameters);
  std::fclose(parameters);
}
