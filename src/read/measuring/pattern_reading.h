#pragma once

#include <vector>

#include "read/measuring/measured_band.h"
#include "read/measuring/sheet_reading.h"
#include "read/measuring/upright_ink.h"

namespace marletcal {

// A pattern row as measured: its two lines' offset in steps, and where it lies.
struct MeasuredRow {
  double Offset = 0;
  std::array<ImagePoint, 4> Outline{};  // in the given image
  double Top = 0;                       // in the upright image
  double Height = 0;
};

// The pattern whose rows these are, top to bottom of the upright image. The
// offsets grow by the pattern's step from row to row; their direction tells
// whether the sheet lies upside down, their step which pattern it is, and the
// rows' count must be the pattern's for their values to be known. A row at
// either end lower than its neighbour was cut by the image's edge: it is not
// measured, as its two lines cannot be told apart, but it counts for the
// rows' places. A row cut away whole leaves the rows unplaced.
SheetResult ReadPatternRows(std::vector<MeasuredRow> rows);

}  // namespace marletcal
