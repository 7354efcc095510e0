#pragma once

namespace marletcal {

class Form;
struct Session;

// The screen-text loaders, one per screen. Each reads its block of the
// catalogue in the session's language and paints it onto the freshly loaded
// form: titles, body lines, prompts and footer, the controls that stand
// beside a text moved there, and the captions set. They leave PrintTitle
// (and, on the introduction screen, FooterLine and VersionText) behind for
// the print jobs and the other screens. Colour-scheme entries and the model
// list's preselection are left to the form's Load handler.
namespace LoadScreenText {

// Full screens.
void Calintro(Session& session, Form& form);
void Calprint(Session& session, Form& form);
void Calcolor(Session& session, Form& form);
void Calclrcf(Session& session, Form& form);
void Calconf(Session& session, Form& form);
void Calvalue(Session& session, Form& form);

// Dialogs.
void Calnotic(Session& session, Form& form);
void Calwarn(Session& session, Form& form);
void Calwarnc(Session& session, Form& form);
// Leaves PrintTitle as it was; paints the session's PrinterCause on the row
// above its buttons, clipped to PrinterCauseColumns.
void Calnores(Session& session, Form& form);
// The room of that row: the dialog's inside less three columns each side.
inline constexpr int PrinterCauseColumns = 38;
void Calrange(Session& session, Form& form);
void Calrncnf(Session& session, Form& form);
void Calrangeclr(Session& session, Form& form);
void Calrangeclr2(Session& session, Form& form);

}  // namespace LoadScreenText
}  // namespace marletcal
