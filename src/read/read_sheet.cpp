#include <algorithm>
#include <cmath>

#include "printer/pattern_rows.h"
#include "read/confirmation_reading.h"
#include "read/ink_bands.h"
#include "read/line_offset.h"
#include "read/measured_band.h"
#include "read/paper_level.h"
#include "read/pattern_reading.h"
#include "read/printed_geometry.h"
#include "read/reduced_image.h"
#include "read/sheet_reading.h"
#include "read/sheet_tilt.h"
#include "read/upright_ink.h"

namespace marletcal {
namespace {

constexpr int PatternRowLines = 2;

std::optional<MeasuredRow> MeasureRow(const MeasuredBand& band, const UprightFrame& frame) {
  const double meet = band.LineTop(1);
  const auto offset = MeasureLineOffset(band.Lines[0], band.Lines[1], band.Column, meet);
  if (!offset) return std::nullopt;
  double left = 1e300, right = -1e300;
  for (const auto& line : band.Lines)
    for (const LineBar& bar : line) {
      left = std::min(left, bar.X);
      right = std::max(right, bar.X);
    }
  left -= band.Column;
  right += band.Column;
  const double top = band.Band.Top;
  const double bottom = band.Band.Bottom;
  return MeasuredRow{.Offset = offset->Pixels * StepsPerColumn / band.Column,
                     .Column = band.Column,
                     .Outline = {frame.ToImage(left, top), frame.ToImage(right, top), frame.ToImage(right, bottom),
                                 frame.ToImage(left, bottom)},
                     .Top = top};
}

// The rows found in the ink turned upright, and the first band that reads as
// a confirmation's lines; and the bars' own slope, which tells how far the
// turn from the lines' banding was off.
struct BandsRead {
  std::vector<MeasuredBand> Rows;
  std::optional<MeasuredBand> Confirmation;
  double BarSlope = 0;
};

BandsRead ReadBands(const InkImage& ink) {
  BandsRead read;
  const std::uint8_t threshold = InkThreshold(ink);
  std::vector<double> slopes;
  for (const InkBand& band : FindInkBands(ink, threshold)) {
    if (auto row = MeasureBand(ink, threshold, band, PatternRowLines)) {
      for (const auto& line : row->Lines)
        for (const LineBar& bar : line) slopes.push_back(bar.Slope);
      read.Rows.push_back(std::move(*row));
    } else if (!read.Confirmation) {
      read.Confirmation = MeasureBand(ink, threshold, band, ConfirmationLabelLines);
      if (read.Confirmation)
        for (const auto& line : read.Confirmation->Lines)
          for (const LineBar& bar : line) slopes.push_back(bar.Slope);
    }
  }
  // The mean of the middle half: a photo's perspective leans the bars one way
  // on the left and the other on the right, evenly about the pattern's middle,
  // and a letter taken for a bar stands far out.
  if (slopes.size() >= 4) {
    std::sort(slopes.begin(), slopes.end());
    const std::size_t quarter = slopes.size() / 4;
    double sum = 0;
    for (std::size_t i = quarter; i < slopes.size() - quarter; ++i) sum += slopes[i];
    read.BarSlope = sum / static_cast<double>(slopes.size() - 2 * quarter);
  }
  return read;
}

// A turn off by more than this (about a pixel across a page) is done again
// with the bars' slope taken in.
constexpr double LeastSlopeCorrection = 0.0007;

SheetResult ReadWorkImage(const GreyImage& work, double factor) {
  const PaperLevel paper(work);
  double slope = SheetTilt(work, paper);
  UprightInk upright = TurnUpright(work, paper, slope, factor);
  BandsRead read = ReadBands(upright.Ink);
  if (std::abs(read.BarSlope) > LeastSlopeCorrection) {
    slope += read.BarSlope;
    upright = UprightInk{};
    upright = TurnUpright(work, paper, slope, factor);
    read = ReadBands(upright.Ink);
  }
  std::vector<MeasuredRow> rows;
  for (const MeasuredBand& band : read.Rows)
    if (const auto measured = MeasureRow(band, upright.Frame)) rows.push_back(*measured);
  if (rows.empty() && read.Confirmation) return ReadConfirmation(*read.Confirmation, upright.Frame);
  return ReadPatternRows(std::move(rows));
}

}  // namespace

SheetResult ReadSheet(const GreyImage& image) {
  if (image.Width < 2 || image.Height < 2 ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height))
    return SheetRefusal{RefusalReason::NoPattern, "the image is empty"};
  const int factor = ReductionFactor(image);
  if (factor == 1) return ReadWorkImage(image, 1);
  return ReadWorkImage(ReduceImage(image, factor), factor);
}

}  // namespace marletcal
