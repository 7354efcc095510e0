// frmCalvalue: a calibration Offset Value typed directly, without a pattern.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/screen_modules.h"
#include "flow/validate_offset.h"
#include "screens/form_names.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/option_button.h"
#include "screens/toolkit/text_box.h"
#include "session/program_end.h"

namespace marletcal {

void BindCalvalue(const FlowContext& flow) {
  Form& directEntry = flow.FindForm(frmCalvalue);
  Form& confirmation = flow.FindForm(frmCalconf);
  Form& intro = flow.FindForm(frmCalintro);
  Form& rangeError = flow.FindForm(frmCalrncnf);

  directEntry.OnLoad = [flow, &directEntry] { LoadScreenText::Calvalue(flow.State, directEntry); };

  directEntry.Button(cmdContinue).OnClick = [flow, &directEntry, &confirmation, &rangeError] {
    // A refused entry has already changed CalOffset, emptied the box and shown frmCalrncnf, so
    // this screen just stays loaded for another try.
    if (!ValidateOffset(directEntry.Box(txtOffset), CalibrationLimit, flow.State.CalOffset, rangeError))
      return;
    // CalOffset must be stored by now, since the Load of frmCalconf prints it.
    confirmation.Show();
    directEntry.Unload();
  };

  directEntry.Button(cmdGoBack).OnClick = [&directEntry, &intro] {
    intro.Show();
    // Selects the print option again, so the next Calibrate leads to a pattern instead of straight
    // back here.
    intro.Option(optPrint).SetValue(true);
    directEntry.Unload();
  };

  // Unlike EndSession, this passes on neither the session nor the printer's session-end writer.
  directEntry.Button(cmdQuit).OnClick = [] { EndAtOnce(); };
}

}  // namespace marletcal
