/*
 * Runs the common start of a print job in a fixed order: the channel must be open before any bytes
 * go out.
 */
#include "printer/print_job_opening.h"

#include "session/command_set.h"

namespace marletcal {

void OpenPrintJob(PrinterChannel& channel, const PrinterCommands& cmd, RunStart runStart) {
  channel.OpenPrinterChannel();
  if (runStart == RunStart::MayStartHere) channel.FirstJobInit();
  channel.Send(JobSetupSeq(cmd));
  channel.SendTitleLine();
}

}  // namespace marletcal
