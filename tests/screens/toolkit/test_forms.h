#pragma once

#include "screens/toolkit/design_shapes.h"
#include "screens/toolkit/form_design.h"
#include "screens/toolkit/names.h"
#include "scripted_terminal.h"
#include "screens/toolkit/toolkit.h"

// Small form designs for the toolkit tests, made of the program's shapes.
namespace marletcal::test {

// The toolkit's own test names: the program's names live a layer above, with
// its form designs, and these forms are not the program's.
inline constexpr FormName frmEntry{"frmEntry"};
inline constexpr FormName frmChoice{"frmChoice"};
inline constexpr FormName dlgWarn{"dlgWarn"};
inline constexpr FormName dlgError{"dlgError"};

inline constexpr ButtonName cmdContinue{"cmdContinue"};
inline constexpr ButtonName cmdAbort{"cmdAbort"};
inline constexpr ButtonName cmdCalibrate{"cmdCalibrate"};
inline constexpr ButtonName cmdQuit{"cmdQuit"};
inline constexpr ButtonName cmdYes{"cmdYes"};
inline constexpr ButtonName cmdNo{"cmdNo"};
inline constexpr ButtonName cmdOK{"cmdOK"};
inline constexpr OptionName optPrint{"optPrint"};
inline constexpr OptionName optValue{"optValue"};
inline constexpr TextBoxName txtOffset{"txtOffset"};
inline constexpr ComboName cboModel{"cboModel"};

// A full screen with a text box and two buttons: Continue (default), Abort (cancel).
inline FormDesign EntryScreen() {
  return FullScreenDesign(frmEntry, "never shown",
                          {TextBoxDesign(txtOffset, 13, 39, 0),
                           ButtonDesign(cmdContinue, 3, 61, 16, 1, "&Continue", ButtonRole::Default),
                           ButtonDesign(cmdAbort, 7, 61, 16, 2, "&Abort", ButtonRole::Cancel)});
}

// A full screen with a model list, an option group and Calibrate / Exit.
inline FormDesign ChoiceScreen() {
  return FullScreenDesign(frmChoice, "",
                          {ComboDesign(cboModel, 7, 17, 0), OptionDesign(optPrint, 16, 3, 1, OptionAtLoad::Selected),
                           OptionDesign(optValue, 19, 3, 2, OptionAtLoad::Cleared),
                           ButtonDesign(cmdCalibrate, 3, 61, 16, 3, "&Calibrate", ButtonRole::Default),
                           ButtonDesign(cmdQuit, 7, 61, 16, 4, "E&xit", ButtonRole::Cancel)});
}

// A framed two-button dialog at (17, 4), 46 x 16: No is default and first.
inline FormDesign WarningDialog() {
  return DialogDesign(dlgWarn, {.Top = 4, .Left = 17, .Height = 16, .Width = 46}, "WARNING!",
                      {ButtonDesign(cmdYes, 11, 6, 12, 1, "&Yes"),
                       ButtonDesign(cmdNo, 11, 26, 12, 0, "&No", ButtonRole::Default)});
}

// A framed one-button dialog at (14, 6), 52 x 14.
inline FormDesign ErrorDialog() {
  return DialogDesign(dlgError, {.Top = 6, .Left = 14, .Height = 14, .Width = 52}, "ERROR!",
                      {ButtonDesign(cmdOK, 9, 18, 12, 0, "&OK", ButtonRole::Default)});
}

// The toolkit on a scripted terminal with the four forms added, none loaded.
struct TestForms {
  ScriptedTerminal terminal;
  Toolkit toolkit{terminal};
  Form& entry = toolkit.AddForm(EntryScreen());
  Form& choice = toolkit.AddForm(ChoiceScreen());
  Form& warn = toolkit.AddForm(WarningDialog());
  Form& error = toolkit.AddForm(ErrorDialog());
};

}  // namespace marletcal::test
