/*
 * Builds the wizard's forms, connects their handlers through one shared context and hands control
 * to the toolkit's event loop.
 */
#include "flow/flow.h"

#include "flow/screen_modules.h"
#include "screens/create_forms.h"
#include "screens/form_names.h"

namespace marletcal {

Flow::Flow(Toolkit& screens, Session& state, PrinterChannel& printer, SessionEndWriter& sessionEnd)
    : context_{screens, state, printer, sessionEnd} {
  // Must come before the binders, which look up their own form and the forms they lead to.
  CreateForms(screens);
  BindCalintro(context_);
  BindCalvalue(context_);
  BindCalprint(context_);
  BindCalconf(context_);
  BindCalcolor(context_);
  BindCalclrcf(context_);
  BindCalnotic(context_);
  BindCalwarn(context_);
  BindCalwarnc(context_);
  BindCalnores(context_);
  BindCalrange(context_);
  BindCalrncnf(context_);
  BindCalrnclr(context_);
  BindCalrncl2(context_);
}

void Flow::Start() { context_.FindForm(frmCalintro).Show(); }

void Flow::Run() {
  Start();
  // Left only when a handler's ProgramEnd unwinds through it.
  context_.Screens.Run();
}

}  // namespace marletcal
