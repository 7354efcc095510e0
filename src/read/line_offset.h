#pragma once

#include <optional>
#include <vector>

#include "read/line_bars.h"

namespace marletcal {

// The width of a column in pixels, from the bars of one line: most of them
// stand one of the labels' spacings apart, every gap a whole number of
// columns. Where more than one spacing fits, the pitch nearest the guess.
std::optional<double> ColumnPitch(const std::vector<LineBar>& bars, double guess);

// How far the second line's bars stand right of the first line's, in pixels,
// at the height where the lines meet: each bar of the second line paired with
// the first line's bar it was printed under, both followed along their common
// slope to that height; the median over the pairs.
struct LineOffset {
  double Pixels = 0;
  int Pairs = 0;
};
// `meeting` is the second line, whose top is where the lines meet.
std::optional<LineOffset> MeasureLineOffset(const std::vector<LineBar>& first, const std::vector<LineBar>& second,
                                            double column, const LineSpan& meeting);

}  // namespace marletcal
