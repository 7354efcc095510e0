#pragma once

#include <string>
#include <vector>

#include "screens/toolkit/form_design.h"

namespace marletcal {

// The shapes the program's forms are made of, each control named by its typed
// name, which fixes its kind. Colours are the designs' defaults: fields bright
// white on blue, forms white on blue.

// A framed push button three rows high.
ControlDesign ButtonDesign(ButtonName name, int top, int left, int width, int tabIndex, std::string caption,
                           ButtonRole role = ButtonRole::Plain);

// A framed text box with one input row of four columns.
ControlDesign TextBoxDesign(TextBoxName name, int top, int left, int tabIndex);

// A group's selected option is its tab stop; a cleared one is reached by the
// arrow keys only.
enum class OptionAtLoad { Selected, Cleared };
ControlDesign OptionDesign(OptionName name, int top, int left, int tabIndex, OptionAtLoad atLoad);

// A one-row drop-down list 23 columns wide.
ControlDesign ComboDesign(ComboName name, int top, int left, int tabIndex);

// The whole 80 x 25 screen, no frame: the caption is never shown.
FormDesign FullScreenDesign(FormName name, std::string caption, std::vector<ControlDesign> controls);

// Where a framed dialog stands on the screen.
struct DialogBox {
  int Top = 0;
  int Left = 0;
  int Height = 0;
  int Width = 0;
};
FormDesign DialogDesign(FormName name, DialogBox box, std::string caption, std::vector<ControlDesign> controls);

}  // namespace marletcal
