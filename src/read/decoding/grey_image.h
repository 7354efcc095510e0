#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace marletcal {

// A sheet as the reader sees it: one byte of lightness a pixel (0 black, 255
// white), rows top to bottom. Decoders turn every format and depth into this
// while they read, so that a colour or 16-bit scan is never held whole.
struct GreyImage {
  int Width = 0;
  int Height = 0;
  // Dots per inch from the file's resolution tag; 0 when it has none.
  double DotsPerInch = 0;
  std::vector<std::uint8_t> Pixels;

  std::uint8_t At(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
};

}  // namespace marletcal
