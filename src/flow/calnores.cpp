// frmCalnores: the printer is not responding. Shown modally by a print job's
// failure handling (NotRespondingDialog); OK closes it and the job repeats the
// failed step, Exit ends the run at once.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/screen_modules.h"
#include "screens/colour_settings.h"
#include "screens/form_names.h"
#include "screens/toolkit/command_button.h"
#include "session/program_end.h"

namespace marletcal {

void BindCalnores(const FlowContext& flow) {
  Form& notResponding = flow.FindForm(frmCalnores);

  notResponding.OnLoad = [flow, &notResponding] {
    SetDialogColours(flow.Screens);
    LoadScreenText::Calnores(flow.State, notResponding);  // keeps the job's PrintTitle
  };

  notResponding.Button(cmdOK).OnClick = [&notResponding] { notResponding.Unload(); };
  notResponding.Button(cmdQuit).OnClick = [] { EndAtOnce(); };
}

}  // namespace marletcal
