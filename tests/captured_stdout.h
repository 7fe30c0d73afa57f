#pragma once
// Standard output of a call, captured through a temporary file put in
// place of descriptor 1 while the call runs. Standard output is then no
// terminal, so nothing coloured reaches the text.

#include <unistd.h>

#include <cstdio>
#include <string>

template <typename F>
std::string captured_stdout(F&& call) {
  std::fflush(stdout);
  FILE* file = std::tmpfile();
  if (!file) return "<no temporary file>";
  const int saved = dup(STDOUT_FILENO);
  dup2(fileno(file), STDOUT_FILENO);
  call();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::string text;
  std::rewind(file);
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  std::fclose(file);
  return text;
}
