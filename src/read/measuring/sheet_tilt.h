#pragma once

#include "read/decoding/grey_image.h"
#include "read/measuring/paper_level.h"

namespace marletcal {

// How the sheet lies turned in the image, as the slope dx/dy its vertical
// strokes take. Found from the printed lines, the sharpest horizontal bands
// of ink: the bars themselves would mislead, as the second lines' bars of a
// pattern stand on a slant from row to row. Upside down has the same slope.
// Searched up to `most` either way: MaxTiltSlope a little over 11 degrees
// (10 of rotation and room for a photo's tilt), WideTiltSlope about 22 (10
// of rotation and the 12 that a photo's corners, each moved by 8%, slant the
// rows by), where a wider search finds steep slants that are no turn in
// other sheets (a dead nozzle's white lines across every bar).
inline constexpr double MaxTiltSlope = 0.2;
inline constexpr double WideTiltSlope = 0.4;
double SheetTilt(const GreyImage& image, const PaperLevel& paper, double most = MaxTiltSlope);

}  // namespace marletcal
