#pragma once

#include <string>
#include <string_view>

#include "catalogue/messages/language.h"
#include "read/measuring/sheet_reading.h"

namespace marletcal {

// One line, the result for people, in that language.
std::string DescribeReading(const SheetReading& reading, Language language);
// Why the sheet could not be read, with what was seen, in that language.
std::string DescribeRefusal(const SheetRefusal& refusal, Language language);
// A message of the analysis or a decoder, worded in English, in the
// language: the catalogue's message it is, with its filled-in parts
// (themselves messages where they are one); a message that is none is left
// as it is (a library's own words).
std::string InLanguage(std::string_view message, Language language);

}  // namespace marletcal
