#pragma once

#include <array>
#include <string>
#include <string_view>

#include "read/read_command_line.h"
#include "read/sheet_reading.h"

namespace marletcal {

// The words of the reading and of the decoders that reach people: the
// refusals' details and the failures, as the analysis and the decoders word
// them in English. Each language's Phrases hold them in this order; {1},
// {2}... stand for what the analysis fills in (counts, a file's name, the
// system's or a library's own words).
inline constexpr std::size_t PhraseCount = 32;
// The program's own among them.
inline constexpr std::size_t OutOfMemoryPhrase = 23;
inline constexpr std::size_t ResultNotWrittenPhrase = 30;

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
  std::array<std::string_view, 6> UsageErrors;  // in UsageProblem's order; {1} the option or file
  std::string_view SeeHelp;  // {1} a usage error
  std::string_view Help;     // all of --help
  std::array<std::string_view, PhraseCount> Phrases;
};

// The texts of the language, one of the five the build knows (English for
// any other).
const ReadingTexts& ReadingTextsIn(std::string_view language);

// One line, the result for people.
std::string DescribeReading(const SheetReading& reading, const ReadingTexts& texts);
// Why the sheet could not be read, with what was seen.
std::string DescribeRefusal(const SheetRefusal& refusal, const ReadingTexts& texts);
// A usage error, with where to find the usage.
std::string DescribeUsageError(const UsageError& error, const ReadingTexts& texts);
// A message of the analysis or a decoder in the language: the phrase it
// is, with its filled-in parts (themselves phrases where they are one); a
// message that is none is left as it is.
std::string InLanguage(std::string_view message, const ReadingTexts& texts);

}  // namespace marletcal
