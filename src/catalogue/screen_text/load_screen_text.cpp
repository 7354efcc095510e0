/*
 * Ties each screen to its catalogue block, its button order and the switches that tell the painter
 * which items the block holds. The introduction has a painter of its own; the other full screens
 * go through PaintFullScreen and the dialogs through PaintDialog. Captions are matched to buttons
 * by position alone, so an array in another order than its block would label the buttons wrongly
 * without any error.
 */
#include "catalogue/screen_text/load_screen_text.h"

#include <array>
#include <string_view>

#include "catalogue/screen_text/dialog_text.h"
#include "catalogue/screen_text/full_screen_text.h"
#include "catalogue/screen_text/introduction_text.h"
#include "screens/form_names.h"
#include "screens/toolkit/form.h"
#include "session/session.h"

namespace marletcal::LoadScreenText {
namespace {

// Each screen's buttons, in the order the block holds their captions.
constexpr std::array ContinueAbort{cmdContinue, cmdAbort};
constexpr std::array ContinueReAlignQuit{cmdContinue, cmdReAlign, cmdQuit};
constexpr std::array DoneReCalibrate{cmdDone, cmdReCalibrate};
constexpr std::array ContinueGoBackQuit{cmdContinue, cmdGoBack, cmdQuit};
// The notice stores No ahead of Yes, the abort warning the other way round.
constexpr std::array NoYes{cmdNo, cmdYes};
constexpr std::array YesNo{cmdYes, cmdNo};
constexpr std::array QuitOK{cmdQuit, cmdOK};
constexpr std::array OK{cmdOK};

// Shorthand for dialogs that take over PrintTitle; Calnores calls PaintDialog itself because it
// must not.
void Dialog(Session& session, Form& form, BlockKind block, std::span<const ButtonName> buttons) {
  PaintDialog(session, form, {.Block = block, .SetsPrintTitle = true, .Buttons = buttons});
}

}  // namespace

void Calintro(Session& session, Form& form) { PaintIntroduction(session, form); }

void Calprint(Session& session, Form& form) {
  PaintFullScreen(session, form,
                  {.Block = BlockKind::CalibrationPattern, .Printing = true, .HasPrompt = true, .Buttons = ContinueAbort});
}

void Calcolor(Session& session, Form& form) {
  PaintFullScreen(session, form,
                  {.Block = BlockKind::ColourPattern, .Printing = true, .HasPrompt = true, .Buttons = ContinueAbort});
}

void Calclrcf(Session& session, Form& form) {
  PaintFullScreen(session, form,
                  {.Block = BlockKind::ColourConfirmation, .Printing = true, .HasPrompt = true,
                   .Buttons = ContinueReAlignQuit});
}

// There is no prompt here. With HasPrompt set, the item after the body, which is the first
// caption, would be taken as the prompt and the captions would slip by one.
void Calconf(Session& session, Form& form) {
  PaintFullScreen(session, form,
                  {.Block = BlockKind::CalibrationConfirmation, .Printing = true, .HasPrompt = false,
                   .Buttons = DoneReCalibrate});
}

// With Printing false the model name is not appended and no print-title head is read after the
// captions, so PrintTitle stays the screen's own title.
void Calvalue(Session& session, Form& form) {
  PaintFullScreen(session, form,
                  {.Block = BlockKind::DirectEntry, .Printing = false, .HasPrompt = true, .Buttons = ContinueGoBackQuit});
}

void Calnotic(Session& session, Form& form) { Dialog(session, form, BlockKind::ColourNotice, NoYes); }
// Both abort warnings paint the same block with the same button order, so a change to that text
// shows on both forms.
void Calwarn(Session& session, Form& form) { Dialog(session, form, BlockKind::AbortWarning, YesNo); }
void Calwarnc(Session& session, Form& form) { Dialog(session, form, BlockKind::AbortWarning, YesNo); }

void Calnores(Session& session, Form& form) {
  PaintDialog(session, form, {.Block = BlockKind::PrinterNotResponding, .SetsPrintTitle = false, .Buttons = QuitOK});
  // The row between the longest text (German, to row 8) and the buttons.
  constexpr int CauseRow = 9;
  constexpr int CauseColumn = 3;
  // Both coordinates are set anew, because painting the body has moved the print position.
  form.SetCurrentX(CauseColumn);
  form.SetCurrentY(CauseRow);
  // Taking the substring from position 0 is valid even for an empty cause, and a shorter one is
  // kept whole; of 50 characters the first 38 are shown.
  form.PrintLine(std::string_view(session.PrinterCause).substr(0, PrinterCauseColumns));
}

void Calrange(Session& session, Form& form) { Dialog(session, form, BlockKind::RangeCalibration, OK); }
void Calrncnf(Session& session, Form& form) { Dialog(session, form, BlockKind::RangeCalibration, OK); }
void Calrangeclr(Session& session, Form& form) { Dialog(session, form, BlockKind::RangeColour, OK); }
void Calrangeclr2(Session& session, Form& form) { Dialog(session, form, BlockKind::RangeColour, OK); }

}  // namespace marletcal::LoadScreenText
