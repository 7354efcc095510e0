// frmCalconf: every arrival prints a confirmation with CalOffset, before the
// screen appears.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/screen_modules.h"
#include "printer/print_calibration_confirmation.h"
#include "screens/form_names.h"
#include "screens/toolkit/command_button.h"

namespace marletcal {

void BindCalconf(const FlowContext& flow) {
  Form& confirmation = flow.FindForm(frmCalconf);
  Form& directEntry = flow.FindForm(frmCalvalue);

  confirmation.OnLoad = [flow, &confirmation] {
    LoadScreenText::Calconf(flow.State, confirmation);  // leaves the print title
    PrintCalibrationConfirmation(flow.State, flow.Printer);
  };

  confirmation.Button(cmdDone).OnClick = [flow] { flow.EndSession(); };

  confirmation.Button(cmdReCalibrate).OnClick = [&confirmation, &directEntry] {
    directEntry.Show();
    confirmation.Unload();
  };
}

}  // namespace marletcal
