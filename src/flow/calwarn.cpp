// frmCalwarn: abort warning over the calibration pattern screen.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/return_to_offset_box.h"
#include "flow/screen_modules.h"
#include "screens/colour_settings.h"
#include "screens/toolkit/command_button.h"

namespace marletcal {

void BindCalwarn(const FlowContext& flow) {
  Form& warning = flow.FindForm("frmCalwarn");
  Form& pattern = flow.FindForm("frmCalprint");

  warning.OnLoad = [flow, &warning] {
    SetDialogColours(flow.Screens);
    LoadScreenText::Calwarn(flow.State, warning);
  };

  warning.Button("cmdYes").OnClick = [flow] { flow.EndSession(); };
  warning.Button("cmdNo").OnClick = [&warning, &pattern] { CloseAndReturnToOffsetBox(warning, pattern); };
}

}  // namespace marletcal
