#include "fault_run.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/run_command.h"

namespace marletcal::e2e {
namespace {

using test::CommandResult;
using test::RunCommand;

// These words serve both as separate arguments of the probe and, unquoted, as words of a shell
// line, so none may hold a space or a shell character. The final "--" ends setpriv's own options.
const std::vector<std::string> AsNobody = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};

}  // namespace

FaultRun::FaultRun(User user, std::string binary, const std::string& locale) {
  if (user == User::Nobody) {
    wrapperDir_.emplace("marletcal-fault");
    // The pane's shell starts this in place of the program; the pid stays
    // the program's through both execs.
    const std::string program = binary;
    binary = (*wrapperDir_ / "as-nobody").string();
    std::ofstream script(binary);
    script << "#!/bin/sh\nexec";
    for (const std::string& word : AsNobody) script << ' ' << word;
    script << " '" << program << "'\n";
    script.close();
    chmod(binary.c_str(), 0700);
  }
  program_ = std::make_unique<ProgramInTmux>("tmux-256color", 80, 25, locale, binary);
}

// The program ends before its wrapper's folder goes.
FaultRun::~FaultRun() { program_.reset(); }

std::optional<std::string> FaultRun::WhyNobodyCannotRun() {
  std::vector<std::string> probe = AsNobody;
  probe.insert(probe.end(), {"test", "-x", MARLETCAL_E2E_BINARY});
  const CommandResult result = RunCommand(probe, std::chrono::seconds(30));
  if (result.ExitStatus == 0) return std::nullopt;
  return "cannot run the program as nobody with setpriv (status " + std::to_string(result.ExitStatus) +
         "): " + result.Errors;
}

void FaultRun::Press(const std::string& key) { Tmux().SendKeys({key}); }

void FaultRun::Type(const std::string& text) {
  for (const char c : text) Tmux().SendText(std::string(1, c));
}

std::optional<PaneScreen> FaultRun::WaitFor(const std::string& what,
                                            const std::function<bool(const PaneScreen&)>& shows,
                                            std::chrono::milliseconds timeout) {
  // The session's wait takes a screen once a second look finds it drawn.
  std::optional<PaneScreen> screen = Tmux().WaitForScreen(shows, timeout);
  if (!screen) ADD_FAILURE() << "waited in vain for " << what << "; the screen:\n" << Dump(Tmux().Capture());
  return screen;
}

bool FaultRun::HoldsFor(const std::function<bool(const PaneScreen&)>& shows, std::chrono::milliseconds period) {
  const auto end = std::chrono::steady_clock::now() + period;
  do {
    PaneScreen screen = Tmux().Capture();
    // A capture can come while the program is drawing: a screen that fails
    // counts once a second look finds it alike.
    while (!shows(screen)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      PaneScreen again = Tmux().Capture();
      if (again == screen || std::chrono::steady_clock::now() > end + std::chrono::seconds(10)) return false;
      screen = std::move(again);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return true;
}

}  // namespace marletcal::e2e
