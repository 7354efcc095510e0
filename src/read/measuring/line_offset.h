#pragma once

#include <optional>
#include <vector>

#include "read/measuring/line_bars.h"

namespace marletcal {

// The width of a column in pixels along a line: a photo's perspective grows
// it evenly from one end of the line to the other, a lens's barrel or
// pincushion bends that growth (narrower or wider at both ends alike).
struct ColumnScale {
  double Column = 0;   // over the whole line
  double PerX = 0;     // its change per pixel along the line, at CentreX
  double CentreX = 0;  // the line's middle
  double PerX2 = 0;    // the bend: its change with the square of the distance from CentreX
  double Middle = 0;   // its width at CentreX
  double At(double x) const {
    const double d = x - CentreX;
    return Middle + (PerX + PerX2 * d) * d;
  }
};

// The width of a column in pixels, from the bars of one line: most of them
// stand one of the labels' spacings apart, every gap a whole number of
// columns. Where more than one spacing fits, the pitch nearest the guess.
std::optional<ColumnScale> ColumnPitch(const std::vector<LineBar>& bars, double guess);

// How far the second line's bars stand right of the first line's, in pixels,
// at the height where the lines meet: each bar of the second line paired with
// the first line's bar it was printed under, both followed along their common
// slope to that height; the median over the pairs, each in the columns of
// its own place on the line.
struct LineOffset {
  double Columns = 0;
  int Pairs = 0;
};
// `meeting` is the second line, whose top is where the lines meet.
std::optional<LineOffset> MeasureLineOffset(const std::vector<LineBar>& first, const std::vector<LineBar>& second,
                                            const ColumnScale& scale, const LineSpan& meeting);

}  // namespace marletcal
