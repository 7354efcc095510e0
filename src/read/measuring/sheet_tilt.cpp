#include "read/measuring/sheet_tilt.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "read/measuring/column_ink.h"
#include "read/measuring/nearest_int.h"

namespace marletcal {
namespace {

// Pixels this much darker than their paper count as ink.
constexpr double InkContrast = 0.4;

// How sharply the ink piles up in pixel rows once the lines' slope dy/dx is
// taken out: the lines' edges sharpest, the rows' counts change most abruptly
// from one to the next. (The counts' own squares would hardly tell a slight
// turn from none, the middle of a band being flat.)
double Sharpness(const ColumnInk& ink, double rowSlope, int width, int height, std::vector<std::int32_t>& steps) {
  const int reach = static_cast<int>(std::ceil(std::abs(rowSlope) * width)) + 2;
  return ink.Sharpness(rowSlope, reach, height + 2 * reach, steps);
}

}  // namespace

double SheetTilt(const GreyImage& image, const PaperLevel& paper, double most) {
  ColumnInk ink(image.Width, 0);
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      if (image.At(x, y) < paper.Level(x, y) * (1 - InkContrast)) ink.Add(x, y);
  ink.Group();
  if (ink.Empty()) return 0;
  // Coarse, then a tenth of it about the best: the finer step moves a line's
  // ends by about a pixel across a page.
  double best = 0;
  double bestScore = -1;
  const double coarse = 0.005;
  std::vector<std::int32_t> steps;
  const auto tryRowSlope = [&](double s) {
    const double score = Sharpness(ink, s, image.Width, image.Height, steps);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  };
  for (double s = -most; s <= most + 1e-9; s += coarse) tryRowSlope(s);
  const double centre = best;
  for (int i = -10; i <= 10; ++i) tryRowSlope(centre + i * coarse / 10);
  // A line turned by an angle climbs tan(angle) to the right; a vertical
  // stroke then leans left by as much.
  return -best;
}

}  // namespace marletcal
