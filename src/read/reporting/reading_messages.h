#pragma once

#include <string>

#include "catalogue/messages/language.h"
#include "read/measuring/sheet_reading.h"

namespace marletcal {

// One line, the result for people, in that language.
std::string DescribeReading(const SheetReading& reading, Language language);
// Why the sheet could not be read, with what was seen, in that language.
std::string DescribeRefusal(const SheetRefusal& refusal, Language language);

}  // namespace marletcal
