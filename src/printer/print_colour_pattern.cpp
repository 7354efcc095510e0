/*
 * Prints a row for each colour offset, setting the offset anew in each row and labelling it in
 * both inks.
 */
#include "printer/print_colour_pattern.h"

#include "printer/job_trap.h"
#include "printer/jobs/pattern_rows.h"
#include "printer/print_job_opening.h"
#include "session/command_set.h"

namespace marletcal {

void PrintColourPattern(Session& session, PrinterChannel& channel) {
  if (!session.ColourPatternPending) return;
  JobTrap trap(channel);
  // Cleared ahead of the first step, so an Exit from the prompt does not leave the pattern
  // pending.
  session.ColourPatternPending = false;
  const PrinterCommands& cmd = session.Cmd;
  OpenPrintJob(channel, cmd, RunStart::MayStartHere);
  channel.Send(GraphicsResetSeq(cmd));
  // (-8 - 8) / -1 + 1 gives 17 rows, from 8 in row 0 to -8 in row 16.
  for (std::size_t row = 0; row < ColourPatternRows.Count(); ++row) {
    session.RowOffset = static_cast<std::int16_t>(ColourPatternRows.ValueAt(row));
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
