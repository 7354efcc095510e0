/*
 * Gives the range errors and abort warnings their shared behaviour, driven by a small description
 * of each dialog.
 */
#include "flow/offset_box_dialog.h"

#include "screens/colour_settings.h"
#include "screens/form_names.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/form.h"
#include "screens/toolkit/text_box.h"

namespace marletcal {

void BindOffsetBoxDialog(const FlowContext& flow, const OffsetBoxDialog& dialog) {
  Form& form = flow.FindForm(dialog.Dialog);
  Form& screen = flow.FindForm(dialog.Screen);

  // The loader pointer is copied because callers pass a temporary description that is gone when
  // Load runs.
  form.OnLoad = [flow, &form, paint = dialog.PaintText] {
    SetDialogColours(flow.Screens);
    paint(flow.State, form);
  };

  form.Button(dialog.Back).OnClick = [&form, &screen] {
    form.Unload();
    screen.Box(txtOffset).SetFocus();
  };

  // Range errors leave this empty and get only a Back handler.
  if (dialog.EndsSession) form.Button(*dialog.EndsSession).OnClick = [flow] { flow.EndSession(); };
}

}  // namespace marletcal
