// frmCalrange: a refused Offset Value (outside -20..20) on
// the calibration pattern screen.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/offset_box_dialog.h"
#include "flow/screen_modules.h"
#include "screens/form_names.h"

namespace marletcal {

void BindCalrange(const FlowContext& flow) {
  BindOffsetBoxDialog(flow, {.Dialog = frmCalrange, .Screen = frmCalprint, .PaintText = LoadScreenText::Calrange,
                             .Back = cmdOK});
}

}  // namespace marletcal
