#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "read/decoding/grey_image.h"

namespace marletcal {

// How light the bare paper is across the sheet, on a coarse grid: light that
// falls off towards one side, a shadow or a tinted sheet. Ink is then measured
// against the paper beside it, not against white. Within a block, the paper is
// never taken lighter than the lightest within a few pixels along the row
// (a closing: a stroke is filled, a wider dark ground kept), so that the
// edge of a desk, a dark lid, a shadow or a hand is no ink.
class PaperLevel {
 public:
  explicit PaperLevel(const GreyImage& image);

  // The paper's lightness at a pixel of the image (1..255): the pixel's
  // nearest, the blocks' levels between their centres.
  double At(double x, double y) const {
    const int px = std::clamp(static_cast<int>(x), 0, width_ - 1);
    const int py = std::clamp(static_cast<int>(y), 0, height_ - 1);
    return paper_[static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(px)];
  }
  // How much of the light a pixel's grey takes against the paper there, 0
  // to 1. Against a ground far darker than any paper (a scanner's black bed,
  // whose grain is a large share of its little light) it is held to what
  // the same grey would take on paper in deep shadow.
  // Inline: the reading asks for it at every pixel of the turned image.
  double InkOf(double grey, double x, double y) const {
    return InkAgainst(grey, At(x, y));
  }
  // The paper's level and a grey's ink at a pixel known to lie in the image,
  // without At's clamps: the turn and the slant search ask at every pixel.
  double Level(int x, int y) const {
    return paper_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  }
  double InkOfPixel(double grey, int x, int y) const { return InkAgainst(grey, Level(x, y)); }
  // A row's levels, for the turn's runs of pixels along a row.
  const std::uint8_t* LevelRow(int y) const {
    return &paper_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
  }
  // The darkest a paper's level is taken to be, for InkOf done many pixels
  // at a time.
  double DeepShadow() const { return deepShadow_; }

 private:
  double Block(int bx, int by) const;
  double InkAgainst(double grey, double level) const {
    return std::clamp((level - grey) / std::max(level, deepShadow_), 0.0, 1.0);
  }

  int block_ = 1;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<double> levels_;
  double deepShadow_ = 1;  // the darkest a paper's level is taken to be
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> paper_;  // each pixel's
};

}  // namespace marletcal
