#include "read/measuring/sheet_tilt.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "read/measuring/column_ink.h"
#include "read/measuring/nearest_int.h"

namespace marletcal {
namespace {

// Pixels this much darker than their paper count as ink.
constexpr double InkContrast = 0.4;
// The same in whole numbers, grey * GreyShare < level * LevelShare, which the
// compiler takes many pixels at a time.
constexpr int GreyShare = 5;
constexpr int LevelShare = 3;
constexpr bool SharesAgree() {
  for (int level = 0; level < 256; ++level)
    for (int grey = 0; grey < 256; ++grey)
      if ((grey < level * (1 - InkContrast)) != (grey * GreyShare < level * LevelShare)) return false;
  return true;
}
static_assert(SharesAgree(), "the whole-number shares must tell ink as the contrast does, for every byte");
static_assert(255 * GreyShare <= 0xffff && 255 * LevelShare <= 0xffff, "the shares' products fit in 16 bits");

// The image's ink pixels row by row; eight at a time passed over when none
// is ink (most of a sheet is bare paper).
ColumnInk InkPixels(const GreyImage& image, const PaperLevel& paper) {
  ColumnInk ink(image.Width, 0);
  const auto width = static_cast<std::size_t>(image.Width);
  std::vector<std::uint8_t> inked(width);
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* grey = &image.Pixels[static_cast<std::size_t>(y) * width];
    // In 16 bits, eight pixels to a vector.
    for (int x = 0; x < image.Width; ++x)
      inked[static_cast<std::size_t>(x)] =
          static_cast<std::uint16_t>(grey[static_cast<std::size_t>(x)] * GreyShare) <
          static_cast<std::uint16_t>(static_cast<int>(paper.Level(x, y)) * LevelShare);
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8) {
      std::uint64_t word;
      std::memcpy(&word, &inked[x], sizeof word);
      if (word == 0) continue;
      for (std::size_t i = x; i < x + 8; ++i)
        if (inked[i]) ink.Add(static_cast<int>(i), y);
    }
    for (; x < width; ++x)
      if (inked[x]) ink.Add(static_cast<int>(x), y);
  }
  ink.Group();
  return ink;
}

// How sharply the ink piles up in pixel rows once the lines' slope dy/dx is
// taken out: the lines' edges sharpest, the rows' counts change most abruptly
// from one to the next. (The counts' own squares would hardly tell a slight
// turn from none, the middle of a band being flat.)
double Sharpness(const ColumnInk& ink, double rowSlope, int width, int height, ColumnInk::Counting& counting) {
  const int reach = static_cast<int>(std::ceil(std::abs(rowSlope) * width)) + 2;
  return ink.Sharpness(rowSlope, reach, height + 2 * reach, counting);
}

}  // namespace

double SheetTilt(const GreyImage& image, const PaperLevel& paper, double most) {
  const ColumnInk ink = InkPixels(image, paper);
  if (ink.Empty()) return 0;
  // Coarse, then a tenth of it about the best: the finer step moves a line's
  // ends by about a pixel across a page.
  double best = 0;
  double bestScore = -1;
  const double coarse = 0.005;
  ColumnInk::Counting counting;
  const auto tryRowSlope = [&](double s) {
    const double score = Sharpness(ink, s, image.Width, image.Height, counting);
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
