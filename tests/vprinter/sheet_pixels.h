#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "vprinter/sheet_raster.h"

namespace marletcal::test {

// Ink as the eye sorts it: black is dark in every channel, magenta keeps its
// red and blue.
inline bool AnyInk(Rgb p) { return p.G < 128; }
inline bool BlackInk(Rgb p) { return p.G < 128 && p.R < 128; }
inline bool MagentaInk(Rgb p) { return p.G < 128 && p.R >= 128 && p.B >= 64; }

using InkTest = std::function<bool(Rgb)>;

// The runs of pixel rows that hold ink, top to bottom: [first, last].
inline std::vector<std::pair<int, int>> InkBands(const SheetRaster& r, const InkTest& ink) {
  std::vector<std::pair<int, int>> bands;
  int start = -1;  // of the band under way
  for (int y = 0; y <= r.Height(); ++y) {
    bool inked = false;
    for (int x = 0; y < r.Height() && x < r.Width() && !inked; ++x) inked = ink(r.At(x, y));
    if (inked && start < 0) start = y;
    if (!inked && start >= 0) {
      bands.emplace_back(start, y - 1);
      start = -1;
    }
  }
  return bands;
}

// The mean x of the inked pixels in rows [y0, y1] and columns [x0, x1).
inline std::optional<double> InkCentreX(const SheetRaster& r, int y0, int y1, int x0, int x1, const InkTest& ink) {
  double sum = 0;
  int count = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (ink(r.At(x, y))) {
        sum += x;
        ++count;
      }
  if (count == 0) return std::nullopt;
  return sum / count;
}

}  // namespace marletcal::test
