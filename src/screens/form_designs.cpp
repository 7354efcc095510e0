/*
 * Builds the starting layout of the program's forms as plain data, with the repeated geometry kept
 * in small helpers. FormDesigns makes a new list on each call, full screens first, so callers may
 * move designs out of it; FormDesignOf searches such a list for one name. Each form has exactly
 * one Default button, each full screen also one Cancel button, and tab indices run from 0 without
 * gaps within a form.
 */
#include "screens/form_designs.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "screens/form_names.h"
#include "screens/toolkit/design_shapes.h"

namespace marletcal {

namespace {

// A command button in the right-hand column of a full screen.
ControlDesign ScreenButton(ButtonName name, int top, int tabIndex, std::string caption,
                           ButtonRole role = ButtonRole::Plain) {
  // Column 61 and width 16 are fixed here, so callers choose only the row: 3, 7 and 11, from the
  // top down.
  return ButtonDesign(name, top, 61, 16, tabIndex, std::move(caption), role);
}

ControlDesign DialogButton(ButtonName name, int top, int left, int tabIndex, std::string caption,
                           ButtonRole role = ButtonRole::Plain) {
  // The left given here is smaller than the box's own Left (6 against 17 in the warnings), so it
  // counts from the box, not the screen.
  return ButtonDesign(name, top, left, 12, tabIndex, std::move(caption), role);
}

// Every text box is txtOffset, first in the tab order.
ControlDesign OffsetBox() { return TextBoxDesign(txtOffset, 13, 39, 0); }

// No is listed second but is the Default and first in the tab order, so a hasty Enter does not
// confirm the abort.
std::vector<ControlDesign> AbortWarningButtons() {
  return {DialogButton(cmdYes, 11, 6, 1, "&Yes"), DialogButton(cmdNo, 11, 26, 0, "&No", ButtonRole::Default)};
}

// The dialogs keep to one scheme: Top + Height is 20, and twice Left plus Width is 80, here 2 x 14
// + 52. A box made 2 wider must therefore start 1 further left to stay centred.
constexpr DialogBox RangeErrorBox{.Top = 6, .Left = 14, .Height = 14, .Width = 52};
std::vector<ControlDesign> RangeErrorButton(int left) {
  return {DialogButton(cmdOK, 9, left, 0, "&OK", ButtonRole::Default)};
}

}  // namespace

std::vector<FormDesign> FormDesigns() {
  constexpr ButtonRole Default = ButtonRole::Default;
  constexpr ButtonRole Cancel = ButtonRole::Cancel;
  std::vector<FormDesign> designs;

  // One of the two options starts selected, so there is a choice even if the user touches neither.
  designs.push_back(FullScreenDesign(frmCalintro, "Welcome to the Orvel Marlet Calibration Utility",
                                     {ComboDesign(cboModel, 7, 17, 0),
                                      OptionDesign(optPrint, 16, 3, 1, OptionAtLoad::Selected),
                                      OptionDesign(optValue, 19, 3, 2, OptionAtLoad::Cleared),
                                      ScreenButton(cmdCalibrate, 3, 3, "&Calibrate", Default),
                                      ScreenButton(cmdQuit, 7, 4, "E&xit", Cancel)}));
  // Cancel belongs to Go Back here, not to Exit as on frmCalintro, so the cancel key steps back
  // instead of leaving.
  designs.push_back(FullScreenDesign(frmCalvalue, "Enter Offset Value",
                                     {OffsetBox(), ScreenButton(cmdContinue, 3, 1, "&Continue", Default),
                                      ScreenButton(cmdGoBack, 7, 2, "&Go Back", Cancel),
                                      ScreenButton(cmdQuit, 11, 3, "E&xit")}));
  designs.push_back(FullScreenDesign(frmCalprint, "",
                                     {OffsetBox(), ScreenButton(cmdContinue, 3, 1, "&Continue", Default),
                                      ScreenButton(cmdAbort, 7, 2, "&Abort", Cancel)}));
  // With no text box on this screen, the buttons' tab indices start at 0.
  designs.push_back(FullScreenDesign(frmCalconf, "Confirmation",
                                     {ScreenButton(cmdDone, 3, 0, "&Done", Default),
                                      ScreenButton(cmdReCalibrate, 7, 1, "&Re-Calibrate", Cancel)}));
  // The same controls in the same places as on frmCalprint; only the form's name tells their
  // handlers apart.
  designs.push_back(FullScreenDesign(frmCalcolor, "",
                                     {OffsetBox(), ScreenButton(cmdContinue, 3, 1, "&Continue", Default),
                                      ScreenButton(cmdAbort, 7, 2, "&Abort", Cancel)}));
  designs.push_back(FullScreenDesign(frmCalclrcf, "Enter Offset Value",
                                     {OffsetBox(), ScreenButton(cmdContinue, 3, 1, "&Continue", Default),
                                      ScreenButton(cmdReAlign, 7, 2, "&Re-Align", Cancel),
                                      ScreenButton(cmdQuit, 11, 3, "E&xit")}));

  // Unlike in the abort warnings, Yes is the Default here and stands on the right.
  designs.push_back(DialogDesign(frmCalnotic, {.Top = 6, .Left = 15, .Height = 14, .Width = 50},
                                 "Notice to color users",
                                 {DialogButton(cmdNo, 9, 6, 1, "&No"),
                                  DialogButton(cmdYes, 9, 29, 0, "&Yes", Default)}));
  designs.push_back(DialogDesign(frmCalwarn, {.Top = 4, .Left = 17, .Height = 16, .Width = 46}, "WARNING!",
                                 AbortWarningButtons()));
  // The buttons are built anew, so each warning owns its own list.
  designs.push_back(DialogDesign(frmCalwarnc, {.Top = 4, .Left = 17, .Height = 16, .Width = 46}, "WARNING!",
                                 AbortWarningButtons()));
  designs.push_back(DialogDesign(frmCalnores, {.Top = 5, .Left = 17, .Height = 15, .Width = 46},
                                 "ERROR! - Printer not responding",
                                 {DialogButton(cmdQuit, 10, 6, 1, "E&xit"),
                                  DialogButton(cmdOK, 10, 24, 0, "&OK", Default)}));
  designs.push_back(DialogDesign(frmCalrange, RangeErrorBox, "ERROR! - Value out of range", RangeErrorButton(18)));
  designs.push_back(
      DialogDesign(frmCalrangeclr, RangeErrorBox, "ERROR! - Value out of range", RangeErrorButton(18)));
  designs.push_back(
      DialogDesign(frmCalrangeclr2, RangeErrorBox, "ERROR! - Value out of range", RangeErrorButton(18)));
  // This box is 4 narrower than RangeErrorBox, and its button sits at 17 instead of 18.
  designs.push_back(DialogDesign(frmCalrncnf, {.Top = 6, .Left = 16, .Height = 14, .Width = 48},
                                 "ERROR! - Value out of range", RangeErrorButton(17)));
  return designs;
}

// Builds the whole list for each lookup; the match can be moved out because the list is discarded
// on return.
FormDesign FormDesignOf(FormName name) {
  for (FormDesign& design : FormDesigns())
    if (design.Name == name.Text) return std::move(design);
  throw std::invalid_argument("no form design " + std::string(name.Text));
}

}  // namespace marletcal
