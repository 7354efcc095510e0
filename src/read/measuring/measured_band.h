#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "read/measuring/ink_bands.h"
#include "read/measuring/ink_image.h"
#include "read/measuring/line_bars.h"
#include "read/measuring/line_offset.h"
#include "read/measuring/upright_ink.h"

namespace marletcal {

// One of a band's `lines` lines of equal height.
LineSpan LineOf(const InkBand& band, std::size_t lines, std::size_t line);

// A band read as a given number of printed lines of equal height, each with
// its bars. Only when the bars' spacing agrees with the lines' height (both
// fixed by the print job) is the band taken for that many lines: so a pattern
// row is told from a confirmation's eight lines, and a line of text, whose
// strokes are no bars, from both.
struct MeasuredBand {
  InkBand Band;
  double Column = 0;  // pixels, from the bars' spacing
  ColumnScale Scale;  // the same as it changes along the band
  std::vector<std::vector<LineBar>> Lines;

  double LineHeight() const { return static_cast<double>(Band.Height()) / static_cast<double>(Lines.size()); }
  double LineTop(std::size_t line) const { return Band.Top + LineHeight() * static_cast<double>(line); }
  // The slope of the top of a line: the lines share the band's growth.
  double LineSlope(std::size_t line) const {
    return Band.Slope + Band.HeightPerX * static_cast<double>(line) / static_cast<double>(Lines.size());
  }
  LineSpan Line(std::size_t line) const { return LineOf(Band, Lines.size(), line); }
  // Rows [LineTop(line), ...) crossed at x.
  double TopAt(std::size_t line, double x) const {
    const double d = x - Band.CentreX;
    return LineTop(line) + LineSlope(line) * d + Band.Bow * d * d;
  }
  // Lines [first, last) in the given image, a column past their outer bars:
  // top left, top right, bottom right, bottom left.
  std::array<ImagePoint, 4> Outline(std::size_t first, std::size_t last, const UprightFrame& frame) const;
};

// `column`, when given, is the column the other bands found: where the bars'
// gaps fit more than one of the labels' spacings (a line whose bars on one
// side were lost), the pitch nearest it is taken, not the one nearest the
// lines' height.
std::optional<MeasuredBand> MeasureBand(const InkImage& ink, std::uint8_t threshold, InkBand band, int lines,
                                        std::optional<double> column = std::nullopt);

}  // namespace marletcal
