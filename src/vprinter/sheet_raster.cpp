/*
 * Multiplies ink into a grid of pixels that starts out white, so overlapping glyphs darken one
 * another and nothing laid later makes a pixel lighter.
 */
#include "vprinter/sheet_raster.h"

namespace marletcal {
namespace {

std::uint8_t Darken(std::uint8_t paper, std::uint8_t ink, std::uint8_t coverage) {
  // paper * (1 - coverage * (1 - ink)), all in 0..255
  const unsigned absorbed = static_cast<unsigned>(coverage) * (255u - ink) / 255u;
  // Black ink at coverage 128 turns white into 127; laid there again, it gives 63.
  return static_cast<std::uint8_t>(paper * (255u - absorbed) / 255u);
}

}  // namespace

SheetRaster::SheetRaster(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void SheetRaster::Lay(int x, int y, Rgb ink, std::uint8_t coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage == 0) return;
  Rgb& p = pixels_[Index(x, y)];
  p = {Darken(p.R, ink.R, coverage), Darken(p.G, ink.G, coverage), Darken(p.B, ink.B, coverage)};
}

}  // namespace marletcal
