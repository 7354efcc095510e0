#pragma once

#include "screens/toolkit/control.h"

namespace marletcal {

// An option button; all option buttons of one form are one group, so
// selecting one clears the others.
class OptionButton final : public Control {
 public:
  OptionButton(Form& form, ControlDesign design);

  bool Value() const { return value_; }
  // True selects it and clears the others of the group; false only clears it.
  void SetValue(bool value);

  void Reset() override;
  bool IsTabStop() const override;
  void Draw(CellBuffer& screen, int column, int row, const ColourScheme& scheme,
            bool focused) const override;
  bool HandleKey(const KeyEvent& key) override;
  void HandleClick(int column, int row) override;
  // On the mark between the brackets.
  CursorPosition CursorAt(int column, int row) const override;

 private:
  friend class Form;
  void SetValueQuietly(bool value) { value_ = value; }
  bool value_ = false;
};

}  // namespace marletcal
