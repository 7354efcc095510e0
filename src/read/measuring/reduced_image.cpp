#include "read/measuring/reduced_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace marletcal {
namespace {

constexpr double LeastPixelsPerInch = 140;
constexpr double AssumedShortSideInches = 8.5;

}  // namespace

int ReductionFactor(const GreyImage& image) {
  const double perInch = std::min(image.Width, image.Height) / AssumedShortSideInches;
  return std::max(1, static_cast<int>(std::floor(perInch / LeastPixelsPerInch)));
}

GreyImage ReduceImage(const GreyImage& image, int factor) {
  GreyImage out;
  out.Width = image.Width / factor;
  out.Height = image.Height / factor;
  out.DotsPerInch = image.DotsPerInch / factor;
  out.Pixels.resize(static_cast<std::size_t>(out.Width) * static_cast<std::size_t>(out.Height));
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(out.Width));
  const auto area = static_cast<std::uint32_t>(factor * factor);
  for (int oy = 0; oy < out.Height; ++oy) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int dy = 0; dy < factor; ++dy) {
      const std::uint8_t* row = &image.Pixels[static_cast<std::size_t>(oy * factor + dy) * static_cast<std::size_t>(image.Width)];
      for (int ox = 0; ox < out.Width; ++ox) {
        std::uint32_t s = 0;
        for (int dx = 0; dx < factor; ++dx) s += row[ox * factor + dx];
        sums[static_cast<std::size_t>(ox)] += s;
      }
    }
    std::uint8_t* dst = &out.Pixels[static_cast<std::size_t>(oy) * static_cast<std::size_t>(out.Width)];
    for (int ox = 0; ox < out.Width; ++ox)
      dst[ox] = static_cast<std::uint8_t>((sums[static_cast<std::size_t>(ox)] + area / 2) / area);
  }
  return out;
}

}  // namespace marletcal
