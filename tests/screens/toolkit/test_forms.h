#pragma once

#include <string>
#include <utility>

#include "screens/toolkit/form_design.h"

// Small form designs for the toolkit tests, shaped like the program's own.
namespace marletcal::test {

inline ControlDesign ButtonAt(std::string name, int top, int left, int width, int tabIndex, std::string caption,
                              bool isDefault = false, bool isCancel = false) {
  ControlDesign d;
  d.Kind = ControlKind::CommandButton;
  d.Name = std::move(name);
  d.Top = top;
  d.Left = left;
  d.Height = 3;
  d.Width = width;
  d.TabIndex = tabIndex;
  d.Default = isDefault;
  d.Cancel = isCancel;
  d.Caption = std::move(caption);
  return d;
}

inline ControlDesign Box(int top, int left, int tabIndex) {
  ControlDesign d;
  d.Kind = ControlKind::TextBox;
  d.Name = "txtOffset";
  d.Top = top;
  d.Left = left;
  d.Height = 3;
  d.Width = 6;
  d.TabIndex = tabIndex;
  return d;
}

inline ControlDesign OptionAt(std::string name, int top, int tabIndex, bool tabStop, bool value) {
  ControlDesign d;
  d.Kind = ControlKind::OptionButton;
  d.Name = std::move(name);
  d.Top = top;
  d.Left = 3;
  d.Height = 1;
  d.Width = 3;
  d.TabIndex = tabIndex;
  d.TabStop = tabStop;
  d.Value = value;
  return d;
}

inline ControlDesign ComboAt(int top, int left, int tabIndex) {
  ControlDesign d;
  d.Kind = ControlKind::ComboBox;
  d.Name = "cboModel";
  d.Top = top;
  d.Left = left;
  d.Height = 1;
  d.Width = 23;
  d.TabIndex = tabIndex;
  return d;
}

// A full screen with a text box and two buttons: Continue (default), Abort (cancel).
inline FormDesign EntryScreen(std::string name = "frmEntry") {
  FormDesign f;
  f.Name = std::move(name);
  f.Caption = "never shown";
  f.Controls = {Box(13, 39, 0), ButtonAt("cmdContinue", 3, 61, 16, 1, "&Continue", true),
                ButtonAt("cmdAbort", 7, 61, 16, 2, "&Abort", false, true)};
  return f;
}

// A full screen with a model list, an option group and Calibrate / Exit.
inline FormDesign ChoiceScreen() {
  FormDesign f;
  f.Name = "frmChoice";
  f.Controls = {ComboAt(7, 17, 0), OptionAt("optPrint", 16, 1, true, true),
                OptionAt("optValue", 19, 2, false, false),
                ButtonAt("cmdCalibrate", 3, 61, 16, 3, "&Calibrate", true),
                ButtonAt("cmdQuit", 7, 61, 16, 4, "E&xit", false, true)};
  return f;
}

// A framed two-button dialog at (17, 4), 46 x 16: No is default and first.
inline FormDesign WarningDialog(std::string name = "dlgWarn") {
  FormDesign f;
  f.Name = std::move(name);
  f.Caption = "WARNING!";
  f.Top = 4;
  f.Left = 17;
  f.Height = 16;
  f.Width = 46;
  f.BorderStyle = 1;
  f.Controls = {ButtonAt("cmdYes", 11, 6, 12, 1, "&Yes"), ButtonAt("cmdNo", 11, 26, 12, 0, "&No", true)};
  return f;
}

// A framed one-button dialog at (14, 6), 52 x 14.
inline FormDesign ErrorDialog(std::string name = "dlgError") {
  FormDesign f;
  f.Name = std::move(name);
  f.Caption = "ERROR!";
  f.Top = 6;
  f.Left = 14;
  f.Height = 14;
  f.Width = 52;
  f.BorderStyle = 1;
  f.Controls = {ButtonAt("cmdOK", 9, 18, 12, 0, "&OK", true)};
  return f;
}

}  // namespace marletcal::test
