#pragma once

#include <cstdint>

namespace marletcal {

// What each decoder does to a pixel on its way to grey. The paper under a
// transparent pixel is white.

// Lightness of a colour, the luma weights of television (0.299, 0.587,
// 0.114) in 1/256ths, summing to 256 so that white stays 255.
constexpr std::uint8_t GreyOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint8_t>((77u * r + 150u * g + 29u * b + 128u) >> 8);
}

// A sample of `alpha` coverage over white paper.
constexpr std::uint8_t OverWhite(std::uint8_t grey, std::uint8_t alpha) {
  return static_cast<std::uint8_t>(255u - ((255u - grey) * alpha + 127u) / 255u);
}

// A sample of 0..maxValue (at most 65535) as 0..255, rounded.
constexpr std::uint8_t ScaledSample(std::uint32_t value, std::uint32_t maxValue) {
  if (value >= maxValue) return 255;
  return static_cast<std::uint8_t>((value * 255u + maxValue / 2u) / maxValue);
}

}  // namespace marletcal
