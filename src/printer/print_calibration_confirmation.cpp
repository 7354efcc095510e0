#include "printer/print_calibration_confirmation.h"

#include "printer/job_trap.h"
#include "session/command_set.h"

namespace marletcal {

void PrintCalibrationConfirmation(Session& session, PrinterChannel& channel) {
  JobTrap trap(channel);
  channel.OpenPrinterChannel();
  channel.FirstJobInit();
  const PrinterCommands& cmd = session.Cmd;
  channel.Send(JobSetupSeq(cmd));
  channel.SendTitleLine();
  channel.Send(GraphicsResetSeq(cmd));
  channel.Send(LineSetupSeq(cmd));
  channel.SendLine(cmd.BidirectionalCmd + cmd.BidiOffsetPrefix + OffsetBytes(session.CalOffset));
  for (int line = 0; line < 8; ++line) channel.SendLabelLine(session.CalOffset);
  channel.ClosePrinterChannel();
}

}  // namespace marletcal
