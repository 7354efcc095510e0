#pragma once

#include <string>

#include "printer/byte_tables.h"
#include "printer/golden_streams.h"

namespace marletcal::test {

// The German print-title heads (code page 437: 84 is a-umlaut) and the
// models of the introduction screen's list, in list order.
inline const std::string PatternHead = "Justierungsmuster - ";
inline const std::string AlignmentHead = "Schwarz/Farbe-Ausrichtungsmuster - ";
inline const std::string AlignmentConfirmationHead = "Best\x84tigung der Ausrichtung von Schwarz/Farbe - ";
inline const std::string ConfirmationHead = "Best\x84tigung der Justierung - ";

// Print titles with their centring blanks over the label (80 or 136).
inline JobFrame PatternFrame(Bytes start, const std::string& model, std::size_t blanks,
                             const Bytes& label = GermanNarrowLabel) {
  return JobFrame{std::move(start), label, PatternHead + model, blanks};
}
inline JobFrame ConfirmationFrame(Bytes start, const std::string& model, std::size_t blanks) {
  return JobFrame{std::move(start), GermanNarrowLabel, ConfirmationHead + model, blanks};
}
inline JobFrame AlignmentFrame(Bytes start) {
  return JobFrame{std::move(start), GermanNarrowLabel, AlignmentHead + "Marlet TINTA", 16};
}
inline JobFrame AlignmentConfirmationFrame() {
  return JobFrame{"", GermanNarrowLabel, AlignmentConfirmationHead + "Marlet TINTA", 10};
}

// Offset values as the byte tables give them.
inline OffsetCase Value(int value) {
  for (const OffsetCase& c : CalibrationRows)
    if (c.Value == value) return c;
  for (const OffsetCase& c : ColourRows)
    if (c.Value == value) return c;
  throw std::logic_error("no table row for this value");
}

}  // namespace marletcal::test
