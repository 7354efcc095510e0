#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace marletcal
