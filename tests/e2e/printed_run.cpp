/*
 * Drives one program run in tmux and checks its screen together with the bytes its printer capture
 * holds. Keys go out through Press and Type, and WaitFor then holds the test until screen and
 * capture size both match. The free functions are the building blocks for those predicates and,
 * with SameStream, for comparing the whole stream.
 */
#include "printed_run.h"

#include <algorithm>
#include <cstdio>

namespace marletcal::e2e {
namespace {

std::string Hex(const std::string& bytes, std::size_t from, std::size_t to) {
  std::string hex;
  for (std::size_t i = from; i < std::min(to, bytes.size()); ++i) {
    char pair[4];
    // Without the cast a byte from 0x80 up could be sign-extended and print as eight digits, too
    // long for pair.
    std::snprintf(pair, sizeof pair, "%02X ", static_cast<unsigned char>(bytes[i]));
    hex += pair;
  }
  return hex.empty() ? "(nothing)" : hex;
}

}  // namespace

PrintedRun::PrintedRun(PrinterAtStart printer) {
  if (printer == PrinterAtStart::Ready) {
    printer_.CreateEmpty();
  } else {
    printer_.Remove();
  }
  program_ = std::make_unique<ProgramInTmux>("tmux-256color", 80, 25, "C.UTF-8", MARLETCAL_E2E_BINARY);
}

void PrintedRun::Press(const std::string& key) { program_->Tmux().SendKeys({key}); }

void PrintedRun::Type(const std::string& text) {
  for (const char c : text) program_->Tmux().SendText(std::string(1, c));
}

// The size must match exactly, so surplus bytes time out just as missing ones do. A time-out
// records a non-fatal failure and returns an empty optional, which the caller has to test before
// going on.
std::optional<PaneScreen> PrintedRun::WaitFor(const std::string& what,
                                              const std::function<bool(const PaneScreen&)>& shows,
                                              std::size_t printed, std::chrono::milliseconds timeout) {
  // The session's wait takes a screen once a second look finds it drawn.
  std::optional<PaneScreen> screen = program_->Tmux().WaitForScreen(
      [&](const PaneScreen& s) { return printer_.Size() == printed && shows(s); }, timeout);
  if (!screen)
    ADD_FAILURE() << "waited in vain for " << what << ": " << printer_.Size() << " bytes printed, " << printed
                  << " expected; the screen:\n"
                  << Dump(program_->Tmux().Capture());
  return screen;
}

// Counts every byte except UTF-8 continuation bytes: "für" has four bytes but three cells, in step
// with how Parse fills the grid.
int Cells(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

bool ShowsAt(const PaneScreen& screen, int column, int row, std::string_view text) {
  return screen.Text(row, column, Cells(text)) == text;
}

// toColumn is exclusive, and text reaching over either limit is not found.
bool RowHolds(const PaneScreen& screen, int row, int fromColumn, int toColumn, std::string_view text) {
  return screen.Text(row, fromColumn, toColumn - fromColumn).find(text) != std::string::npos;
}

std::string BoxText(const PaneScreen& screen, int boxLeft, int boxTop) {
  // The added ones step inside the frame, past its top row and left column.
  std::string text = screen.Text(boxTop + 1, boxLeft + 1, 4);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

testing::AssertionResult SameStream(const std::string& captured, const std::string& expected) {
  if (captured == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < captured.size() && at < expected.size() && captured[at] == expected[at]) ++at;
  // Shows up to eight bytes before the difference and sixteen from it on: for offset 100, bytes 92
  // to 115. Below 8 the subtraction would wrap round, so the excerpt starts at 0.
  const std::size_t from = at < 8 ? 0 : at - 8;
  return testing::AssertionFailure() << captured.size() << " bytes captured, " << expected.size()
                                     << " expected; first difference at byte " << at << "\n  captured: "
                                     << Hex(captured, from, at + 16) << "\n  expected: "
                                     << Hex(expected, from, at + 16);
}

}  // namespace marletcal::e2e
