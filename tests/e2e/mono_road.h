#pragma once

#include <functional>
#include <string>

#include "fault_run.h"
#include "pane_screen.h"

namespace marletcal::e2e {

// The monochrome road of the German builds for other destinations: "Marlet
// 180+" and its calibration pattern, the run's first job.
bool ShowsMonoPattern(const PaneScreen& s);
bool ShowsMonoConfirmation(const PaneScreen& s);

// "Marlet 180+", three up from the preselected colour model, then Justieren.
void StartMonoPattern(FaultRun& run);

// A job ends only once its destination has taken every byte (a CUPS job once
// the scheduler reports it completed), a moment after the printer has seen
// them all, and whatever is typed until then is dropped. So the input is given
// again until the screen shows that it was taken.
bool OnceTheJobHasEnded(FaultRun& run, const std::function<void()>& input,
                        const std::function<bool(const PaneScreen&)>& taken);

// The text box of the pattern screen holds the text.
bool PatternBoxShows(const PaneScreen& s, const std::string& text);

// The whole first job: the start command, then the pattern.
const std::string& MonoPattern();

}  // namespace marletcal::e2e
