// frmCalintro: the introduction screen. Loaded once per run and only hidden
// afterwards, so it keeps the chosen model and option between visits.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/screen_modules.h"
#include "screens/colour_settings.h"
#include "screens/form_names.h"
#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/option_button.h"
#include "session/model_profile.h"

namespace marletcal {
namespace {
// The sixth entry of the model list: the colour model in every language.
constexpr int PreselectedModel = 5;
}  // namespace

void BindCalintro(const FlowContext& flow) {
  Form& intro = flow.FindForm(frmCalintro);
  Form& notice = flow.FindForm(frmCalnotic);
  Form& pattern = flow.FindForm(frmCalprint);
  Form& directEntry = flow.FindForm(frmCalvalue);

  intro.OnLoad = [flow, &intro] {
    SetIntroductionColours(flow.Screens);
    LoadScreenText::Calintro(flow.State, intro);
    intro.Combo(cboModel).SetListIndex(PreselectedModel);
    flow.State.PrinterInitDone = false;
  };

  intro.Button(cmdCalibrate).OnClick = [flow, &intro, &notice, &pattern, &directEntry] {
    Session& state = flow.State;
    state.ModelName = intro.Combo(cboModel).Text();
    PrepareSession(state);
    if (intro.Option(optPrint).Value()) {
      state.CalPatternPending = true;
      state.ColourPatternPending = true;
      const bool colourModel = state.ModelName == state.ModelTable[ColourModelRow - 1];
      (colourModel ? notice : pattern).Show();
    } else {
      directEntry.Show();
    }
    intro.Hide();
  };

  intro.Button(cmdQuit).OnClick = [flow] { flow.EndSession(); };
}

}  // namespace marletcal
