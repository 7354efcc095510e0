#pragma once

#include "read/grey_image.h"
#include "read/paper_level.h"

namespace marletcal {

// How the sheet lies turned in the image, as the slope dx/dy its vertical
// strokes take. Found from the printed lines, the sharpest horizontal bands
// of ink: the bars themselves would mislead, as the second lines' bars of a
// pattern stand on a slant from row to row. Upside down has the same slope.
// Searched up to MaxTiltSlope either way (a little over 11 degrees: 10 of
// rotation and room for a photo's tilt).
inline constexpr double MaxTiltSlope = 0.2;
double SheetTilt(const GreyImage& image, const PaperLevel& paper);

}  // namespace marletcal
