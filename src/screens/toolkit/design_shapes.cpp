/*
 * Builds the design records from which forms and their controls are made, filling in the sizes and
 * styles that each shape fixes. Callers give only what differs between forms. Members not named
 * here keep the defaults of the design types, and those that are named must follow their
 * declaration order, as the language demands.
 */
#include "screens/toolkit/design_shapes.h"

#include <utility>

namespace marletcal {

ControlDesign ButtonDesign(ButtonName name, int top, int left, int width, int tabIndex, std::string caption,
                           ButtonRole role) {
  return {.Kind = ControlKind::CommandButton, .Name = std::string(name.Text), .Top = top, .Left = left,
          .Height = 3, .Width = width, .TabIndex = tabIndex, .Role = role, .Caption = std::move(caption)};
}

ControlDesign TextBoxDesign(TextBoxName name, int top, int left, int tabIndex) {
  // The sizes include the frame: 3 rows by 6 columns leave 1 row by 4 columns inside.
  return {.Kind = ControlKind::TextBox, .Name = std::string(name.Text), .Top = top, .Left = left, .Height = 3,
          .Width = 6, .TabIndex = tabIndex};
}

ControlDesign OptionDesign(OptionName name, int top, int left, int tabIndex, OptionAtLoad atLoad) {
  // One flag sets both the value and the tab stop, so the two agree at load.
  const bool selected = atLoad == OptionAtLoad::Selected;
  return {.Kind = ControlKind::OptionButton, .Name = std::string(name.Text), .Top = top, .Left = left,
          .Height = 1, .Width = 3, .TabIndex = tabIndex, .TabStop = selected, .Value = selected};
}

ControlDesign ComboDesign(ComboName name, int top, int left, int tabIndex) {
  // The closed field shows at most 22 characters, as the arrow takes the last of the 23 columns.
  return {.Kind = ControlKind::ComboBox, .Name = std::string(name.Text), .Top = top, .Left = left, .Height = 1,
          .Width = 23, .TabIndex = tabIndex};
}

FormDesign FullScreenDesign(FormName name, std::string caption, std::vector<ControlDesign> controls) {
  // Position, size and border are left to the FormDesign defaults, so changing those changes these
  // forms.
  return {.Name = std::string(name.Text), .Caption = std::move(caption), .Controls = std::move(controls)};
}

FormDesign DialogDesign(FormName name, DialogBox box, std::string caption, std::vector<ControlDesign> controls) {
  return {.Name = std::string(name.Text), .Caption = std::move(caption), .Top = box.Top, .Left = box.Left,
          .Height = box.Height, .Width = box.Width, .BorderStyle = FormBorder::Framed,
          .Controls = std::move(controls)};
}

}  // namespace marletcal
