#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "fault_run.h"
#include "pane_screen.h"
#include "printer/cups_scheduler.h"
#include "support/socket_listener.h"

namespace marletcal::e2e {

// The monochrome road of the builds for the other destinations: "Marlet
// 180+", its pattern and confirmation screens, and the pattern's stream.
bool ShowsMonoPattern(const PaneScreen& s);
bool ShowsMonoConfirmation(const PaneScreen& s);
// "Marlet 180+", three up from the preselected colour model, then Justieren:
// the calibration pattern, the run's first job.
void StartMonoPattern(FaultRun& run);
// StartMonoPattern, then the dialog over the pattern screen.
void StartMonoPatternUntilTheDialog(FaultRun& run);
// Once the pattern has printed: -3, Fortsetzen (the confirmation), Ende; the
// program ended with nothing on standard error.
void FinishMonoRoadWithMinus3(FaultRun& run);
std::string MonoConfirmationMinus3();
const std::string& MonoPattern();
// The text box of the pattern screen holds the text.
bool PatternBoxShows(const PaneScreen& s, const std::string& text);
// The pattern's stream after the start command: its second job on a spooling
// destination.
std::string MonoPatternRest();

// A job ends only once its destination has taken every byte (a CUPS job once
// the scheduler reports it completed), a moment after the printer has seen
// them all, and whatever is typed until then is dropped. So the input is given
// again until the screen shows that it was taken.
bool OnceTheJobHasEnded(FaultRun& run, const std::function<void()>& input,
                        const std::function<bool(const PaneScreen&)>& taken);
// The pattern's text box given one "-" once the job has ended, however late
// the keys taken are drawn.
bool MinusTypedOnceTheJobHasEnded(FaultRun& run);

// Waits until the pattern's job has ended (the text box takes a typed "-",
// given again each second); false when the time ran out or the dialog came,
// which dialogSeen then tells.
bool WaitForTheJobToEnd(FaultRun& run, std::chrono::milliseconds timeout, bool& dialogSeen);

// The sizes of what the printer received, job by job ("10 + 4539"), for the
// test's record.
std::string JobSizes(const std::vector<std::string>& jobs);

// The scheduler of the test, found by the program through CUPS_SERVER, with
// the end-to-end build's queue on a listener, and no CUPS setting of the
// machine or its user in the way.
struct CupsPrinter {
  // The queue's device: the listener's address unless another is given.
  explicit CupsPrinter(const std::string& deviceUri = "");
  test::CupsScheduler scheduler;
  test::SocketListener printer;
  test::CupsClientEnvironment environment{scheduler};
};

}  // namespace marletcal::e2e
