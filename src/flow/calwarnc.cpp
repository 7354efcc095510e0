// frmCalwarnc: abort warning over the black/colour alignment pattern screen.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/return_to_offset_box.h"
#include "flow/screen_modules.h"
#include "screens/colour_settings.h"
#include "screens/toolkit/command_button.h"

namespace marletcal {

void BindCalwarnc(const FlowContext& flow) {
  Form& warning = flow.FindForm("frmCalwarnc");
  Form& alignment = flow.FindForm("frmCalcolor");

  warning.OnLoad = [flow, &warning] {
    SetDialogColours(flow.Screens);
    LoadScreenText::Calwarnc(flow.State, warning);
  };

  warning.Button("cmdYes").OnClick = [flow] { flow.EndSession(); };
  warning.Button("cmdNo").OnClick = [&warning, &alignment] { CloseAndReturnToOffsetBox(warning, alignment); };
}

}  // namespace marletcal
