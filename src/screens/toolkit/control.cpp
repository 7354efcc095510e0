/*
 * Supplies the position, focus and redraw behaviour that control kinds share, passing focus
 * requests to the toolkit and redraws to the form.
 */
#include "screens/toolkit/control.h"

#include <utility>

#include "screens/toolkit/form.h"
#include "screens/toolkit/toolkit.h"

namespace marletcal {

Control::Control(Form& form, ControlDesign design)
    : form_(form), design_(std::move(design)), top_(design_.Top), left_(design_.Left) {}

void Control::Move(int left, int top) {
  left_ = left;
  top_ = top;
  Changed();
}

void Control::SetFocus() { form_.Owner().SetFocus(*this); }

bool Control::HasFocus() const { return form_.FocusedControl() == this; }

void Control::Reset() {
  top_ = design_.Top;
  left_ = design_.Left;
}

bool Control::Contains(int clientColumn, int clientRow) const {
  return clientColumn >= left_ && clientColumn < left_ + Width() && clientRow >= top_ &&
         clientRow < top_ + Height();
}

void Control::Changed() { form_.Changed(); }

}  // namespace marletcal
