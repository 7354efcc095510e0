/*
 * Writes a reading as one line of JSON, with the same keys in the same order whatever was read, so
 * that a script finds a null where a value is absent and not a missing key.
 */
#include "read/reading_json.h"

#include "read/decimal_text.h"

namespace marletcal {

const char* PatternJsonName(SheetPattern pattern) {
  switch (pattern) {
    case SheetPattern::Calibration: return "calibration";
    case SheetPattern::Alignment: return "alignment";
    case SheetPattern::CalibrationConfirmation: return "calibration-confirmation";
    case SheetPattern::AlignmentConfirmation: return "alignment-confirmation";
  }
  // Reached only by a value outside the enumeration; the switch has no default, so a compiler can
  // warn when a new pattern lacks its name.
  return "calibration";
}

std::string ReadingJson(const SheetReading& reading) {
  std::string json = std::string("{\"pattern\": \"") + PatternJsonName(reading.Pattern) + "\"";
  json += ", \"value\": " + (reading.Value ? std::to_string(*reading.Value) : std::string("null"));
  // DecimalText gets no separator here, unlike in the messages, where it may be a comma: JSON
  // takes only a point.
  json += ", \"estimate\": " + (reading.Estimate ? DecimalText(*reading.Estimate, 1) : std::string("null"));
  json += ", \"residual\": " + (reading.Residual ? DecimalText(*reading.Residual, 2) : std::string("null"));
  json += ", \"quality\": " + DecimalText(reading.Quality, 2);
  json += std::string(", \"at_limit\": ") + (reading.AtLimit ? "true" : "false");
  json += ", \"rows\": [";
  for (std::size_t i = 0; i < reading.Rows.size(); ++i) {
    if (i > 0) json += ", ";
    json += "{\"value\": " + std::to_string(reading.Rows[i].Value) + ", \"offset\": " + DecimalText(reading.Rows[i].Offset, 2) + "}";
  }
  json += "]}";
  return json;
}

}  // namespace marletcal
