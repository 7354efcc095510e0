#pragma once

namespace marletcal {

class Form;
struct Session;

// The introduction screen: title, introduction, the printer label with the
// model list beside it, the check-list, the two options' texts with their
// buttons, the footer (composed here for every full screen), the captions
// and the model list.
void PaintIntroduction(Session& session, Form& form);

}  // namespace marletcal
