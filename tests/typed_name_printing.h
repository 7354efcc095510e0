#pragma once

#include <ostream>

#include "screens/toolkit/names.h"

// Typed names print as their text in failure messages.
namespace marletcal {

inline std::ostream& operator<<(std::ostream& os, FormName name) { return os << name.Text; }

template <ControlKind Kind>
std::ostream& operator<<(std::ostream& os, ControlName<Kind> name) {
  return os << name.Text;
}

}  // namespace marletcal
