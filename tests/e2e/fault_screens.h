#pragma once

#include <functional>

#include "pane_screen.h"

namespace marletcal::e2e {

// The German screens of a run with the colour model "Marlet TINTA", told
// apart by what stays visible of them at 80 x 25: a full screen by its title
// in row 0 (no dialog reaches that row), a dialog by its caption.
bool ShowsIntroduction(const PaneScreen& s);
bool ShowsDirectEntry(const PaneScreen& s);         // frmCalvalue
bool ShowsPatternScreen(const PaneScreen& s);       // frmCalprint
bool ShowsConfirmationScreen(const PaneScreen& s);  // frmCalconf
bool ShowsAlignmentScreen(const PaneScreen& s);     // frmCalcolor
bool ShowsAlignmentConfirmation(const PaneScreen& s);  // frmCalclrcf

bool ShowsNotice(const PaneScreen& s);         // frmCalnotic
bool ShowsAbortWarning(const PaneScreen& s);   // frmCalwarn, frmCalwarnc
bool ShowsRangeDialog(const PaneScreen& s);    // the four range dialogs
bool ShowsNotResponding(const PaneScreen& s);  // frmCalnores
bool ShowsAnyDialog(const PaneScreen& s);

// A dialog over a screen: the dialog, and the screen's title beneath it.
std::function<bool(const PaneScreen&)> NotRespondingOver(bool (*screen)(const PaneScreen&));
// The screen with no dialog over it.
std::function<bool(const PaneScreen&)> Without(bool (*screen)(const PaneScreen&));

// Nothing of the program: the desktop's light shade in the corner cell.
bool ShowsDesktopAt00(const PaneScreen& s);
// The notice of a terminal smaller than 80 x 25.
bool ShowsTooSmall(const PaneScreen& s);

// The four cells of a text box's input row; the box's top-left frame cell is
// given.
struct TextBoxPlace {
  int Left;
  int Top;
};
inline constexpr TextBoxPlace CalprintBox{36, 18};
inline constexpr TextBoxPlace CalcolorBox{34, 18};
inline constexpr TextBoxPlace CalclrcfBox{34, 13};
inline constexpr TextBoxPlace CalvalueBox{36, 14};

}  // namespace marletcal::e2e
