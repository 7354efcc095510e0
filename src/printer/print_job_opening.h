#pragma once

#include "printer/printer_channel.h"
#include "session/printer_commands.h"

namespace marletcal {

// Whether a job may be the first of the run, and so sends the run's
// initialisation and start command when they have not gone out yet.
enum class RunStart { MayStartHere, StartedBefore };

// What every print job does first, inside its armed JobTrap: opens the
// channel, the run's initialisation where it may start here, the job setup
// and the title line.
void OpenPrintJob(PrinterChannel& channel, const PrinterCommands& cmd, RunStart runStart);

}  // namespace marletcal
