// frmCalrncnf: a refused Offset Value (outside -20..20) on
// the direct entry screen.
#include "catalogue/screen_text/load_screen_text.h"
#include "flow/offset_box_dialog.h"
#include "flow/screen_modules.h"
#include "screens/form_names.h"

namespace marletcal {

void BindCalrncnf(const FlowContext& flow) {
  BindOffsetBoxDialog(flow, {.Dialog = frmCalrncnf, .Screen = frmCalvalue, .PaintText = LoadScreenText::Calrncnf,
                             .Back = cmdOK});
}

}  // namespace marletcal
