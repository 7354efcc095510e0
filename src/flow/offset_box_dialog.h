#pragma once

#include <optional>

#include "flow/flow_context.h"
#include "screens/toolkit/names.h"

namespace marletcal {

// A dialog laid over a screen with an offset box: the range errors and the
// abort warnings. Its Load sets the dialog colours and paints its text; its
// Back button closes it and puts the focus back into the screen's txtOffset,
// whose GotFocus follows (a pattern screen prints there only while its
// pattern is still pending).
struct OffsetBoxDialog {
  FormName Dialog;
  FormName Screen;                          // the screen under the dialog
  void (*PaintText)(Session&, Form&);       // the dialog's screen-text loader
  ButtonName Back;
  std::optional<ButtonName> EndsSession{};  // the warnings' Yes
};

void BindOffsetBoxDialog(const FlowContext& flow, const OffsetBoxDialog& dialog);

}  // namespace marletcal
