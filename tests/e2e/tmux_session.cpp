/*
 * Drives a program in a tmux pane by running the tmux client once per operation, always against
 * the session's own socket. The constructor starts the server and the script, keys and text go in
 * through send-keys, and Capture turns the pane into a PaneScreen of the stored size.
 * WaitForScreen polls Capture, so a test can send input and then wait for its effect instead of
 * assuming the program has already reacted.
 */
#include "tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <utility>

#include "support/run_command.h"

namespace marletcal::e2e {
namespace {

using test::CommandResult;
using test::RunCommand;

// The process id separates test processes running side by side, the counter the sessions within
// one: process 4711 gets "marletcal-e2e-4711-0", then "marletcal-e2e-4711-1".
std::string UniqueSocket() {
  static std::atomic<int> counter{0};
  return "marletcal-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

TmuxSession::TmuxSession(const std::string& script, int columns, int rows)
    : socket_(UniqueSocket()), columns_(columns), rows_(rows) {
  Tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "sh", "-c", script});
  // Keeps the pane after the script exits, so its last screen can still be captured.
  Tmux({"set-option", "-t", "0", "remain-on-exit", "on"});
}

TmuxSession::~TmuxSession() {
  // Bypasses Tmux(), whose exception on a non-zero exit would escape the destructor and terminate
  // the test program.
  RunCommand({"tmux", "-L", socket_, "kill-server"}, std::chrono::seconds(30));
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments) const {
  std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const CommandResult result = RunCommand(argv, std::chrono::seconds(30));
  if (result.ExitStatus != 0)
    throw std::runtime_error("tmux " + arguments.front() + " failed (" + std::to_string(result.ExitStatus) +
                             "): " + result.Errors);
  return result.Output;
}

PaneScreen TmuxSession::Capture() const {
  // -e keeps the colour and attribute sequences and -N the trailing blanks, which a plain capture
  // drops.
  return PaneScreen::Parse(Tmux({"capture-pane", "-p", "-e", "-N", "-t", "0"}), columns_, rows_);
}

std::string TmuxSession::Display(const std::string& format) const {
  std::string value = Tmux({"display-message", "-p", "-t", "0", format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) const {
  std::vector<std::string> arguments = {"send-keys", "-t", "0"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendBytes(const std::vector<unsigned char>& bytes) const {
  std::vector<std::string> arguments = {"send-keys", "-t", "0", "-H"};
  for (const unsigned char byte : bytes) {
    char hex[3];
    // Two digits and the terminating null fill the array: byte 27 becomes "1b".
    std::snprintf(hex, sizeof hex, "%02x", byte);
    arguments.emplace_back(hex);
  }
  Tmux(arguments);
}

void TmuxSession::SendText(const std::string& text) const { Tmux({"send-keys", "-t", "0", "-l", "--", text}); }

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "0", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  // Updated only once tmux has taken the new size, because Capture parses with these values.
  columns_ = columns;
  rows_ = rows;
}

std::optional<PaneScreen> TmuxSession::WaitForScreen(const std::function<bool(const PaneScreen&)>& done,
                                                     std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    PaneScreen screen = Capture();
    if (done(screen)) {
      // A screen can hold while the program is still drawing (the top rows
      // new, the bottom ones old): take it once a second look shows it
      // unchanged, or once it has moved on to one the predicate rejects.
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        PaneScreen again = Capture();
        if (again == screen || !done(again) || std::chrono::steady_clock::now() >= deadline) return screen;
        screen = std::move(again);
      }
    }
    // Tested after a capture, so even a zero timeout looks at the screen once.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace marletcal::e2e
