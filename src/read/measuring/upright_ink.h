#pragma once

#include "read/decoding/grey_image.h"
#include "read/measuring/ink_image.h"
#include "read/measuring/paper_level.h"
#include "read/measuring/sheet_reading.h"

namespace marletcal {

// Where a pixel of the upright ink image lies in the image as given: the
// reading works turned by the strokes' slope and shrunk by a factor.
struct UprightFrame {
  double Slope = 0;       // dx/dy of the strokes in the shrunk image
  double Factor = 1;      // shrunk pixels to given pixels
  double SourceCentreX = 0;
  double SourceCentreY = 0;
  double UprightCentreX = 0;
  double UprightCentreY = 0;
  // The shrunk image's height before it was given a quarter turn clockwise
  // (a photo stored sideways without a tag saying so); 0 when it was not.
  double TurnedHeight = 0;

  // The point of the given image.
  ImagePoint ToImage(double u, double v) const;
};

struct UprightInk {
  InkImage Ink;
  UprightFrame Frame;
};

// The ink of the shrunk image turned so that the strokes stand vertical, on a
// canvas large enough to lose no corner, measured against the paper beside it.
UprightInk TurnUpright(const GreyImage& image, const PaperLevel& paper, double slope, double factor);

}  // namespace marletcal
