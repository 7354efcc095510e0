#pragma once

#include <string_view>

#include "printer/not_responding_prompt.h"

namespace marletcal {

class Toolkit;
struct Session;

// What the dialog names besides the cause: the destination as the build
// wrote it, and the printer time-out for a cause that names none of its own.
struct FailureContext {
  std::string_view Destination;
  int TimeOutSeconds;
};

// The print jobs' question "the printer is not responding: OK or Exit?",
// answered by frmCalnores shown modally over whatever is on the screen, with
// the destination and the cause on a row of its own in the session's
// language. OK unloads the dialog, which ends the modal show; Exit ends the
// run at once from inside it. The form is looked up when asked, so this can
// be made before the forms exist. A job shows its screen before it starts;
// input that arrives while it runs is dropped when it ends, and input queued
// while it waited for the printer is dropped before the dialog takes any.
class NotRespondingDialog final : public NotRespondingPrompt {
 public:
  NotRespondingDialog(Toolkit& screens, Session& state, FailureContext printer)
      : screens_(screens), state_(state), printer_(printer) {}
  void AskOkOrExit(const PrinterFailure* cause) override;
  void JobStarts() override;
  void JobEnded() override;

 private:
  Toolkit& screens_;
  Session& state_;
  FailureContext printer_;
};

}  // namespace marletcal
