#pragma once

#include <string_view>

namespace marletcal {

enum class ControlKind { CommandButton, OptionButton, TextBox, ComboBox };

// Forms and controls are looked up by names of their own types, declared once
// as constants beside the designs that use them: a misspelt name does not
// compile, nor does a look-up of a control as another kind.
struct FormName {
  constexpr explicit FormName(std::string_view text) : Text(text) {}
  friend constexpr bool operator==(FormName, FormName) = default;
  std::string_view Text;
};

template <ControlKind Kind>
struct ControlName {
  constexpr explicit ControlName(std::string_view text) : Text(text) {}
  friend constexpr bool operator==(ControlName, ControlName) = default;
  std::string_view Text;
};

using ButtonName = ControlName<ControlKind::CommandButton>;
using OptionName = ControlName<ControlKind::OptionButton>;
using TextBoxName = ControlName<ControlKind::TextBox>;
using ComboName = ControlName<ControlKind::ComboBox>;

}  // namespace marletcal
