/*
 * Rounds halves away from zero before formatting, so 0.125 at two decimals gives 0.13.
 */
#include "read/reporting/decimal_text.h"

#include <charconv>
#include <cmath>

namespace marletcal {

std::string DecimalText(double value, int decimals, char separator) {
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  // Negative zero equals 0 and becomes plain zero here; otherwise -0.004 would print as -0.00.
  if (rounded == 0) rounded = 0;
  char text[64];
  // to_chars does not look at the locale.
  const auto result = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, decimals);
  std::string out(text, result.ptr);
  for (char& c : out) {
    if (c == '.') c = separator;
  }
  return out;
}

}  // namespace marletcal
