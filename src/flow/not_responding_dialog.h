#pragma once

#include "printer/not_responding_prompt.h"

namespace marletcal {

class Toolkit;

// The print jobs' question "the printer is not responding: OK or Exit?",
// answered by frmCalnores shown modally over whatever is on the screen. OK
// unloads the dialog, which ends the modal show; Exit ends the run at once
// from inside it. The form is looked up when asked, so this can be made
// before the forms exist. A job shows its screen before it starts; input
// that arrives while it runs is dropped when it ends, and input queued while it
// waited for the printer is dropped before the dialog takes any.
class NotRespondingDialog final : public NotRespondingPrompt {
 public:
  explicit NotRespondingDialog(Toolkit& screens) : screens_(screens) {}
  void AskOkOrExit() override;
  void JobStarts() override;
  void JobEnded() override;

 private:
  Toolkit& screens_;
};

}  // namespace marletcal
