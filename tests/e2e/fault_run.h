#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pane_screen.h"
#include "program_in_tmux.h"
#include "support/eventually.h"
#include "support/temp_folder.h"

namespace marletcal::e2e {

// One run of the end-to-end build in tmux at 80 x 25 for the fault tests:
// the printer is whatever the test puts at the capture path, and the program
// may run as the unprivileged user nobody (for whom file modes count).
class FaultRun {
 public:
  enum class User { Root, Nobody };

  // The binary: the end-to-end build whose printer is the capture path, or
  // one of the builds for another destination; the locale of its run.
  explicit FaultRun(User user = User::Root, std::string binary = MARLETCAL_E2E_BINARY,
                    const std::string& locale = "C.UTF-8");
  ~FaultRun();
  FaultRun(const FaultRun&) = delete;
  FaultRun& operator=(const FaultRun&) = delete;

  // Whether nobody can be switched to and can start the program; the reason
  // when not.
  static std::optional<std::string> WhyNobodyCannotRun();

  ProgramInTmux& Program() { return *program_; }
  TmuxSession& Tmux() { return program_->Tmux(); }

  // One key by its tmux name ("Enter", "M-e"); text one character at a time.
  void Press(const std::string& key);
  void Type(const std::string& text);

  // Waits until the screen shows what the predicate asks for; on time-out
  // reports the last screen as a test failure.
  std::optional<PaneScreen> WaitFor(const std::string& what, const std::function<bool(const PaneScreen&)>& shows,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Whether the predicate holds on every screen for the whole period (a
  // capture of one the program is still drawing does not count).
  bool HoldsFor(const std::function<bool(const PaneScreen&)>& shows, std::chrono::milliseconds period);

 private:
  std::optional<test::TempFolder> wrapperDir_;
  std::unique_ptr<ProgramInTmux> program_;
};

using test::Eventually;

}  // namespace marletcal::e2e
