/*
 * Prints the chosen colour offset in one job, switching the ink before each label line so that
 * both inks show the same value.
 */
#include "printer/print_colour_confirmation.h"

#include "printer/job_trap.h"
#include "printer/jobs/pattern_rows.h"
#include "printer/print_job_opening.h"
#include "session/command_set.h"

namespace marletcal {

void PrintColourConfirmation(Session& session, PrinterChannel& channel) {
  JobTrap trap(channel);
  const PrinterCommands& cmd = session.Cmd;
  OpenPrintJob(channel, cmd, RunStart::StartedBefore);
  channel.Send(GraphicsResetSeq(cmd));
  channel.Send(LineSetupSeq(cmd));
  channel.SendLine(cmd.UnidirectionalCmd + cmd.ColourOffsetPrefix + OffsetBytes(session.ColourOffset));
  // Eight label lines halved give four pairs; an odd count would lose its last line to the integer
  // division.
  for (int pair = 1; pair <= ConfirmationLabelLines / 2; ++pair) {
    channel.Send(PrintColourCmd(cmd, BlackInk));
    channel.SendLabelLine(session.ColourOffset);
    channel.Send(PrintColourCmd(cmd, MagentaInk));
    channel.SendLabelLine(session.ColourOffset);
  }
  channel.ClosePrinterChannel();
}

}  // namespace marletcal
