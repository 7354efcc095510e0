/*
 * Drives the monochrome road through tmux and builds the streams a printer should have received
 * from it. StartMonoPattern has to come first, since the later steps look for the pattern screen
 * and its text box. The end of a print job is inferred rather than observed: keys are typed into
 * that box until a capture shows they were taken.
 */
#include "destination_road.h"

#include <gtest/gtest.h>

#include <thread>

#include "fault_screens.h"
#include "flow/german_jobs.h"
#include "printed_run.h"

namespace marletcal::e2e {

bool ShowsMonoPattern(const PaneScreen& s) {
  return ShowsAt(s, 5, 0, "Muster der Justierung im bidirektionalen Druck drucken - Marlet 180+");
}
bool ShowsMonoConfirmation(const PaneScreen& s) {
  return ShowsAt(s, 6, 0, "Bestätigung der Justierung im bidirektionalen Druck - Marlet 180+");
}

void StartMonoPattern(FaultRun& run) {
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  for (const char* model : {"Marlet 2200 /Breit", "Marlet 2200", "Marlet 180+"}) {
    run.Press("Up");
    // Each Up is followed by a wait, and Enter goes out only once "Marlet 180+" is shown; sent
    // sooner, it could start the road of another model.
    ASSERT_TRUE(run.WaitFor(model, [&](const PaneScreen& s) { return s.Text(7, 11, 22).starts_with(model); }));
  }
  run.Press("Enter");
}

void StartMonoPatternUntilTheDialog(FaultRun& run) {
  StartMonoPattern(run);
  ASSERT_TRUE(run.WaitFor("the dialog over the pattern screen", NotRespondingOver(ShowsMonoPattern)));
}

void FinishMonoRoadWithMinus3(FaultRun& run) {
  ASSERT_TRUE(MinusTypedOnceTheJobHasEnded(run)) << Dump(run.Tmux().Capture());
  // The "-" that ended the wait above is still in the box, so the digit alone completes "-3".
  run.Type("3");
  ASSERT_TRUE(run.WaitFor("-3 in the text box", [](const PaneScreen& s) { return PatternBoxShows(s, "-3"); }));
  run.Press("Enter");  // Fortsetzen: the confirmation
  ASSERT_TRUE(run.WaitFor("the confirmation screen", Without(ShowsMonoConfirmation)));
  run.Press("Enter");  // Ende
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_EQ(run.Program().Errors(), "");
}

std::string MonoConfirmationMinus3() {
  return test::CalibrationConfirmationStream(test::ConfirmationFrame("", "Marlet 180+", 20), test::Value(-3));
}

const std::string& MonoPattern() {
  // Built on the first call and kept until the process ends, so the returned reference stays valid
  // for callers.
  static const std::string s =
      test::CalibrationPatternStream(test::PatternFrame(test::SessionStartMono, "Marlet 180+", 24));
  return s;
}

bool PatternBoxShows(const PaneScreen& s, const std::string& text) { return BoxText(s, 36, 18) == text; }

// Cuts by length alone, which holds only while the pattern's stream begins with the start command:
// with a start of 10 bytes, the rest begins at offset 10.
std::string MonoPatternRest() { return MonoPattern().substr(test::SessionStartMono.size()); }

bool OnceTheJobHasEnded(FaultRun& run, const std::function<void()>& input,
                        const std::function<bool(const PaneScreen&)>& taken) {
  // Each attempt gives the input once and then looks for up to a second, so 60 attempts take about
  // a minute. The input may run many times and must bear repetition.
  for (int attempt = 0; attempt < 60; ++attempt) {
    input();
    if (Eventually([&] { return taken(run.Tmux().Capture()); }, std::chrono::seconds(1))) return true;
  }
  return false;
}

bool MinusTypedOnceTheJobHasEnded(FaultRun& run) {
  // Every key before the job's end is dropped, every one after it taken in
  // order, however late it is drawn: each "-" after the first goes with a
  // Backspace before it, so that the box holds one "-" wherever the taken
  // keys begin.
  bool first = true;
  return OnceTheJobHasEnded(
      run,
      [&] {
        if (!first) run.Press("BSpace");
        run.Type("-");
        // Captured by reference, so the flag outlasts this call and only the first attempt omits
        // the Backspace.
        first = false;
      },
      [](const PaneScreen& s) { return PatternBoxShows(s, "-"); });
}

bool WaitForTheJobToEnd(FaultRun& run, std::chrono::milliseconds timeout, bool& dialogSeen) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  // The clock's epoch stands for "nothing typed yet": it makes the first "-" due at once and keeps
  // a Backspace from preceding it.
  auto typed = std::chrono::steady_clock::time_point();
  while (std::chrono::steady_clock::now() < end) {
    const PaneScreen screen = run.Tmux().Capture();
    if (PatternBoxShows(screen, "-")) return true;
    // The dialog waits for the user: the job goes no further until then.
    dialogSeen = dialogSeen || ShowsNotResponding(screen);
    // The flag is only ever set here, not cleared, so callers pass in false; a flag left true from
    // an earlier wait would end this one at its first look.
    if (dialogSeen) return false;
    if (std::chrono::steady_clock::now() - typed >= std::chrono::seconds(1)) {
      // As in MinusTypedOnceTheJobHasEnded: one "-" however late it is drawn.
      if (typed != std::chrono::steady_clock::time_point()) run.Press("BSpace");
      run.Type("-");
      typed = std::chrono::steady_clock::now();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string JobSizes(const std::vector<std::string>& jobs) {
  std::string sizes;
  // The separator precedes every size but the first: sizes 3 and 7 give "3", then "3 + 7".
  for (const std::string& job : jobs) sizes += (sizes.empty() ? "" : " + ") + std::to_string(job.size());
  return sizes.empty() ? "nothing" : sizes;
}

CupsPrinter::CupsPrinter(const std::string& deviceUri) {
  // Members are constructed before this body runs, so the listener can already be asked for its
  // port.
  scheduler.AddRawQueue(MARLETCAL_E2E_CUPS_QUEUE,
                        deviceUri.empty() ? "socket://127.0.0.1:" + std::to_string(printer.Port()) : deviceUri);
}

}  // namespace marletcal::e2e
