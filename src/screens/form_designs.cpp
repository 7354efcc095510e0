#include "screens/form_designs.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace marletcal {

namespace {

// Shared by every form: white text on blue; the controls' fields bright white
// on blue; command buttons blue, their caption colours from the scheme.
constexpr int FormBack = 1;
constexpr int FormFore = 7;
constexpr int FieldFore = 15;

ControlDesign Button(std::string name, int top, int left, int width, int tabIndex, std::string caption,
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
  d.ForeColor = FieldFore;
  d.BackColor = FormBack;
  return d;
}

// A command button in the right-hand column of a full screen.
ControlDesign ScreenButton(std::string name, int top, int tabIndex, std::string caption,
                           bool isDefault = false, bool isCancel = false) {
  return Button(std::move(name), top, 61, 16, tabIndex, std::move(caption), isDefault, isCancel);
}

ControlDesign DialogButton(std::string name, int top, int left, int tabIndex, std::string caption,
                           bool isDefault = false) {
  return Button(std::move(name), top, left, 12, tabIndex, std::move(caption), isDefault);
}

// Every text box is txtOffset: framed, one text row of four columns.
ControlDesign OffsetBox() {
  ControlDesign d;
  d.Kind = ControlKind::TextBox;
  d.Name = "txtOffset";
  d.Top = 13;
  d.Left = 39;
  d.Height = 3;
  d.Width = 6;
  d.TabIndex = 0;
  d.ForeColor = FieldFore;
  d.BackColor = FormBack;
  return d;
}

ControlDesign Option(std::string name, int top, int tabIndex, bool tabStop, bool value) {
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
  d.ForeColor = FieldFore;
  d.BackColor = FormBack;
  return d;
}

ControlDesign ModelCombo() {
  ControlDesign d;
  d.Kind = ControlKind::ComboBox;
  d.Name = "cboModel";
  d.Top = 7;
  d.Left = 17;
  d.Height = 1;
  d.Width = 23;
  d.TabIndex = 0;
  d.ForeColor = FieldFore;
  d.BackColor = FormBack;
  return d;
}

FormDesign FullScreen(std::string name, std::string caption, std::vector<ControlDesign> controls) {
  FormDesign f;
  f.Name = std::move(name);
  f.Caption = std::move(caption);
  f.Top = 0;
  f.Left = 0;
  f.Height = 25;
  f.Width = 80;
  f.BorderStyle = 0;
  f.BackColor = FormBack;
  f.ForeColor = FormFore;
  f.Controls = std::move(controls);
  return f;
}

FormDesign Dialog(std::string name, int top, int left, int height, int width, std::string caption,
                  std::vector<ControlDesign> controls) {
  FormDesign f;
  f.Name = std::move(name);
  f.Caption = std::move(caption);
  f.Top = top;
  f.Left = left;
  f.Height = height;
  f.Width = width;
  f.BorderStyle = 1;
  f.BackColor = FormBack;
  f.ForeColor = FormFore;
  f.Controls = std::move(controls);
  return f;
}

std::vector<ControlDesign> AbortWarningButtons() {
  return {DialogButton("cmdYes", 11, 6, 1, "&Yes"), DialogButton("cmdNo", 11, 26, 0, "&No", true)};
}

std::vector<ControlDesign> RangeErrorButton(int left) { return {DialogButton("cmdOK", 9, left, 0, "&OK", true)}; }

}  // namespace

std::vector<FormDesign> FormDesigns() {
  const bool isDefault = true;
  const bool isCancel = true;
  std::vector<FormDesign> designs;

  designs.push_back(FullScreen("frmCalintro", "Welcome to the Orvel Marlet Calibration Utility",
                               {ModelCombo(),
                                Option("optPrint", 16, 1, true, true),
                                Option("optValue", 19, 2, false, false),
                                ScreenButton("cmdCalibrate", 3, 3, "&Calibrate", isDefault),
                                ScreenButton("cmdQuit", 7, 4, "E&xit", false, isCancel)}));
  designs.push_back(FullScreen("frmCalvalue", "Enter Offset Value",
                               {OffsetBox(),
                                ScreenButton("cmdContinue", 3, 1, "&Continue", isDefault),
                                ScreenButton("cmdGoBack", 7, 2, "&Go Back", false, isCancel),
                                ScreenButton("cmdQuit", 11, 3, "E&xit")}));
  designs.push_back(FullScreen("frmCalprint", "",
                               {OffsetBox(),
                                ScreenButton("cmdContinue", 3, 1, "&Continue", isDefault),
                                ScreenButton("cmdAbort", 7, 2, "&Abort", false, isCancel)}));
  designs.push_back(FullScreen("frmCalconf", "Confirmation",
                               {ScreenButton("cmdDone", 3, 0, "&Done", isDefault),
                                ScreenButton("cmdReCalibrate", 7, 1, "&Re-Calibrate", false, isCancel)}));
  designs.push_back(FullScreen("frmCalcolor", "",
                               {OffsetBox(),
                                ScreenButton("cmdContinue", 3, 1, "&Continue", isDefault),
                                ScreenButton("cmdAbort", 7, 2, "&Abort", false, isCancel)}));
  designs.push_back(FullScreen("frmCalclrcf", "Enter Offset Value",
                               {OffsetBox(),
                                ScreenButton("cmdContinue", 3, 1, "&Continue", isDefault),
                                ScreenButton("cmdReAlign", 7, 2, "&Re-Align", false, isCancel),
                                ScreenButton("cmdQuit", 11, 3, "E&xit")}));

  designs.push_back(Dialog("frmCalnotic", 6, 15, 14, 50, "Notice to color users",
                           {DialogButton("cmdNo", 9, 6, 1, "&No"),
                            DialogButton("cmdYes", 9, 29, 0, "&Yes", isDefault)}));
  designs.push_back(Dialog("frmCalwarn", 4, 17, 16, 46, "WARNING!", AbortWarningButtons()));
  designs.push_back(Dialog("frmCalwarnc", 4, 17, 16, 46, "WARNING!", AbortWarningButtons()));
  designs.push_back(Dialog("frmCalnores", 5, 17, 15, 46, "ERROR! - Printer not responding",
                           {DialogButton("cmdQuit", 10, 6, 1, "E&xit"),
                            DialogButton("cmdOK", 10, 24, 0, "&OK", isDefault)}));
  designs.push_back(Dialog("frmCalrange", 6, 14, 14, 52, "ERROR! - Value out of range", RangeErrorButton(18)));
  designs.push_back(Dialog("frmCalrangeclr", 6, 14, 14, 52, "ERROR! - Value out of range", RangeErrorButton(18)));
  designs.push_back(Dialog("frmCalrangeclr2", 6, 14, 14, 52, "ERROR! - Value out of range", RangeErrorButton(18)));
  designs.push_back(Dialog("frmCalrncnf", 6, 16, 14, 48, "ERROR! - Value out of range", RangeErrorButton(17)));
  return designs;
}

FormDesign FormDesignOf(std::string_view name) {
  for (FormDesign& design : FormDesigns())
    if (design.Name == name) return std::move(design);
  throw std::invalid_argument("no form design " + std::string(name));
}

}  // namespace marletcal
