// frmCalclrcf: every load prints an alignment confirmation with ColourOffset;
// Re-Align reloads the screen with a new value, Continue goes on to the
// calibration.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/screen_modules.h"
#include "flow/validate_offset.h"
#include "printer/print_colour_confirmation.h"
#include "screens/form_names.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/text_box.h"
#include "session/program_end.h"

namespace marletcal {

void BindCalclrcf(const FlowContext& flow) {
  Form& confirmation = flow.FindForm(frmCalclrcf);
  Form& pattern = flow.FindForm(frmCalprint);
  Form& rangeError = flow.FindForm(frmCalrangeclr2);

  confirmation.OnLoad = [flow, &confirmation] {
    LoadScreenText::Calclrcf(flow.State, confirmation);  // leaves the print title
    PrintColourConfirmation(flow.State, flow.Printer);
  };

  confirmation.Button(cmdContinue).OnClick = [&confirmation, &pattern] {
    pattern.Show();
    confirmation.Unload();
  };

  // Unload first, so that the show loads the screen afresh: repainted, with an
  // empty box, and a new confirmation printed.
  confirmation.Button(cmdReAlign).OnClick = [flow, &confirmation, &rangeError] {
    if (!ValidateOffset(confirmation.Box(txtOffset), AlignmentLimit, flow.State.ColourOffset, rangeError))
      return;
    confirmation.Unload();
    confirmation.Show();
  };

  confirmation.Button(cmdQuit).OnClick = [] { EndAtOnce(); };
}

}  // namespace marletcal
