#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "support/temp_folder.h"
#include "tmux_session.h"

namespace marletcal::e2e {

// The real program started from a shell in a tmux pane. The shell notes the
// tty settings before and after the run, the program's pid, exit status and
// standard error, then prints FINISHED and stays, so that the pane can be
// read after the program has ended.
class ProgramInTmux {
 public:
  ProgramInTmux(const std::string& terminalType, int columns, int rows, const std::string& locale = "C.UTF-8",
                const std::string& binary = MARLETCAL_BINARY);
  ~ProgramInTmux();

  TmuxSession& Tmux() { return *tmux_; }
  // Waits until the introduction screen stands at the given offset.
  std::optional<PaneScreen> WaitForIntroduction(int left = 0, int top = 0,
                                                std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // The exit status once the program has ended, or none within the timeout.
  std::optional<int> WaitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
  int Pid() const;
  // The bytes the program has read so far (from its terminal, as it reads
  // nothing else while it waits for keys): a key that changes nothing on
  // the screen is seen taken by this count.
  long BytesRead() const;
  std::string Errors() const;  // what the program wrote to standard error
  // Whether the tty settings after the run equal those before it.
  bool TtyModeRestored() const;

 private:
  std::string ReadFile(const std::string& name) const;
  test::TempFolder dir_{"marletcal-e2e"};
  std::unique_ptr<TmuxSession> tmux_;
};

}  // namespace marletcal::e2e
