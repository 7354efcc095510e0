#pragma once

namespace marletcal {

// The nearest whole number to a value within a few million of zero, halves
// upwards: the rounding of the histograms' inner loops, where std::lround's
// call costs more than all else.
inline constexpr int NearestIntOffset = 1 << 22;
inline int NearestInt(double value) {
  constexpr int Offset = NearestIntOffset;
  return static_cast<int>(value + 0.5 + Offset) - Offset;
}

}  // namespace marletcal
