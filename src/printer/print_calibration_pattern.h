#pragma once

#include "printer/printer_channel.h"
#include "session/session.h"

namespace marletcal {

// The 21-row bidirectional pattern, one row for each even offset from 20 down
// to -20. Runs when frmCalprint's txtOffset gets the focus; prints only while
// CalPatternPending is set, and clears it before the printer is opened.
void PrintCalibrationPattern(Session& session, PrinterChannel& channel);

}  // namespace marletcal
