// The configuration file. The input is the file; every input starts from
// the settings the program starts with. The settings read stay in their
// ranges, and the file written afterwards reads back, from the start
// settings, as settings that are written as the same file again.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "front_end/config_file.h"
#include "fuzz_support.h"
#include "settings_snapshot.h"

namespace {

// Taken at the first input, before any input changed them.
const settings_snapshot_t& start_settings() {
  static const settings_snapshot_t settings = settings_snapshot_t::now();
  return settings;
}

// A folder of this process for the files, in memory where there is one
// (the writer syncs every file it writes).
std::string folder() {
  static std::string path = [] {
    std::string name = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    name += "/korvat-config-fuzz-XXXXXX";
    FUZZ_CHECK(mkdtemp(name.data()) != nullptr, name);
    return name;
  }();
  return path;
}

void write_text(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr, path);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

std::string read_text(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  FUZZ_CHECK(file != nullptr, path);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// Writes the settings as the program does at its end, and returns the file.
std::string written() {
  config_path = folder() + "/written.ini";
  write_config_file();
  return read_text(config_path);
}

void read_file(const std::string& path) {
  config_path = path;
  read_config_file();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 20000) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  start_settings().restore();
  const std::string input = folder() + "/input.ini";
  write_text(input, text);
  read_file(input);
  FUZZ_CHECK(option_mate_search >= 0 && option_mate_search <= 2, text);
  FUZZ_CHECK(skill_level >= 0 && skill_level <= 3, text);
  FUZZ_CHECK(multipv >= 1, text);
  FUZZ_CHECK(draw_threshold >= 0 && resign_threshold <= 0, text);

  const std::string first = written();
  start_settings().restore();
  read_file(folder() + "/written.ini");
  const std::string second = written();
  FUZZ_CHECK(second == first, text + "\n-- written as --\n" + first + "\n-- then --\n" + second);
  start_settings().restore();
  return 0;
}
