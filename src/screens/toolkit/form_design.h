#pragma once

#include <string>
#include <vector>

#include "screens/toolkit/names.h"

namespace marletcal {

// The design of a form as data: every form is (re)built from it at each load.

// What Enter and Esc press: the form's Default and Cancel button.
enum class ButtonRole { Plain, Default, Cancel };

struct ControlDesign {
  ControlKind Kind = ControlKind::CommandButton;
  std::string Name{};     // its ControlName, unique within its form
  int Top = 0;            // client cells
  int Left = 0;
  int Height = 1;         // including any frame the control draws
  int Width = 1;
  int TabIndex = 0;
  bool TabStop = true;
  ButtonRole Role = ButtonRole::Plain;  // command buttons
  std::string Caption{};  // "&" marks the access key; "&&" is a literal "&"
  bool Value = false;     // option button: selected at load
  int ForeColor = 15;     // not used by command buttons (scheme entries 4 and 0)
  int BackColor = 1;
};

enum class FormBorder {
  None,    // no frame: the whole form is client area
  Framed,  // a one-cell frame with the caption in its top row
};

struct FormDesign {
  std::string Name{};     // its FormName
  std::string Caption{};  // shown only on a framed form
  int Top = 0;            // screen cells
  int Left = 0;
  int Height = 25;
  int Width = 80;
  FormBorder BorderStyle = FormBorder::None;
  int BackColor = 1;
  int ForeColor = 7;
  std::vector<ControlDesign> Controls{};
};

}  // namespace marletcal
