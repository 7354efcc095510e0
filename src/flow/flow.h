#pragma once

#include "flow/flow_context.h"

namespace marletcal {

// The wizard: creates the fourteen forms in the toolkit (which must hold no
// forms yet) and binds every handler of every screen module. Owns nothing but
// references; everything it refers to must outlive it.
class Flow {
 public:
  Flow(Toolkit& screens, Session& state, PrinterChannel& printer, SessionEndWriter& sessionEnd);
  Flow(const Flow&) = delete;
  Flow& operator=(const Flow&) = delete;

  // Start-up: loads frmCalintro (its Load installs the colours, paints the
  // texts, preselects the colour model and clears PrinterInitDone) and shows
  // it. No other form is loaded.
  void Start();
  // Start, then the event loop. Returns never: the run ends by ProgramEnd
  // (EndSession or end at once) unwinding to the caller.
  [[noreturn]] void Run();

 private:
  FlowContext context_;
};

}  // namespace marletcal
