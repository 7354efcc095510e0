// frmCalrncnf: a refused Offset Value (outside -20..20) on
// the direct entry screen.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/return_to_offset_box.h"
#include "flow/screen_modules.h"
#include "screens/colour_settings.h"
#include "screens/toolkit/command_button.h"

namespace marletcal {

void BindCalrncnf(const FlowContext& flow) {
  Form& rangeError = flow.FindForm("frmCalrncnf");
  Form& screen = flow.FindForm("frmCalvalue");

  rangeError.OnLoad = [flow, &rangeError] {
    SetDialogColours(flow.Screens);
    LoadScreenText::Calrncnf(flow.State, rangeError);
  };

  rangeError.Button("cmdOK").OnClick = [&rangeError, &screen] { CloseAndReturnToOffsetBox(rangeError, screen); };
}

}  // namespace marletcal
