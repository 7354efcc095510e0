#pragma once

#include <array>
#include <string>
#include <string_view>

#include "read/sheet_reading.h"

namespace marletcal {

// The few sentences the reader says to people, in one language. {1}, {2}...
// stand for what is filled in.
struct ReadingTexts {
  std::array<std::string_view, 4> PatternNames;  // in SheetPattern's order
  std::string_view ValueToType;    // {1} pattern, {2} value, {3} estimate, {4} quality
  std::string_view ValueAtLimit;   // {1} pattern, {2} the nearest end value
  std::string_view OffsetWithin;   // {1} pattern, {2} remaining offset
  std::string_view OffsetBeyond;   // {1} pattern, {2} remaining offset
  std::string_view Refused;        // {1} the reason
  std::array<std::string_view, 5> Reasons;  // in RefusalReason's order
  char DecimalSeparator = '.';
};

// The texts of the language, one of the five the build knows (English for
// any other).
const ReadingTexts& ReadingTextsIn(std::string_view language);

// One line, the result for people.
std::string DescribeReading(const SheetReading& reading, const ReadingTexts& texts);
// Why the sheet could not be read, with what was seen.
std::string DescribeRefusal(const SheetRefusal& refusal, const ReadingTexts& texts);

}  // namespace marletcal
