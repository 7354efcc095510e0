/*
 * Takes a run from the introduction screen to the calibration pattern of "Marlet 180+" and
 * recognises the screens on that road. StartMonoPattern only presses the keys, so the caller waits
 * for ShowsMonoPattern afterwards.
 */
#include "mono_road.h"

#include <gtest/gtest.h>

#include <chrono>

#include "flow/german_jobs.h"
#include "printed_run.h"

namespace marletcal::e2e {

using namespace std::chrono_literals;

bool ShowsMonoPattern(const PaneScreen& s) {
  return ShowsAt(s, 5, 0, "Muster der Justierung im bidirektionalen Druck drucken - Marlet 180+");
}
bool ShowsMonoConfirmation(const PaneScreen& s) {
  return ShowsAt(s, 6, 0, "Bestätigung der Justierung im bidirektionalen Druck - Marlet 180+");
}

// A failed ASSERT_TRUE leaves only this function, and the calling test carries on.
void StartMonoPattern(FaultRun& run) {
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  for (const char* model : {"Marlet 2200 /Breit", "Marlet 2200", "Marlet 180+"}) {
    run.Press("Up");
    ASSERT_TRUE(run.WaitFor(model, [&](const PaneScreen& s) { return s.Text(7, 11, 22).starts_with(model); }));
  }
  run.Press("Enter");
}

// The input may be given up to 20 times, each followed by up to a second of watching, so repeating
// it must do no harm. Giving up returns false without recording a failure.
bool OnceTheJobHasEnded(FaultRun& run, const std::function<void()>& input,
                        const std::function<bool(const PaneScreen&)>& taken) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    input();
    if (Eventually([&] { return taken(run.Tmux().Capture()); }, 1s)) return true;
  }
  return false;
}

bool PatternBoxShows(const PaneScreen& s, const std::string& text) { return BoxText(s, 36, 18) == text; }

const std::string& MonoPattern() {
  static const std::string s =
      test::CalibrationPatternStream(test::PatternFrame(test::SessionStartMono, "Marlet 180+", 24));
  return s;
}

}  // namespace marletcal::e2e
