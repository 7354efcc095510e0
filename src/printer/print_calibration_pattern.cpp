/*
 * Prints two equal label lines under each offset's own commands, and does nothing unless the
 * session has the pattern pending.
 */
#include "printer/print_calibration_pattern.h"

#include "printer/job_trap.h"
#include "printer/jobs/pattern_rows.h"
#include "printer/print_job_opening.h"
#include "session/command_set.h"

namespace marletcal {

void PrintCalibrationPattern(Session& session, PrinterChannel& channel) {
  // Tested before the trap is armed, so a call with nothing pending reaches neither prompt nor
  // printer.
  if (!session.CalPatternPending) return;
  JobTrap trap(channel);
  session.CalPatternPending = false;
  const PrinterCommands& cmd = session.Cmd;
  OpenPrintJob(channel, cmd, RunStart::MayStartHere);
  // (-20 - 20) / -2 + 1 gives 21 rows: row 0 is 20 and row 20 is -20, which RowOffset keeps
  // afterwards.
  for (std::size_t row = 0; row < CalibrationPatternRows.Count(); ++row) {
    session.RowOffset = static_cast<std::int16_t>(CalibrationPatternRows.ValueAt(row));
    // BidirectionalCmd twice in a row: the end of one step and the start of the next.
    channel.Send(LineSetupSeq(cmd) + cmd.BidirectionalCmd);
    channel.Send(cmd.BidirectionalCmd + cmd.BidiOffsetPrefix + OffsetBytes(session.RowOffset));
    channel.SendLabelLine(session.RowOffset);
    channel.SendLabelLine(session.RowOffset);
    channel.Send(RowAdvanceCmd(cmd));
    channel.Send(GraphicsResetSeq(cmd));
  }
  channel.ClosePrinterChannel();
}

}  // namespace marletcal
