// frmCalwarn: abort warning over the calibration pattern screen; Yes ends
// the session, No returns to the offset box.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/offset_box_dialog.h"
#include "flow/screen_modules.h"
#include "screens/form_names.h"

namespace marletcal {

void BindCalwarn(const FlowContext& flow) {
  BindOffsetBoxDialog(flow, {.Dialog = frmCalwarn, .Screen = frmCalprint, .PaintText = LoadScreenText::Calwarn,
                             .Back = cmdNo, .EndsSession = cmdYes});
}

}  // namespace marletcal
