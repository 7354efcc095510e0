#pragma once

#include <string>
#include <vector>

namespace marletcal {

// The design of a form as data: every form is (re)built from it at each load.

enum class ControlKind { CommandButton, OptionButton, TextBox, ComboBox };

struct ControlDesign {
  ControlKind Kind = ControlKind::CommandButton;
  std::string Name;       // unique within its form: "cmdContinue"
  int Top = 0;            // client cells
  int Left = 0;
  int Height = 1;         // including any frame the control draws
  int Width = 1;
  int TabIndex = 0;
  bool TabStop = true;
  bool Default = false;   // command button pressed by Enter
  bool Cancel = false;    // command button pressed by Esc
  std::string Caption;    // "&" marks the access key; "&&" is a literal "&"
  bool Value = false;     // option button: selected at load
  int ForeColor = 15;     // not used by command buttons (scheme entries 4 and 0)
  int BackColor = 1;
};

struct FormDesign {
  std::string Name;       // "frmCalintro"
  std::string Caption;    // shown only when BorderStyle is 1
  int Top = 0;            // screen cells
  int Left = 0;
  int Height = 25;
  int Width = 80;
  int BorderStyle = 0;    // 0: no frame, whole form is client area; 1: one-cell frame with caption
  int BackColor = 1;
  int ForeColor = 7;
  std::vector<ControlDesign> Controls;
};

}  // namespace marletcal
