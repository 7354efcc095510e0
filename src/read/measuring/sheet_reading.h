#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "read/decoding/grey_image.h"
#include "read/decoding/saying.h"

namespace marletcal {

enum class SheetPattern { Calibration, Alignment, CalibrationConfirmation, AlignmentConfirmation };

struct ImagePoint {
  double X = 0;
  double Y = 0;
};

// One printed row found on the sheet: its value, the measured offset between
// its two lines' bars in printer steps, and where it lies in the image (the
// corners top left, top right, bottom right, bottom left) for the annotation.
struct RowReading {
  int Value = 0;
  double Offset = 0;
  std::array<ImagePoint, 4> Outline{};
  // False for a confirmation's pair of lines: they carry the value that was
  // printed, which the reader does not read off the labels; Value is then 0.
  bool ValuePlaced = true;
};

struct SheetReading {
  SheetPattern Pattern = SheetPattern::Calibration;
  // A pattern: the value to type and the fit's zero crossing. A confirmation:
  // both empty, and Residual holds the offset that remains, in steps.
  std::optional<int> Value;
  std::optional<double> Estimate;
  std::optional<double> Residual;
  double Quality = 0;   // 0 (no trust) to 1 (a perfect fit)
  bool AtLimit = false; // the crossing lies beyond the printed range
  std::vector<RowReading> Rows;  // top to bottom as printed
  // Index into Rows of the row whose value is to be typed; empty for a confirmation.
  std::optional<std::size_t> ChosenRow;
};

// A confirmation whose remaining offset is below half a step: the value was right.
inline bool WithinHalfStep(const SheetReading& reading) {
  return reading.Residual && *reading.Residual > -0.5 && *reading.Residual < 0.5;
}

enum class RefusalReason {
  NoPattern,       // no rows of bars found
  TooFewRows,      // rows found, but too few to fit
  RowsNotPlaced,   // a row cut off and the rows' values cannot be told
  PoorFit,         // offsets do not follow the values closely enough
  InksNotTold,     // a confirmation in line art, whose two inks look alike
};

struct SheetRefusal {
  RefusalReason Reason = RefusalReason::NoPattern;
  Saying Detail;  // a few words on what was seen, for people
};

using SheetResult = std::variant<SheetReading, SheetRefusal>;

// The whole reading of one sheet. Pure: no files, no output.
SheetResult ReadSheet(const GreyImage& image);
// The same, the image given up once it is shrunk for the reading (a scan
// at 300 dpi and more, a phone's photo), for a caller that needs it no more:
// the reading then holds little beside the shrunk image.
SheetResult ReadSheet(GreyImage&& image);

}  // namespace marletcal
