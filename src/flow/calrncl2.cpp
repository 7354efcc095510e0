// frmCalrangeclr2: a refused Offset Value (outside -8..8) on
// the black/colour alignment confirmation screen.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/offset_box_dialog.h"
#include "flow/screen_modules.h"
#include "screens/form_names.h"

namespace marletcal {

void BindCalrncl2(const FlowContext& flow) {
  BindOffsetBoxDialog(flow, {.Dialog = frmCalrangeclr2, .Screen = frmCalclrcf, .PaintText = LoadScreenText::Calrangeclr2,
                             .Back = cmdOK});
}

}  // namespace marletcal
