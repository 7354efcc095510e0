#pragma once

#include <string>

#include "read/measuring/sheet_reading.h"

namespace marletcal {

// The reading for scripts, one line:
//   {"pattern": "calibration", "value": 3, "estimate": 2.6, "residual": null,
//    "quality": 0.97, "at_limit": false, "rows": [{"value": 20, "offset": -17.42}, ...]}
// A confirmation has "value" and "estimate" null and "residual" the offset
// that remains, in steps, and its rows' "value" null (the printed value is
// not read). Fractions with a point, whatever the locale.
std::string ReadingJson(const SheetReading& reading);

// The pattern's name in the JSON: "calibration", "alignment",
// "calibration-confirmation", "alignment-confirmation".
const char* PatternJsonName(SheetPattern pattern);

}  // namespace marletcal
