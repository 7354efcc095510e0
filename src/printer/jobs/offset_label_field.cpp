/*
 * Builds the line from the bytes before the first field, the padded number and the bytes after it.
 */
#include "printer/jobs/offset_label_field.h"

#include <string>

namespace marletcal {
namespace {

constexpr std::string_view ValueField = "###";

Bytes RightAligned(std::int16_t value) {
  Bytes digits = std::to_string(value);
  // The size check keeps the unsigned subtraction from wrapping: "-5" gets one blank, while "-100"
  // gets none and lengthens the line.
  if (digits.size() < ValueField.size()) digits.insert(0, ValueField.size() - digits.size(), ' ');
  return digits;
}

}  // namespace

Bytes FillOffsetLabel(std::string_view offsetLabel, std::int16_t value) {
  const std::size_t field = offsetLabel.find(ValueField);
  if (field == std::string_view::npos) return Bytes(offsetLabel);
  Bytes line(offsetLabel.substr(0, field));
  line += RightAligned(value);
  line += offsetLabel.substr(field + ValueField.size());
  return line;
}

}  // namespace marletcal
