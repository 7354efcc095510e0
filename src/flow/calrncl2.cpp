// frmCalrangeclr2: a refused Offset Value (outside -8..8) on
// the black/colour alignment confirmation screen.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/return_to_offset_box.h"
#include "flow/screen_modules.h"
#include "screens/colour_settings.h"
#include "screens/toolkit/command_button.h"

namespace marletcal {

void BindCalrncl2(const FlowContext& flow) {
  Form& rangeError = flow.FindForm("frmCalrangeclr2");
  Form& screen = flow.FindForm("frmCalclrcf");

  rangeError.OnLoad = [flow, &rangeError] {
    SetDialogColours(flow.Screens);
    LoadScreenText::Calrangeclr2(flow.State, rangeError);
  };

  rangeError.Button("cmdOK").OnClick = [&rangeError, &screen] { CloseAndReturnToOffsetBox(rangeError, screen); };
}

}  // namespace marletcal
