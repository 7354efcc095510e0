#pragma once

#include <cstdint>
#include <vector>

#include "read/measuring/ink_image.h"

namespace marletcal {

// A run of pixel rows holding ink, with bare paper above and below: a printed
// line, or lines printed without a gap (a pattern row's two lines, whose bars
// meet). [Top, Bottom) where it crosses CentreX; it climbs by Slope (dy/dx),
// as a photo's perspective turns the rows at the top of a sheet and those at
// its bottom differently.
struct InkBand {
  int Top = 0;
  int Bottom = 0;
  double Slope = 0;
  double CentreX = 0;
  // Its height's change per pixel to the right: its top and bottom edges
  // converge in a photo's perspective, the bottom climbing by Slope + HeightPerX.
  double HeightPerX = 0;
  // A lens's barrel or pincushion bows it: its edges stand lower by Bow times
  // the square of the distance from CentreX.
  double Bow = 0;
  int Height() const { return Bottom - Top; }
  double TopAt(double x) const { return Top + Slope * (x - CentreX) + Bow * (x - CentreX) * (x - CentreX); }
};

// Found in the middle half of the image's width, where a slant shifts a band
// least, then each followed across the whole width along its own slant.
std::vector<InkBand> FindInkBands(const InkImage& ink, std::uint8_t threshold);

}  // namespace marletcal
