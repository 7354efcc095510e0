#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace marletcal {

struct Rgb {
  std::uint8_t R = 255;
  std::uint8_t G = 255;
  std::uint8_t B = 255;
  bool operator==(const Rgb&) const = default;
};

// A white sheet of pixels that ink is laid on.
class SheetRaster {
 public:
  SheetRaster(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
  // Ink over what is there, as inks mix on paper: each colour channel is
  // darkened by the ink's share of coverage (0 to 255). Outside the sheet
  // nothing happens.
  void Lay(int x, int y, Rgb ink, std::uint8_t coverage);
  // Rows of 3 bytes per pixel, top to bottom.
  const std::vector<Rgb>& Pixels() const { return pixels_; }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace marletcal
