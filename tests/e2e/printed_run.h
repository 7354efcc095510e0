#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pane_screen.h"
#include "printer_capture.h"
#include "program_in_tmux.h"

namespace marletcal::e2e {

// One run of the end-to-end build in tmux at 80 x 25, driven as a person
// types, with its printer capture. The capture is reset before the program
// starts: an empty file, or none at all (a printer that does not respond).
class PrintedRun {
 public:
  enum class PrinterAtStart { Ready, Missing };

  explicit PrintedRun(PrinterAtStart printer = PrinterAtStart::Ready);

  ProgramInTmux& Program() { return *program_; }
  const PrinterCapture& Printer() const { return printer_; }

  // One key by its tmux name ("Up", "Tab", "Enter", "Escape", "M-j").
  void Press(const std::string& key);
  // Text, one character at a time.
  void Type(const std::string& text);

  // Waits until the screen shows what the predicate asks for and the capture
  // holds exactly `printed` bytes; on time-out reports the last screen and
  // capture size as a test failure.
  std::optional<PaneScreen> WaitFor(const std::string& what, const std::function<bool(const PaneScreen&)>& shows,
                                    std::size_t printed,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(30));

 private:
  PrinterCapture printer_;
  std::unique_ptr<ProgramInTmux> program_;
};

// The number of screen cells of a UTF-8 text.
int Cells(std::string_view text);

// The text stands on the row from the column on.
bool ShowsAt(const PaneScreen& screen, int column, int row, std::string_view text);

// The text stands somewhere on the row between the two columns.
bool RowHolds(const PaneScreen& screen, int row, int fromColumn, int toColumn, std::string_view text);

// The four cells of a text box's input row, blanks at the end dropped; the
// box's top-left frame cell is given.
std::string BoxText(const PaneScreen& screen, int boxLeft, int boxTop);

// The whole captured stream against the expected one, with the first
// difference as offset and hex bytes around it.
testing::AssertionResult SameStream(const std::string& captured, const std::string& expected);

}  // namespace marletcal::e2e
