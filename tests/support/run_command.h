#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace marletcal::test {

struct CommandResult {
  int ExitStatus = -1;  // 128 + signal when ended by a signal; -1 when it had to be killed
  std::string Output;   // standard output
  std::string Errors;   // standard error
};

// Runs a program to its end (no shell; its first word looked up on PATH),
// standard input from /dev/null, and kills it when it has not ended within
// the time-out, which only a hang reaches.
inline CommandResult RunCommand(const std::vector<std::string>& argv,
                                std::chrono::milliseconds timeout = std::chrono::seconds(60),
                                const std::vector<std::string>& extraEnvironment = {}) {
  int out[2];
  int err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    throw std::runtime_error("pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  const pid_t child = SpawnProcess(argv, actions, extraEnvironment);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  CommandResult result;
  if (child < 0) {
    ::close(out[0]);
    ::close(err[0]);
    result.ExitStatus = 127;
    result.Errors = argv.empty() ? "nothing to run" : "cannot start " + argv[0];
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool outOpen = true;
  bool errOpen = true;
  while (outOpen || errOpen) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
    if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) (i == 0 ? result.Output : result.Errors).append(buffer, static_cast<std::size_t>(n));
      else (i == 0 ? outOpen : errOpen) = false;
    }
  }
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  for (;;) {
    if (::waitpid(child, &status, WNOHANG) == child) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return result;  // ExitStatus stays -1
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// A line of the shell, for commands that need one (redirections, $(...)).
inline CommandResult RunShell(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(60),
                              const std::vector<std::string>& extraEnvironment = {}) {
  return RunCommand({"sh", "-c", line}, timeout, extraEnvironment);
}

}  // namespace marletcal::test
