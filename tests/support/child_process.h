#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace marletcal::test {

// The process's environment with `extra` ("NAME=value") put over it.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> all;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view current(*entry);
    bool replaced = false;
    for (const std::string& setting : extra) {
      const std::size_t name = setting.find('=');
      replaced = replaced || (name != std::string::npos && current.substr(0, name + 1) == std::string_view(setting).substr(0, name + 1));
    }
    if (!replaced) all.emplace_back(current);
  }
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

inline std::vector<char*> PointersTo(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts argv (its first word looked up on PATH) with the file actions, and
// the process's environment with `extra` over it; -1 when it could not start.
inline pid_t SpawnProcess(std::vector<std::string> argv, const posix_spawn_file_actions_t& actions,
                          const std::vector<std::string>& extra) {
  std::vector<std::string> environment = EnvironmentWith(extra);
  const std::vector<char*> args = PointersTo(argv);
  const std::vector<char*> env = PointersTo(environment);
  pid_t pid = -1;
  if (::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) return -1;
  return pid;
}

// A program started beside the test, standard input from /dev/null, its
// standard output and error going to one file. Ended (SIGTERM, then SIGKILL
// if it does not go) at the end of its scope.
class ChildProcess {
 public:
  enum class Output { Replace, Append };

  ChildProcess(const std::vector<std::string>& argv, std::filesystem::path output,
               const std::vector<std::string>& environment = {}, Output mode = Output::Replace)
      : output_(std::move(output)) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(),
                                     O_WRONLY | O_CREAT | (mode == Output::Append ? O_APPEND : O_TRUNC), 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_ = SpawnProcess(argv, actions, environment);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
  }

  // The exit status, or -1 when it did not exit normally.
  int Wait() {
    if (pid_ <= 0) return status_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return Ended(status);
  }
  // The exit status if it has ended by now (-1 when not normally).
  std::optional<int> Exited() {
    if (pid_ <= 0) return status_;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    return Ended(status);
  }
  // SIGTERM, and SIGKILL for one that is still there after 10 s.
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Exited()) {
      if (std::chrono::steady_clock::now() > end) {
        ::kill(pid_, SIGKILL);
        (void)Wait();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::string Output() const {
    std::ifstream in(output_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The first `bytes` of the output, for one that may grow without end.
  std::string OutputStart(std::size_t bytes) const {
    std::ifstream in(output_);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
  }

 private:
  int Ended(int status) {
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

  std::filesystem::path output_;
  pid_t pid_ = -1;
  int status_ = -1;
};

}  // namespace marletcal::test
