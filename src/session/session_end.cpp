/*
 * Ends the run by throwing ProgramEnd; EndSession writes to the printer first, since nothing
 * follows a throw.
 */
#include "session/session_end.h"

#include "session/program_end.h"

namespace marletcal {

void EndAtOnce() { throw ProgramEnd{0}; }

void EndSession(const Session& session, SessionEndWriter& writer) {
  if (session.PrinterInitDone && !session.SkipSessionEnd) writer.WriteSessionEnd(session.Cmd.SessionEndCmd);
  throw ProgramEnd{0};
}

}  // namespace marletcal
