#include "catalogue/screen_text/load_screen_text.h"

#include <array>
#include <string_view>

#include "catalogue/screen_text/dialog_text.h"
#include "catalogue/screen_text/full_screen_text.h"
#include "catalogue/screen_text/introduction_text.h"

namespace marletcal::LoadScreenText {
namespace {

using Buttons2 = std::array<std::string_view, 2>;
using Buttons3 = std::array<std::string_view, 3>;

constexpr Buttons2 ContinueAbort{"cmdContinue", "cmdAbort"};
constexpr Buttons3 ContinueReAlignQuit{"cmdContinue", "cmdReAlign", "cmdQuit"};
constexpr Buttons2 DoneReCalibrate{"cmdDone", "cmdReCalibrate"};
constexpr Buttons3 ContinueGoBackQuit{"cmdContinue", "cmdGoBack", "cmdQuit"};
// The notice stores No ahead of Yes, the abort warning the other way round.
constexpr Buttons2 NoYes{"cmdNo", "cmdYes"};
constexpr Buttons2 YesNo{"cmdYes", "cmdNo"};
constexpr Buttons2 QuitOK{"cmdQuit", "cmdOK"};
constexpr std::array<std::string_view, 1> OK{"cmdOK"};

void Dialog(Session& session, Form& form, BlockKind block, std::span<const std::string_view> buttons) {
  PaintDialog(session, form, DialogText{block, true, buttons});
}

}  // namespace

void Calintro(Session& session, Form& form) { PaintIntroduction(session, form); }

void Calprint(Session& session, Form& form) {
  PaintFullScreen(session, form, {BlockKind::CalibrationPattern, true, true, ContinueAbort});
}

void Calcolor(Session& session, Form& form) {
  PaintFullScreen(session, form, {BlockKind::ColourPattern, true, true, ContinueAbort});
}

void Calclrcf(Session& session, Form& form) {
  PaintFullScreen(session, form, {BlockKind::ColourConfirmation, true, true, ContinueReAlignQuit});
}

void Calconf(Session& session, Form& form) {
  PaintFullScreen(session, form, {BlockKind::CalibrationConfirmation, true, false, DoneReCalibrate});
}

void Calvalue(Session& session, Form& form) {
  PaintFullScreen(session, form, {BlockKind::DirectEntry, false, true, ContinueGoBackQuit});
}

void Calnotic(Session& session, Form& form) { Dialog(session, form, BlockKind::ColourNotice, NoYes); }
void Calwarn(Session& session, Form& form) { Dialog(session, form, BlockKind::AbortWarning, YesNo); }
void Calwarnc(Session& session, Form& form) { Dialog(session, form, BlockKind::AbortWarning, YesNo); }

void Calnores(Session& session, Form& form) {
  PaintDialog(session, form, DialogText{BlockKind::PrinterNotResponding, false, QuitOK});
}

void Calrange(Session& session, Form& form) { Dialog(session, form, BlockKind::RangeCalibration, OK); }
void Calrncnf(Session& session, Form& form) { Dialog(session, form, BlockKind::RangeCalibration, OK); }
void Calrangeclr(Session& session, Form& form) { Dialog(session, form, BlockKind::RangeColour, OK); }
void Calrangeclr2(Session& session, Form& form) { Dialog(session, form, BlockKind::RangeColour, OK); }

}  // namespace marletcal::LoadScreenText
