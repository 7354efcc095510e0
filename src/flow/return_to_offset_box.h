#pragma once

#include "screens/toolkit/form.h"
#include "screens/toolkit/text_box.h"

namespace marletcal {

// Closes a dialog laid over a screen and puts the focus back into that
// screen's txtOffset; the box's GotFocus follows (a pattern screen prints
// there only while its pattern is still pending).
inline void CloseAndReturnToOffsetBox(Form& dialog, Form& screen) {
  dialog.Unload();
  screen.TextBox("txtOffset").SetFocus();
}

}  // namespace marletcal
