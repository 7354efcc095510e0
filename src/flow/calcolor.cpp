// frmCalcolor: the colour model's black/colour alignment pattern prints when
// the text box first gets the focus; the user types the value of the best row.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/screen_modules.h"
#include "flow/validate_offset.h"
#include "printer/print_colour_pattern.h"
#include "screens/form_names.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/text_box.h"

namespace marletcal {

void BindCalcolor(const FlowContext& flow) {
  Form& alignment = flow.FindForm(frmCalcolor);
  Form& confirmation = flow.FindForm(frmCalclrcf);
  Form& rangeError = flow.FindForm(frmCalrangeclr);
  Form& abortWarning = flow.FindForm(frmCalwarnc);
  TextBox& offset = alignment.Box(txtOffset);

  alignment.OnLoad = [flow, &alignment] { LoadScreenText::Calcolor(flow.State, alignment); };

  // Prints only while ColourPatternPending is set.
  offset.OnGotFocus = [flow] { PrintColourPattern(flow.State, flow.Printer); };

  alignment.Button(cmdContinue).OnClick = [flow, &alignment, &confirmation, &rangeError, &offset] {
    if (!ValidateOffset(offset, AlignmentLimit, flow.State.ColourOffset, rangeError)) return;
    confirmation.Show();
    alignment.Unload();
  };

  alignment.Button(cmdAbort).OnClick = [&abortWarning] { abortWarning.Show(); };
}

}  // namespace marletcal
