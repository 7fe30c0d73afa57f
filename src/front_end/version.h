#pragma once
// The program's name and version texts. Both programs share every source;
// the pipe build's entry point switches the texts to its own at start-up.

struct program_version_t {
  const char* long_text;   // start banner, xboard "myversion"
  const char* short_text;  // UCI "id name", xboard "myname"
};

inline constexpr const char* program_name = "Korvat II";
inline constexpr program_version_t console_build_version = {"705:706 (x86_64)", "705:706"};
inline constexpr program_version_t pipe_build_version = {"706M (x86_64)", "706M"};

// The version of the running program.
inline program_version_t program_version = console_build_version;
