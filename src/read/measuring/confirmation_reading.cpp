#include "read/measuring/confirmation_reading.h"

#include <algorithm>
#include <cmath>

#include "read/measuring/line_offset.h"
#include "read/measuring/printed_geometry.h"

namespace marletcal {
namespace {

// Magenta reads as a mid grey: the lines of one ink this much lighter than
// the other's are of two inks. Black lines differ by far less, blur or not.
constexpr double InkRatio = 0.85;
// Line art with a speck of grey here and there (a scanner's own edge).
constexpr double LineArtGreyShare = 0.001;
// The pairs of neighbouring lines must agree this closely (steps).
constexpr double LargestSpread = 0.5;

double MeanDarkness(const MeasuredBand& band, std::size_t parity) {
  double sum = 0;
  int n = 0;
  for (std::size_t line = parity; line < band.Lines.size(); line += 2)
    for (const LineBar& bar : band.Lines[line]) {
      sum += bar.Darkness;
      ++n;
    }
  return n ? sum / n : 0;
}

// Within each line the bars alike: the palest quarter against the darkest
// quarter (a stray speck at a line's end aside).
bool LinesOfOneInk(const MeasuredBand& band) {
  for (const auto& line : band.Lines) {
    if (line.size() < 4) continue;
    std::vector<double> darkness;
    for (const LineBar& bar : line) darkness.push_back(bar.Darkness);
    std::sort(darkness.begin(), darkness.end());
    const std::size_t quarter = darkness.size() / 4;
    if (darkness[quarter] < InkRatio * darkness[darkness.size() - 1 - quarter]) return false;
  }
  return true;
}

// Neither black nor white: 0 and 255 are the two ends of v - 1 wrapped.
bool IsGrey(std::uint8_t v) { return static_cast<std::uint8_t>(v - 1) < 254; }

// The greys of a chunk of fixed size, so that the compiler counts many pixels
// at once: the whole image's count costs a few hundredths of a 600 dpi read
// pixel by pixel.
constexpr std::size_t GreyChunk = 256;
std::uint32_t GreysIn(const std::uint8_t* pixels) {
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < GreyChunk; ++i) count += IsGrey(pixels[i]) ? 1u : 0u;
  return count;
}

}  // namespace

std::size_t GreyPixels(std::span<const std::uint8_t> pixels) {
  std::size_t between = 0;
  std::size_t i = 0;
  for (; i + GreyChunk <= pixels.size(); i += GreyChunk) between += GreysIn(&pixels[i]);
  for (; i < pixels.size(); ++i) between += IsGrey(pixels[i]) ? 1u : 0u;
  return between;
}

ScanTones TonesOf(std::size_t greys, std::size_t pixels) {
  return static_cast<double>(greys) <= LineArtGreyShare * static_cast<double>(pixels) ? ScanTones::LineArt
                                                                                      : ScanTones::Grey;
}

SheetResult ReadConfirmation(const MeasuredBand& band, const UprightFrame& frame, ScanTones tones) {
  // Every neighbouring pair, as the second of each parity pair against the first.
  std::vector<double> residuals;
  std::vector<RowReading> pairs;
  for (std::size_t line = 0; line + 1 < band.Lines.size(); ++line) {
    const auto offset = MeasureLineOffset(band.Lines[line], band.Lines[line + 1], band.Scale, band.Line(line + 1));
    if (!offset) continue;
    const double steps = (line % 2 == 0 ? offset->Columns : -offset->Columns) * StepsPerColumn;
    residuals.push_back(steps);
    if (line % 2 == 0) {
      pairs.push_back({.Value = 0,
                       .Offset = steps,
                       .Outline = band.Outline(line, line + 2, frame),
                       .ValuePlaced = false});
    }
  }
  if (residuals.size() + 2 < band.Lines.size())
    return SheetRefusal{RefusalReason::TooFewRows, {Message::ReadTooFewConfirmationLines}};
  std::vector<double> sorted = residuals;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  double spread = 0;
  for (double r : residuals) spread = std::max(spread, std::abs(r - median));
  if (spread > LargestSpread)
    return SheetRefusal{RefusalReason::PoorFit, {Message::ReadConfirmationLinesDisagree}};

  double mean = 0;
  for (double r : residuals) mean += r;
  mean /= static_cast<double>(residuals.size());

  // Lines placed off by a part of their height (a slant beyond those
  // followed) take bars of both inks each, and tell the inks wrong.
  if (!LinesOfOneInk(band))
    return SheetRefusal{RefusalReason::PoorFit, {Message::ReadTwoDarknesses}};
  const double even = MeanDarkness(band, 0);
  const double odd = MeanDarkness(band, 1);
  const bool twoInks = std::min(even, odd) < InkRatio * std::max(even, odd);
  if (!twoInks && tones == ScanTones::LineArt)
    return SheetRefusal{RefusalReason::InksNotTold, {Message::ReadConfirmationInBlackAndWhite}};

  SheetReading reading;
  reading.Pattern = twoInks ? SheetPattern::AlignmentConfirmation : SheetPattern::CalibrationConfirmation;
  reading.Residual = std::round(mean * 10) / 10;
  reading.Quality = std::clamp(1 - spread / LargestSpread, 0.0, 1.0);
  reading.Rows = std::move(pairs);
  return reading;
}

}  // namespace marletcal
