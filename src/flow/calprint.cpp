// frmCalprint: the calibration pattern prints when the text box first gets
// the focus; the user types the value of the best row.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/screen_modules.h"
#include "flow/validate_offset.h"
#include "printer/print_calibration_pattern.h"
#include "screens/form_names.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/text_box.h"

namespace marletcal {

void BindCalprint(const FlowContext& flow) {
  Form& pattern = flow.FindForm(frmCalprint);
  Form& confirmation = flow.FindForm(frmCalconf);
  Form& rangeError = flow.FindForm(frmCalrange);
  Form& abortWarning = flow.FindForm(frmCalwarn);
  TextBox& offset = pattern.Box(txtOffset);

  pattern.OnLoad = [flow, &pattern] { LoadScreenText::Calprint(flow.State, pattern); };

  // Prints only while CalPatternPending is set: once per Calibrate, not on a
  // later return of the focus.
  offset.OnGotFocus = [flow] { PrintCalibrationPattern(flow.State, flow.Printer); };

  pattern.Button(cmdContinue).OnClick = [flow, &pattern, &confirmation, &rangeError, &offset] {
    if (!ValidateOffset(offset, CalibrationLimit, flow.State.CalOffset, rangeError)) return;
    confirmation.Show();
    pattern.Unload();
  };

  pattern.Button(cmdAbort).OnClick = [&abortWarning] { abortWarning.Show(); };
}

}  // namespace marletcal
