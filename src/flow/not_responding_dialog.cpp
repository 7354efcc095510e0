#include "flow/not_responding_dialog.h"

#include "screens/form_names.h"
#include "screens/toolkit/form.h"
#include "screens/toolkit/toolkit.h"

namespace marletcal {

void NotRespondingDialog::AskOkOrExit() {
  screens_.DropAllInput();
  screens_.FindForm(frmCalnores).ShowModal();
  screens_.PresentFrame();  // the job goes on under its own screen again
}

void NotRespondingDialog::JobStarts() { screens_.HoldInputForJob(); }

void NotRespondingDialog::JobEnded() { screens_.DropInputOfJob(); }

}  // namespace marletcal
