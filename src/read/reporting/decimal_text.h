#pragma once

#include <string>

namespace marletcal {

// `value` with a fixed number of decimals and the given separator, whatever
// the locale, and never "-0.0" for a value that rounds to zero.
std::string DecimalText(double value, int decimals, char separator = '.');

}  // namespace marletcal
