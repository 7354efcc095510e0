#pragma once

#include "printer/printer_channel.h"
#include "screens/toolkit/form.h"
#include "screens/toolkit/toolkit.h"
#include "session/session.h"
#include "session/session_end.h"

namespace marletcal {

// What every screen module's handlers work with: the forms, the run's state,
// the printer channel of the print jobs and the printer side of EndSession.
// A bundle of references, copied into the handlers that need it.
struct FlowContext {
  Toolkit& Screens;
  Session& State;
  PrinterChannel& Printer;
  SessionEndWriter& SessionEnd;

  Form& FindForm(FormName name) const { return Screens.FindForm(name); }
  [[noreturn]] void EndSession() const { marletcal::EndSession(State, SessionEnd); }
};

}  // namespace marletcal
