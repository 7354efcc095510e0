#pragma once

#include "printer/printer_channel.h"
#include "session/session.h"

namespace marletcal {

// The colour model's 17-row black/colour alignment pattern, one row for each
// offset from 8 down to -8, each row's label once in black and once in
// magenta. Runs when frmCalcolor's txtOffset gets the focus; prints only while
// ColourPatternPending is set, and clears it before the printer is opened.
void PrintColourPattern(Session& session, PrinterChannel& channel);

}  // namespace marletcal
