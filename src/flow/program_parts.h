#pragma once

#include "flow/flow.h"
#include "flow/not_responding_dialog.h"
#include "printer/transport/device_session_end_writer.h"
#include "printer/printer_channel.h"
#include "screens/toolkit/toolkit.h"
#include "session/session.h"

namespace marletcal {

// The program's parts wired together, the one place that knows how: over a
// terminal, a printer device and a settle timer that the caller owns and that
// must outlive it (the real ones in main, doubles in the tests), and the
// destination as the not-responding dialog names it.
struct ProgramParts {
  ProgramParts(Terminal& terminal, PrinterDevice& device, SettleTimer& timer, FailureContext printer)
      : Screens(terminal),
        Prompt(Screens, State, printer),
        Channel(device, Prompt, timer, State),
        SessionEnd(device),
        Wizard(Screens, State, Channel, SessionEnd) {}
  ProgramParts(const ProgramParts&) = delete;
  ProgramParts& operator=(const ProgramParts&) = delete;

  Toolkit Screens;
  Session State;
  NotRespondingDialog Prompt;
  PrinterChannel Channel;
  DeviceSessionEndWriter SessionEnd;
  Flow Wizard;
};

}  // namespace marletcal
