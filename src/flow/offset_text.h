#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marletcal {

// What a typed Offset Value reads as: leading blanks skipped, "&H" hex and
// "&O"/"&digit" octal forms, or a decimal number with sign, point and E/D
// exponent (blanks inside it skipped); reading stops at the first character
// that cannot continue the number, and a text that begins with none reads as
// 0. None when the number is too large to be represented at all.
std::optional<double> ReadOffsetNumber(std::string_view text);

struct OffsetCheck {
  bool Accepted = false;
  // What the target holds afterwards: the rounded number, or the sentinel
  // limit + 1 for an empty text, a zero not typed as "0", or a number that does
  // not fit 16 bits.
  std::int16_t Target = 0;
};

// The acceptance rule for a typed value against -limit..limit.
OffsetCheck CheckOffsetText(std::string_view text, std::int16_t limit);

}  // namespace marletcal
