// frmCalnotic: offers the colour model's head alignment before calibrating.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/screen_modules.h"
#include "screens/colour_settings.h"
#include "screens/form_names.h"
#include "screens/toolkit/command_button.h"

namespace marletcal {

void BindCalnotic(const FlowContext& flow) {
  Form& notice = flow.FindForm(frmCalnotic);
  Form& alignment = flow.FindForm(frmCalcolor);
  Form& pattern = flow.FindForm(frmCalprint);

  notice.OnLoad = [flow, &notice] {
    SetNoticeColours(flow.Screens);
    LoadScreenText::Calnotic(flow.State, notice);
  };

  // The pattern prints once the offset box of frmCalcolor gets the focus, because Calibrate on
  // frmCalintro has already set ColourPatternPending.
  notice.Button(cmdYes).OnClick = [&notice, &alignment] {
    alignment.Show();
    notice.Unload();
  };

  // Skips the head alignment; ColourPatternPending stays set here, and frmCalprint prints on the
  // strength of CalPatternPending.
  notice.Button(cmdNo).OnClick = [&notice, &pattern] {
    pattern.Show();
    notice.Unload();
  };
}

}  // namespace marletcal
