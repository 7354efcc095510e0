#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace marletcal {

// How much ink each pixel holds, relative to the paper around it: 0 bare
// paper, 255 ink that takes all the light. Row-major, like GreyImage.
struct InkImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Ink;

  std::uint8_t At(int x, int y) const {
    return Ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
};

// Calls inked(x) for each x in [x0, x1) of row y, left to right, whose ink is
// `threshold` or more. Eight pixels at a time are passed over when none of
// them reaches it (most of a sheet is bare paper): a byte above n sets its
// top bit in (w + (127 - n) in every byte) | w, for n up to 127.
template <typename Inked>
void ForEachInked(const InkImage& ink, int y, int x0, int x1, std::uint8_t threshold, Inked inked) {
  const std::uint8_t* row = &ink.Ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(ink.Width)];
  int x = x0;
  if (threshold >= 1 && threshold <= 128) {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    const std::uint64_t add = Ones * static_cast<std::uint64_t>(128 - threshold);
    for (; x + 8 <= x1; x += 8) {
      std::uint64_t w;
      std::memcpy(&w, row + x, sizeof w);
      if ((((w + add) | w) & (Ones * 0x80)) == 0) continue;
      for (int i = x; i < x + 8; ++i)
        if (row[i] >= threshold) inked(i);
    }
  }
  for (; x < x1; ++x)
    if (row[x] >= threshold) inked(x);
}

}  // namespace marletcal
