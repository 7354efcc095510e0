#pragma once

#include <cstdint>
#include <vector>

#include "read/measuring/ink_image.h"

namespace marletcal {

// One bar of a printed line, its centre line fitted through the centroid of
// each pixel row: X at the height Y, and the slope dx/dy that a photo's
// perspective leaves.
struct LineBar {
  double X = 0;
  double Y = 0;
  double Slope = 0;
  double Darkness = 0;  // the mean of each pixel row's darkest ink on it, 0..255
};

// Where a printed line lies: rows [Top, Bottom) where it crosses CentreX,
// climbing by Slope (dy/dx) across the image.
// Its height may change by HeightPerX a pixel to the right (a photo's
// perspective).
struct LineSpan {
  double Top = 0;
  double Bottom = 0;
  double Slope = 0;
  double CentreX = 0;
  double HeightPerX = 0;
  double Bow = 0;  // as a lens bows it: lower by Bow times the square of x's distance from CentreX
  double TopAt(double x) const { return Top + Slope * (x - CentreX) + Bow * (x - CentreX) * (x - CentreX); }
  double Height() const { return Bottom - Top; }
  double HeightAt(double x) const { return Height() + HeightPerX * (x - CentreX); }
};

// For each x of the image: in how many of a line's rows ink of `threshold` or
// more lies within `reach` pixels of x. The line's k-th row at x is the image
// row firstRow[x] + k, where k < rowsAt[x]; rows off the image hold none.
std::vector<int> RowsWithInkNear(const InkImage& ink, std::uint8_t threshold, const std::vector<int>& firstRow,
                                 const std::vector<int>& rowsAt, int reach);

// The bars of the line: the strokes with ink in nearly every row of the line,
// where letters leave gaps. Left to right.
std::vector<LineBar> FindLineBars(const InkImage& ink, std::uint8_t threshold, const LineSpan& line, double column);

}  // namespace marletcal
