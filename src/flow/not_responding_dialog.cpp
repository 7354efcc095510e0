/*
 * Turns a print job's failure into a modal question and keeps keyboard input from leaking between
 * the job and the dialog.
 */
#include "flow/not_responding_dialog.h"

#include "catalogue/screen_text/load_screen_text.h"
#include "cp437/code_page_437.h"
#include "screens/form_names.h"
#include "screens/toolkit/form.h"
#include "screens/toolkit/toolkit.h"
#include "session/session.h"

namespace marletcal {

void NotRespondingDialog::AskOkOrExit(const PrinterFailure* cause) {
  // Set before the dialog loads, because its Load paints from the session; a null cause clears the
  // text of an earlier failure.
  state_.PrinterCause =
      cause == nullptr ? std::string()
                       : Utf8ToCp437(FailureSummary(printer_.Destination, *cause, printer_.TimeOutSeconds,
                                                    state_.Language, LoadScreenText::PrinterCauseColumns));
  screens_.DropAllInput();
  // Returns only after OK; Exit unwinds through this call, so the job does not resume.
  screens_.FindForm(frmCalnores).ShowModal();
  screens_.PresentFrame();  // the job goes on under its own screen again
}

void NotRespondingDialog::JobStarts() { screens_.HoldInputForJob(); }

void NotRespondingDialog::JobEnded() { screens_.DropInputOfJob(); }

}  // namespace marletcal
