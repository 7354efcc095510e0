// frmCalwarnc: abort warning over the black/colour alignment pattern screen;
// Yes ends the session, No returns to the offset box.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/offset_box_dialog.h"
#include "flow/screen_modules.h"
#include "screens/form_names.h"

namespace marletcal {

void BindCalwarnc(const FlowContext& flow) {
  BindOffsetBoxDialog(flow, {.Dialog = frmCalwarnc, .Screen = frmCalcolor, .PaintText = LoadScreenText::Calwarnc,
                             .Back = cmdNo, .EndsSession = cmdYes});
}

}  // namespace marletcal
