#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pane_screen.h"

namespace marletcal::e2e {

// A detached tmux server of its own (own socket, no configuration) with one
// pane of a fixed size running a shell script. The server is killed when the
// session ends, whatever the test did.
class TmuxSession {
 public:
  TmuxSession(const std::string& script, int columns, int rows);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  PaneScreen Capture() const;
  // A tmux format for the pane, such as "#{alternate_on}".
  std::string Display(const std::string& format) const;
  // Keys by tmux name ("Escape", "C-c") or, with hex, raw bytes.
  void SendKeys(const std::vector<std::string>& keys) const;
  void SendBytes(const std::vector<unsigned char>& bytes) const;
  // Text as typed, each character taken literally ("-3" is not a flag).
  void SendText(const std::string& text) const;
  void Resize(int columns, int rows);

  // Captures until the predicate holds or the timeout passes.
  std::optional<PaneScreen> WaitForScreen(const std::function<bool(const PaneScreen&)>& done,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

 private:
  std::string Tmux(std::vector<std::string> arguments) const;
  std::string socket_;
  int columns_;
  int rows_;
};

}  // namespace marletcal::e2e
