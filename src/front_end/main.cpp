// Program entry point. Placeholder until the command interpreter exists.
#include <cstdio>

#ifdef KORVAT_PIPE_BUILD
static const char* const version_label = "Korvat II (pipe)";
#else
static const char* const version_label = "Korvat II";
#endif

int main() {
  std::printf("%s\n", version_label);
  return 0;
}
