// Terminal faults in tmux: the end-to-end build (its printer a capture file)
// made too small and big again in the middle of a dialog and with the combo
// list open, ended by SIGTERM, SIGHUP and SIGINT at every screen and inside
// print jobs, and flooded with random keys on every screen. It survives or
// ends as it should, and gives the terminal back.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fault_run.h"
#include "fault_screens.h"
#include "fifo_printer.h"
#include "printed_run.h"
#include "printer_capture.h"
#include "road_names.h"

namespace marletcal::e2e {
namespace {

// The stream of the colour road up to each of its screens.
const std::string ColourPattern = ColourPatternStream(AlignmentFrame(SessionStartColour));
const std::string ColourConfirmation = ColourConfirmationStream(AlignmentConfirmationFrame(), Value(1));
const std::string Pattern = CalibrationPatternStream(PatternFrame("", "Marlet TINTA", 24));
const std::string Confirmation = CalibrationConfirmationStream(ConfirmationFrame("", "Marlet TINTA", 20), Value(2));

// After the program: the shell's screen is back (when nothing was typed
// into the shell afterwards), the cursor shows, keypad and mouse reporting
// are off, the tty modes (stty -g) are as before the run.
void ExpectTerminalGivenBack(FaultRun& run, bool shellScreenUntouched = true) {
  EXPECT_TRUE(run.Program().TtyModeRestored()) << "stty -g differs after the run";
  const auto modes = [&run] {
    return run.Tmux().Display("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{mouse_standard_flag} "
                              "#{mouse_button_flag} #{mouse_any_flag} #{mouse_sgr_flag}");
  };
  // The stty record is written to a file, the program's last bytes go through
  // the pane: on a busy machine tmux may not have taken them yet.
  Eventually([&modes] { return modes() == "0 1 0 0 0 0 0"; }, 30s);
  EXPECT_EQ(modes(), "0 1 0 0 0 0 0");
  if (!shellScreenUntouched) return;
  const auto screen = run.WaitFor("the shell's screen",
                                  [](const Screen& s) { return s.Text(0).rfind("FINISHED", 0) == 0; }, 30s);
  ASSERT_TRUE(screen);
  for (int row = 1; row < screen->Rows(); ++row) EXPECT_EQ(screen->Text(row), std::string(80, ' ')) << "row " << row;
  EXPECT_EQ(screen->At(0, 0).Foreground, -1);
  EXPECT_EQ(screen->At(0, 0).Background, -1);
}

// ---------------------------------------------------------------------------
// The screens and how to reach them from the start, on the colour model's
// roads. A printing road waits until its job has reached the capture.

enum class Printer { File, Missing, StalledFifo };

struct Road {
  const char* Name;
  Printer Device;
  // Presses the keys and waits for what they lead to; false when the road
  // was not found (a failure has been reported).
  std::function<bool(FaultRun&, const PrinterCapture&)> Reach;
  // Whether the screen stays after a flood of keys still counts as one of
  // the program's.
  bool IsScreen = true;
};

bool Printed(const PrinterCapture& capture, std::size_t bytes) {
  const bool done = Eventually([&] { return capture.Size() == bytes; }, 10s);
  EXPECT_TRUE(done) << capture.Size() << " bytes printed, " << bytes << " expected";
  return done;
}

bool ToNotice(FaultRun& run, const PrinterCapture&) {
  run.Press("Enter");
  return run.WaitFor("the notice", ShowsNotice).has_value();
}

bool ToAlignment(FaultRun& run, const PrinterCapture& capture) {
  if (!ToNotice(run, capture)) return false;
  run.Press("Enter");  // Ja
  return run.WaitFor("the alignment screen", ShowsAlignmentScreen) && Printed(capture, ColourPattern.size());
}

bool ToAlignmentConfirmation(FaultRun& run, const PrinterCapture& capture) {
  if (!ToAlignment(run, capture)) return false;
  run.Type("1");
  run.Press("Enter");
  return run.WaitFor("the alignment confirmation", ShowsAlignmentConfirmation) &&
         Printed(capture, ColourPattern.size() + ColourConfirmation.size());
}

bool ToPattern(FaultRun& run, const PrinterCapture& capture) {
  if (!ToAlignmentConfirmation(run, capture)) return false;
  run.Press("Enter");  // Fortsetzen
  return run.WaitFor("the pattern screen", ShowsPatternScreen) &&
         Printed(capture, ColourPattern.size() + ColourConfirmation.size() + Pattern.size());
}

bool ToConfirmation(FaultRun& run, const PrinterCapture& capture) {
  if (!ToPattern(run, capture)) return false;
  run.Type("2");
  run.Press("Enter");
  return run.WaitFor("the confirmation screen", ShowsConfirmationScreen) &&
         Printed(capture, ColourPattern.size() + ColourConfirmation.size() + Pattern.size() + Confirmation.size());
}

bool ToDirectEntry(FaultRun& run, const PrinterCapture&) {
  run.Press("Tab");
  run.Press("Down");
  run.Press("Enter");
  return run.WaitFor("the direct-entry screen", ShowsDirectEntry).has_value();
}

bool ToAbortWarning(FaultRun& run, const PrinterCapture& capture) {
  if (!ToAlignment(run, capture)) return false;
  run.Press("Escape");  // Abbrechen: frmCalwarnc
  return run.WaitFor("the abort warning", [](const Screen& s) { return ShowsAbortWarning(s) && ShowsAlignmentScreen(s); })
      .has_value();
}

bool ToRangeDialog(FaultRun& run, const PrinterCapture& capture) {
  if (!ToDirectEntry(run, capture)) return false;
  run.Type("x");
  run.Press("Enter");  // refused: frmCalrncnf
  return run.WaitFor("the range dialog", [](const Screen& s) { return ShowsRangeDialog(s) && ShowsDirectEntry(s); })
      .has_value();
}

bool ToNotResponding(FaultRun& run, const PrinterCapture& capture) {
  if (!ToNotice(run, capture)) return false;
  run.Press("M-n");  // Nein: the pattern, with no printer
  return run.WaitFor("the printer dialog", [](const Screen& s) { return ShowsNotResponding(s) && ShowsPatternScreen(s); })
      .has_value();
}

// Inside the first job's settle wait, a little over a second of busy waiting
// right after SessionStartCmd.
bool ToSettleWait(FaultRun& run, const PrinterCapture& capture) {
  if (!ToNotice(run, capture)) return false;
  run.Press("Enter");
  const bool waiting = Eventually([&] { return capture.Size() == SessionStartColour.size(); }, 30s);
  EXPECT_TRUE(waiting) << "the job did not stop after SessionStartCmd";
  return waiting;
}

const std::vector<Road> Roads = {
    {"Introduction", Printer::File, [](FaultRun&, const PrinterCapture&) { return true; }},
    {"DirectEntry", Printer::File, ToDirectEntry},
    {"AlignmentPattern", Printer::File, ToAlignment},
    {"AlignmentConfirmation", Printer::File, ToAlignmentConfirmation},
    {"CalibrationPattern", Printer::File, ToPattern},
    {"CalibrationConfirmation", Printer::File, ToConfirmation},
    {"NoticeDialog", Printer::File, ToNotice},
    {"AbortWarning", Printer::File, ToAbortWarning},
    {"RangeDialog", Printer::File, ToRangeDialog},
    {"NotRespondingDialog", Printer::Missing, ToNotResponding},
    {"SettleWaitOfAJob", Printer::File, ToSettleWait, false},
};

// A run with its printer as the road needs it; the capture is removed
// afterwards.
struct RoadRun {
  explicit RoadRun(const Road& road) {
    if (road.Device == Printer::Missing) {
      Capture.Remove();
    } else {
      Capture.CreateEmpty();
    }
    Run = std::make_unique<FaultRun>();
  }
  ~RoadRun() {
    Run.reset();
    Capture.Remove();
  }
  PrinterCapture Capture;
  std::unique_ptr<FaultRun> Run;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.Name; }
std::string RoadName(const testing::TestParamInfo<Road>& info) { return info.param.Name; }

// ---------------------------------------------------------------------------
// Signals

class TerminalFaultSignal : public testing::TestWithParam<Road> {};

TEST_P(TerminalFaultSignal, EndsTheProgramWithTheTerminalGivenBackAndNothingMorePrinted) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(testing::Message() << "signal " << signal);
    RoadRun road(GetParam());
    FaultRun& run = *road.Run;
    ASSERT_TRUE(run.Program().WaitForIntroduction());
    ASSERT_TRUE(GetParam().Reach(run, road.Capture));
    const std::size_t printed = road.Capture.Size();
    ASSERT_EQ(kill(run.Program().Pid(), signal), 0);
    const auto status = run.Program().WaitForEnd();
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_EQ(*status, 128 + signal);
    EXPECT_EQ(run.Program().Errors(), "");
    EXPECT_EQ(road.Capture.Size(), printed) << "printed after the signal";
    ExpectTerminalGivenBack(run);
  }
}

INSTANTIATE_TEST_SUITE_P(AtEveryScreen, TerminalFaultSignal, testing::ValuesIn(Roads), RoadName);

// A job blocked on a printer that takes nothing (before its time-out): the
// signal still ends the program at once.
TEST(TerminalFaultSignalInAJob, BlockedOnThePrinter) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(testing::Message() << "signal " << signal);
    FifoPrinter printer(MARLETCAL_PRINTER_CAPTURE);
    printer.Arrive();
    FaultRun run;
    ASSERT_TRUE(run.Program().WaitForIntroduction());
    printer.StallAfter(SessionStartColour.size() + 100);
    run.Press("Enter");
    ASSERT_TRUE(run.WaitFor("the notice", ShowsNotice));
    run.Press("Enter");
    ASSERT_TRUE(printer.WaitUntilStalled(5s));
    ASSERT_EQ(kill(run.Program().Pid(), signal), 0);
    const auto status = run.Program().WaitForEnd(1s);
    ASSERT_TRUE(status) << "the program did not end within a second";
    EXPECT_EQ(*status, 128 + signal);
    EXPECT_FALSE(ShowsNotResponding(run.Tmux().Capture()));
    ExpectTerminalGivenBack(run);
    printer.Resume();
    EXPECT_TRUE(SameStream(printer.Received(), ColourPattern.substr(0, SessionStartColour.size() + 100)));
  }
}

// ---------------------------------------------------------------------------
// Resizes

// Smaller than 80 x 25 in one or both directions, down to a single cell.
const std::vector<std::pair<int, int>> SmallSizes = {{60, 20}, {79, 25}, {80, 24}, {1, 1}, {20, 5}};

// Makes the terminal too small in every way (a key typed each time is
// swallowed), then 80 x 25 again: the screen comes back as it was.
void ShrinkAndRestore(FaultRun& run, const Screen& before) {
  for (const auto& [columns, rows] : SmallSizes) {
    run.Tmux().Resize(columns, rows);
    if (columns >= 20) {
      EXPECT_TRUE(run.WaitFor("the too-small notice at " + std::to_string(columns) + " x " + std::to_string(rows),
                              ShowsTooSmall, 3s));
    }
    run.Press("Enter");
  }
  run.Tmux().Resize(80, 25);
  const auto after = run.WaitFor("the screen back at 80 x 25", [&](const Screen& s) { return s == before; }, 30s);
  EXPECT_TRUE(after) << "the screen before:\n" << Dump(before);
}

TEST(TerminalFaultResize, InTheMiddleOfADialog) {
  PrinterCapture capture;
  capture.CreateEmpty();
  FaultRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  ASSERT_TRUE(ToAbortWarning(run, capture));
  const Screen before = run.Tmux().Capture();
  ShrinkAndRestore(run, before);

  run.Press("Enter");  // Nein: back to the alignment screen, nothing printed again
  ASSERT_TRUE(run.WaitFor("the alignment screen without the warning",
                          [](const Screen& s) { return !ShowsAbortWarning(s) && ShowsAlignmentScreen(s); }));
  run.Type("5");
  EXPECT_TRUE(run.WaitFor("the typed value in the box",
                          [](const Screen& s) { return BoxText(s, CalcolorBox.Left, CalcolorBox.Top) == "5"; }));
  EXPECT_TRUE(SameStream(capture.Read(), ColourPattern));
  run.Press("Escape");
  ASSERT_TRUE(run.WaitFor("the abort warning", ShowsAbortWarning));
  run.Press("M-j");  // Ja: the session end
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_TRUE(SameStream(capture.Read(), ColourPattern + test::SessionEndColour));
  ExpectTerminalGivenBack(run);
  capture.Remove();
}

// The list of cboModel opened (F4): it is still open afterwards, and Up with
// Enter chooses the entry above the colour model.
TEST(TerminalFaultResize, WithTheComboListOpen) {
  PrinterCapture capture;
  capture.CreateEmpty();
  FaultRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  run.Press("F4");
  const auto open = run.WaitFor("the opened model list", [](const Screen& s) {
    return ShowsAt(s, 11, 8, "Marlet 120") && ShowsAt(s, 11, 13, "Marlet TINTA");
  });
  ASSERT_TRUE(open);
  ShrinkAndRestore(run, *open);

  run.Press("Up");
  run.Press("Enter");
  const auto chosen = run.WaitFor("the list closed on Marlet 2200 /Breit", [](const Screen& s) {
    return ShowsAt(s, 11, 7, "Marlet 2200 /Breit") && !ShowsAt(s, 11, 8, "Marlet 120");
  });
  EXPECT_TRUE(chosen);
  run.Press("Escape");  // Beenden: nothing was printed
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_EQ(capture.Size(), 0u);
  ExpectTerminalGivenBack(run);
  capture.Remove();
}

// The modal printer dialog, inside a job: after the resizes the printer
// appears, and OK prints the whole pattern.
TEST(TerminalFaultResize, InTheModalPrinterDialog) {
  PrinterCapture capture;
  capture.Remove();
  FaultRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  ASSERT_TRUE(ToNotResponding(run, capture));
  const Screen before = run.Tmux().Capture();
  ShrinkAndRestore(run, before);
  EXPECT_FALSE(capture.Exists());

  capture.CreateEmpty();
  run.Press("Enter");  // OK
  const std::string pattern = CalibrationPatternStream(PatternFrame(SessionStartColour, "Marlet TINTA", 24));
  ASSERT_TRUE(run.WaitFor("the pattern screen", [](const Screen& s) { return !ShowsAnyDialog(s) && ShowsPatternScreen(s); }));
  EXPECT_TRUE(Eventually([&] { return capture.Size() >= pattern.size(); }, 30s));
  EXPECT_TRUE(SameStream(capture.Read(), pattern));
  kill(run.Program().Pid(), SIGTERM);
  EXPECT_EQ(run.Program().WaitForEnd(), 128 + SIGTERM);
  capture.Remove();
}

// ---------------------------------------------------------------------------
// Input floods

// Keys as tmux names them that press no button on any screen: moving the
// focus, the option group and the combo list, editing the text boxes, digits
// and signs (no caption has one as its access key), Ctrl+Z (suspending is
// off). Without Enter, Esc, Space, letters and Alt, the flood stays on its
// screen.
std::vector<std::string> StayingKeys() {
  std::vector<std::string> keys = {"Tab", "BTab", "Up",  "Down",  "Left",   "Right", "Home",
                                   "End", "BSpace", "DC", "F4", "M-Up", "M-Down", "C-z"};
  for (const char c : std::string("0123456789-.,+")) keys.emplace_back(1, c);
  return keys;
}

// All those and the keys that press buttons: Enter, Esc, Space, letters with
// and without Alt. No Ctrl+C or Ctrl+\, which are signals, tested above.
std::vector<std::string> WanderingKeys() {
  std::vector<std::string> keys = StayingKeys();
  keys.insert(keys.end(), {"Enter", "Escape", "Space"});
  for (char c = 'a'; c <= 'z'; ++c) {
    keys.emplace_back(1, c);
    keys.push_back(std::string("M-") + c);
  }
  return keys;
}

constexpr int FloodSize = 3000;
constexpr int KeysPerSend = 150;

// utime + stime in clock ticks and the state letter of a process; none once
// it is gone.
struct ProcessTicks {
  long Ticks = 0;
  char State = '?';
};
std::optional<ProcessTicks> Ticks(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  if (!file) return std::nullopt;
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 2));
  ProcessTicks ticks;
  std::string field;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 3) ticks.State = field[0];
    if (i == 14 || i == 15) ticks.Ticks += std::stol(field);
  }
  return ticks;
}

// The program has ended, or waits for input again: asleep, using no CPU for
// half a second.
bool SettlesWithin(FaultRun& run, int pid, std::chrono::milliseconds timeout) {
  return Eventually(
      [&] {
        if (run.Program().WaitForEnd(0ms)) return true;
        const auto first = Ticks(pid);
        std::this_thread::sleep_for(500ms);
        const auto second = Ticks(pid);
        return first && second && second->State == 'S' && second->Ticks == first->Ticks;
      },
      timeout);
}

bool ShowsOneOfTheScreens(const Screen& s) {
  return ShowsIntroduction(s) || ShowsDirectEntry(s) || ShowsPatternScreen(s) || ShowsConfirmationScreen(s) ||
         ShowsAlignmentScreen(s) || ShowsAlignmentConfirmation(s) || (ShowsDesktopAt00(s) && ShowsAnyDialog(s));
}

// Sends the keys in random order, a batch at a time, until the program ends
// or FloodSize keys are sent; then waits until it has ended or waits for
// input again. Returns the number of keys sent.
int Flood(FaultRun& run, const std::vector<std::string>& keys, const std::string& seedName) {
  const auto seed = static_cast<unsigned>(std::hash<std::string>{}(seedName));
  testing::Test::RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
  const int pid = run.Program().Pid();
  const auto started = std::chrono::steady_clock::now();
  int sent = 0;
  while (sent < FloodSize && !run.Program().WaitForEnd(0ms)) {
    std::vector<std::string> batch;
    for (int i = 0; i < KeysPerSend; ++i) batch.push_back(keys[pick(random)]);
    run.Tmux().SendKeys(batch);
    sent += KeysPerSend;
  }
  EXPECT_TRUE(SettlesWithin(run, pid, 20s)) << "still busy 20 s after the flood";
  const auto took = std::chrono::steady_clock::now() - started;
  testing::Test::RecordProperty("keys_sent", sent);
  testing::Test::RecordProperty(
      "ms", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  return sent;
}

class TerminalFaultFlood : public testing::TestWithParam<Road> {};

// The screen is still there, nothing was printed again, and the program
// ends on SIGTERM with the terminal given back.
TEST_P(TerminalFaultFlood, OfKeysThatPressNoButtonKeepsTheScreen) {
  RoadRun road(GetParam());
  FaultRun& run = *road.Run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  ASSERT_TRUE(GetParam().Reach(run, road.Capture));
  const Screen before = run.Tmux().Capture();
  const std::size_t printed = road.Capture.Size();

  const int sent = Flood(run, StayingKeys(), std::string("staying ") + GetParam().Name);
  ASSERT_FALSE(run.Program().WaitForEnd(0ms)) << "ended after " << sent << " keys";
  EXPECT_EQ(sent, FloodSize);
  const Screen after = run.Tmux().Capture();
  // The screen's title row and, for a dialog, its caption row are unchanged.
  EXPECT_EQ(after.Text(0), before.Text(0)) << Dump(after);
  for (int row = 4; row <= 6; ++row) EXPECT_EQ(after.Text(row, 14, 47), before.Text(row, 14, 47)) << Dump(after);
  EXPECT_EQ(road.Capture.Size(), printed) << "printed again";

  ASSERT_EQ(kill(run.Program().Pid(), SIGTERM), 0);
  EXPECT_EQ(run.Program().WaitForEnd(), 128 + SIGTERM);
  ExpectTerminalGivenBack(run);
}

// Any key: the program either still shows one of its screens, or has ended
// by one of its own ways out, with status 0.
TEST_P(TerminalFaultFlood, OfAnyKeysLeavesTheProgramRunningOrEndedCleanly) {
  RoadRun road(GetParam());
  FaultRun& run = *road.Run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  ASSERT_TRUE(GetParam().Reach(run, road.Capture));

  const int sent = Flood(run, WanderingKeys(), std::string("wandering ") + GetParam().Name);
  if (const auto status = run.Program().WaitForEnd(0ms)) {
    // Exit, Ende, Ja or an end at once.
    RecordProperty("outcome", "ended with " + std::to_string(*status));
    EXPECT_EQ(*status, 0) << "after " << sent << " keys";
    // Nothing but the printer's causes, where the road had the printer fail.
    const std::string told = run.Program().Errors();
    const std::string cause = "marletcal: " + std::string(MARLETCAL_PRINTER_CAPTURE) + ": ";
    for (std::size_t line = 0; line < told.size();) {
      EXPECT_EQ(told.compare(line, cause.size(), cause), 0) << told;
      const std::size_t end = told.find('\n', line);
      if (end == std::string::npos) break;
      line = end + 1;
    }
    ExpectTerminalGivenBack(run, false);  // the rest of the flood went to the shell
    return;
  }
  const Screen screen = run.Tmux().Capture();
  RecordProperty("outcome", "running: " + screen.Text(0));
  EXPECT_TRUE(ShowsOneOfTheScreens(screen)) << Dump(screen);
  ASSERT_EQ(kill(run.Program().Pid(), SIGTERM), 0);
  EXPECT_EQ(run.Program().WaitForEnd(), 128 + SIGTERM);
  ExpectTerminalGivenBack(run);
}

std::vector<Road> FloodRoads() {
  std::vector<Road> roads;
  for (const Road& road : Roads)
    if (road.IsScreen) roads.push_back(road);
  return roads;
}

INSTANTIATE_TEST_SUITE_P(OnEveryScreen, TerminalFaultFlood, testing::ValuesIn(FloodRoads()), RoadName);

}  // namespace
}  // namespace marletcal::e2e
