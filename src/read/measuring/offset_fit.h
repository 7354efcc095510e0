#pragma once

#include <optional>
#include <vector>

namespace marletcal {

// A straight line through the rows' offsets (in steps) against their values.
// Where the line crosses zero is the value that puts the rows' lines in line;
// its slope is -1 when the scale was measured right (one step of offset per
// unit of value).
struct OffsetFit {
  double Crossing = 0;
  double Slope = 0;
  double RmsResidual = 0;  // steps
  double WorstResidual = 0;
};

struct OffsetPoint {
  double Value;
  double Offset;
};

std::optional<OffsetFit> FitOffsets(const std::vector<OffsetPoint>& points);

}  // namespace marletcal
