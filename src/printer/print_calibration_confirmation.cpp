/*
 * Prints the session's chosen offset as one job, in which the trap comes first because the channel
 * throws on a step without one.
 */
#include "printer/print_calibration_confirmation.h"

#include "printer/job_trap.h"
#include "printer/jobs/pattern_rows.h"
#include "printer/print_job_opening.h"
#include "session/command_set.h"

namespace marletcal {

void PrintCalibrationConfirmation(Session& session, PrinterChannel& channel) {
  JobTrap trap(channel);
  const PrinterCommands& cmd = session.Cmd;
  OpenPrintJob(channel, cmd, RunStart::MayStartHere);
  channel.Send(GraphicsResetSeq(cmd));
  channel.Send(LineSetupSeq(cmd));
  // Sent before the label lines, so the printer has the offset when it prints them.
  channel.SendLine(cmd.BidirectionalCmd + cmd.BidiOffsetPrefix + OffsetBytes(session.CalOffset));
  for (int line = 0; line < ConfirmationLabelLines; ++line) channel.SendLabelLine(session.CalOffset);
  channel.ClosePrinterChannel();
}

}  // namespace marletcal
