#pragma once

#include "printer/printer_channel.h"
#include "session/session.h"

namespace marletcal {

// The confirmation print of the chosen ColourOffset: the offset sent once,
// then four pairs of label lines, black and magenta. Prints at every load of
// frmCalclrcf. It has no first-job initialisation: that screen is reached only
// after the alignment pattern, so the run's start command has gone out.
// The caller (frmCalclrcf's Load handler) paints the screen's texts first:
// that leaves the print title in PrintTitle, which this job prints.
void PrintColourConfirmation(Session& session, PrinterChannel& channel);

}  // namespace marletcal
