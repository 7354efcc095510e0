#include "printer/print_colour_pattern.h"

#include "printer/job_trap.h"
#include "session/command_set.h"

namespace marletcal {
void PrintColourPattern(Session& session, PrinterChannel& channel) {
  if (!session.ColourPatternPending) return;
  JobTrap trap(channel);
  session.ColourPatternPending = false;
  channel.OpenPrinterChannel();
  channel.FirstJobInit();
  const PrinterCommands& cmd = session.Cmd;
  channel.Send(JobSetupSeq(cmd));
  channel.SendTitleLine();
  channel.Send(GraphicsResetSeq(cmd));
  for (int row = 8; row >= -8; --row) {
    session.RowOffset = static_cast<std::int16_t>(row);
    channel.Send(LineSetupSeq(cmd));
    channel.Send(cmd.UnidirectionalCmd + cmd.ColourOffsetPrefix + OffsetBytes(session.RowOffset));
    channel.Send(PrintColourCmd(cmd, BlackInk) + cmd.UnidirectionalCmd);
    channel.SendLabelLine(session.RowOffset);
    channel.Send(PrintColourCmd(cmd, MagentaInk) + cmd.UnidirectionalCmd);
    channel.SendLabelLine(session.RowOffset);
    channel.Send(RowAdvanceCmd(cmd));
    channel.Send(GraphicsResetSeq(cmd));
  }
  channel.ClosePrinterChannel();
}

}  // namespace marletcal
