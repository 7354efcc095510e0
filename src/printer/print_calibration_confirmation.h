#pragma once

#include "printer/printer_channel.h"
#include "session/session.h"

namespace marletcal {

// The confirmation print of the chosen CalOffset: the offset sent once, then
// eight label lines. Prints at every load of frmCalconf, and may be the first
// job of a run (reached through the direct entry screen).
// The caller (frmCalconf's Load handler) paints the screen's texts first: that
// leaves the print title in PrintTitle, which this job prints.
void PrintCalibrationConfirmation(Session& session, PrinterChannel& channel);

}  // namespace marletcal
