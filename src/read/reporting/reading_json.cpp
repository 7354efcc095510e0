/*
 * Builds the JSON by appending pieces in a fixed order, with absent optionals written as null and
 * fractions passed through DecimalText with its default point. No string is escaped, since the
 * only text value comes from PatternJsonName's fixed names.
 */
#include "read/reporting/reading_json.h"

#include "read/reporting/decimal_text.h"

namespace marletcal {

const char* PatternJsonName(SheetPattern pattern) {
  switch (pattern) {
    case SheetPattern::Calibration: return "calibration";
    case SheetPattern::Alignment: return "alignment";
    case SheetPattern::CalibrationConfirmation: return "calibration-confirmation";
    case SheetPattern::AlignmentConfirmation: return "alignment-confirmation";
  }
  // Reached only by a value outside the enum; the switch has no default.
  return "calibration";
}

std::string ReadingJson(const SheetReading& reading) {
  // One side must be a std::string, as two char pointers cannot be added.
  std::string json = std::string("{\"pattern\": \"") + PatternJsonName(reading.Pattern) + "\"";
  json += ", \"value\": " + (reading.Value ? std::to_string(*reading.Value) : std::string("null"));
  json += ", \"estimate\": " + (reading.Estimate ? DecimalText(*reading.Estimate, 1) : std::string("null"));
  json += ", \"residual\": " + (reading.Residual ? DecimalText(*reading.Residual, 2) : std::string("null"));
  json += ", \"quality\": " + DecimalText(reading.Quality, 2);
  json += std::string(", \"at_limit\": ") + (reading.AtLimit ? "true" : "false");
  json += ", \"rows\": [";
  for (std::size_t i = 0; i < reading.Rows.size(); ++i) {
    // The comma goes before each row but the first, so no rows gives a valid [].
    if (i > 0) json += ", ";
    const RowReading& row = reading.Rows[i];
    // A confirmation's rows carry the printed value, which is not read.
    json += "{\"value\": " + (row.ValuePlaced ? std::to_string(row.Value) : std::string("null")) +
            ", \"offset\": " + DecimalText(row.Offset, 2) + "}";
  }
  json += "]}";
  return json;
}

}  // namespace marletcal
