// Program entry point of both programs; the pipe build differs only in its
// version texts and its input poll.
#include "front_end/startup.h"
#include "front_end/version.h"

int main(int argc, char** argv) {
#ifdef KORVAT_PIPE_BUILD
  program_version = pipe_build_version;
#endif
  return run_program(argc, argv);
}
