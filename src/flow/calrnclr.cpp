// frmCalrangeclr: a refused Offset Value (outside -8..8) on
// the black/colour alignment pattern screen.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/offset_box_dialog.h"
#include "flow/screen_modules.h"
#include "screens/form_names.h"

namespace marletcal {

void BindCalrnclr(const FlowContext& flow) {
  BindOffsetBoxDialog(flow, {.Dialog = frmCalrangeclr, .Screen = frmCalcolor, .PaintText = LoadScreenText::Calrangeclr,
                             .Back = cmdOK});
}

}  // namespace marletcal
