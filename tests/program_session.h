#pragma once
// A scripted session with the real program: korvatii (or korvatii-pipe)
// runs as a child process with its standard input and output on pipes, the
// test writes command lines and reads the lines the program answers, with a
// timeout on every read so that a hanging program fails the test instead
// of stopping the suite. Each session gets a configuration folder of its
// own (XDG_CONFIG_HOME and HOME in a fresh temporary folder), so no test
// reads or writes the user's settings, and runs in that folder, so that log
// files land there too. Its standard error goes to a file there
// (error_text); extra environment settings may replace these.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class program_session_t {
 public:
  // Starts the program (a file in the folder of the test binary) with the
  // arguments.
  using environment_t = std::vector<std::pair<std::string, std::string>>;
  explicit program_session_t(std::vector<std::string> args = {"-xboard"},
                             const std::string& program = "korvatii",
                             const environment_t& environment = {}) {
    signal(SIGPIPE, SIG_IGN);
    char folder_template[] = "/tmp/korvat-session-XXXXXX";
    folder_ = mkdtemp(folder_template);
    const std::string path = program_folder() + "/" + program;
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(to_child[0], STDIN_FILENO);
      dup2(from_child[1], STDOUT_FILENO);
      close(to_child[0]);
      close(to_child[1]);
      close(from_child[0]);
      close(from_child[1]);
      setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
      setenv("HOME", folder_.c_str(), 1);
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      if (chdir(folder_.c_str()) != 0) _exit(126);
      if (!freopen("stderr.txt", "w", stderr)) _exit(125);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(path.c_str()));
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(path.c_str(), argv.data());
      _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    input_ = to_child[1];
    output_ = from_child[0];
  }

  ~program_session_t() {
    close_input();
    if (pid_ > 0 && !exited_) {
      if (!wait_for_exit(2000)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    if (output_ >= 0) close(output_);
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }

  program_session_t(const program_session_t&) = delete;
  program_session_t& operator=(const program_session_t&) = delete;

  // The session's own folder (configuration folder and working folder).
  const std::string& folder() const { return folder_; }

  // The program's process id.
  pid_t pid() const { return pid_; }

  // What the program wrote to standard error so far.
  std::string error_text() const {
    std::ifstream file(folder_ + "/stderr.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Writes a line and its line end.
  void send(const std::string& line) { write_all(line + "\n"); }
  // Writes the text as it is.
  void write_all(const std::string& text) {
    size_t done = 0;
    while (input_ >= 0 && done < text.size()) {
      const ssize_t n = write(input_, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
  }

  // The next line the program wrote (without its line end), or nothing
  // when none is complete within the timeout or the output ended.
  std::optional<std::string> read_line(int timeout_ms = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      const size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      if (!fill(deadline)) return std::nullopt;
    }
  }

  // Lines up to and including the first that begins with the prefix; the
  // last entry is that line. Stops early at a timeout or end of output.
  std::vector<std::string> read_until(const std::string& prefix, int timeout_ms = 5000) {
    std::vector<std::string> lines;
    while (std::optional<std::string> line = read_line(timeout_ms)) {
      lines.push_back(*line);
      if (line->compare(0, prefix.size(), prefix) == 0) break;
    }
    return lines;
  }

  // The first line that begins with the prefix, skipping others, or
  // nothing.
  std::optional<std::string> find_line(const std::string& prefix, int timeout_ms = 5000) {
    std::vector<std::string> lines = read_until(prefix, timeout_ms);
    if (lines.empty() || lines.back().compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return lines.back();
  }

  // Whatever the program writes within the time, as one text.
  std::string drain(int timeout_ms = 200) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (fill(deadline)) {
    }
    std::string text;
    text.swap(buffer_);
    return text;
  }

  // Closes the program's standard input (end of input).
  void close_input() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }

  // True when the program ended within the time; its status is kept.
  bool wait_for_exit(int timeout_ms = 5000) {
    if (exited_) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      int status = 0;
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        exited_ = true;
        status_ = status;
        return true;
      }
      if (std::chrono::steady_clock::now() >= deadline) return false;
      usleep(2000);
    }
  }

  // The exit status after wait_for_exit, or -1 when it did not end normally.
  int exit_status() const { return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

 private:
  static std::string program_folder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = '\0';
    return std::filesystem::path(path).parent_path().string();
  }

  // Reads what is there into the buffer; false at the deadline or end of
  // output.
  bool fill(std::chrono::steady_clock::time_point deadline) {
    if (output_ < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, int(left.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t n = read(output_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, size_t(n));
    return true;
  }

  std::string folder_;
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string buffer_;
  bool exited_ = false;
  int status_ = 0;
};
