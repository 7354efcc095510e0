/*
 * Shrinks a grey image by a whole factor, averaging square blocks of pixels. ReductionFactor picks
 * the factor from the image's size alone, and ReduceImage applies it. For each output row,
 * AddBlockRow adds the block's source rows into one running sum per output column, which is then
 * divided by the block's area.
 */
#include "read/reduced_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace marletcal {
namespace {

constexpr double LeastPixelsPerInch = 140;
constexpr double AssumedShortSideInches = 8.5;

}  // namespace

// The largest factor that still leaves 140 pixels per assumed inch: a short side of 2550 gives 300
// per inch, 300 / 140 = 2.14, so 2. Small images get 1, never 0, by which ReduceImage would
// divide.
int ReductionFactor(const GreyImage& image) {
  const double perInch = std::min(image.Width, image.Height) / AssumedShortSideInches;
  return std::max(1, static_cast<int>(std::floor(perInch / LeastPixelsPerInch)));
}

namespace {

// One row of blocks summed into `sums`: the factor a constant for the common
// factors, so that the inner loop unrolls.
template <int Factor>
void AddBlockRow(const std::uint8_t* row, std::vector<std::uint32_t>& sums) {
  for (std::size_t ox = 0; ox < sums.size(); ++ox) {
    std::uint32_t s = 0;
    for (int dx = 0; dx < Factor; ++dx) s += row[ox * Factor + static_cast<std::size_t>(dx)];
    sums[ox] += s;
  }
}

void AddBlockRow(const std::uint8_t* row, int factor, std::vector<std::uint32_t>& sums) {
  switch (factor) {
    case 2: return AddBlockRow<2>(row, sums);
    case 3: return AddBlockRow<3>(row, sums);
    case 4: return AddBlockRow<4>(row, sums);
    default:
      for (std::size_t ox = 0; ox < sums.size(); ++ox) {
        std::uint32_t s = 0;
        for (int dx = 0; dx < factor; ++dx) s += row[ox * static_cast<std::size_t>(factor) + static_cast<std::size_t>(dx)];
        sums[ox] += s;
      }
  }
}

}  // namespace

GreyImage ReduceImage(const GreyImage& image, int factor) {
  GreyImage out;
  // Division rounds down, so columns and rows that don't fill a whole block at the right and
  // bottom are dropped.
  out.Width = image.Width / factor;
  out.Height = image.Height / factor;
  out.DotsPerInch = image.DotsPerInch / factor;
  out.Pixels.resize(static_cast<std::size_t>(out.Width) * static_cast<std::size_t>(out.Height));
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(out.Width));
  const auto area = static_cast<std::uint32_t>(factor * factor);
  for (int oy = 0; oy < out.Height; ++oy) {
    // AddBlockRow only adds, so the sums must restart for each output row.
    std::fill(sums.begin(), sums.end(), 0u);
    for (int dy = 0; dy < factor; ++dy)
      AddBlockRow(&image.Pixels[static_cast<std::size_t>(oy * factor + dy) * static_cast<std::size_t>(image.Width)], factor,
                  sums);
    std::uint8_t* dst = &out.Pixels[static_cast<std::size_t>(oy) * static_cast<std::size_t>(out.Width)];
    // Adding half the area rounds to nearest: with factor 2, a sum of 10 gives (10 + 2) / 4 = 3.
    for (int ox = 0; ox < out.Width; ++ox)
      dst[ox] = static_cast<std::uint8_t>((sums[static_cast<std::size_t>(ox)] + area / 2) / area);
  }
  return out;
}

}  // namespace marletcal
