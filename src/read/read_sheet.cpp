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

UprightInk UprightInkOf(const GreyImage& image) {
  const int factor = ReductionFactor(image);
  if (factor == 1) {
    const PaperLevel paper(image);
    return TurnUpright(image, paper, SheetTilt(image, paper), 1);
  }
  const GreyImage reduced = ReduceImage(image, factor);
  const PaperLevel paper(reduced);
  return TurnUpright(reduced, paper, SheetTilt(reduced, paper), factor);
}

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

}  // namespace

SheetResult ReadSheet(const GreyImage& image) {
  if (image.Width < 2 || image.Height < 2 ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height))
    return SheetRefusal{RefusalReason::NoPattern, "the image is empty"};
  const UprightInk upright = UprightInkOf(image);
  const std::uint8_t threshold = InkThreshold(upright.Ink);
  const std::vector<InkBand> bands = FindInkBands(upright.Ink, threshold);

  std::vector<MeasuredRow> rows;
  std::optional<MeasuredBand> confirmation;
  for (const InkBand& band : bands) {
    if (const auto row = MeasureBand(upright.Ink, threshold, band, PatternRowLines)) {
      if (const auto measured = MeasureRow(*row, upright.Frame)) rows.push_back(*measured);
    } else if (!confirmation) {
      confirmation = MeasureBand(upright.Ink, threshold, band, ConfirmationLabelLines);
    }
  }
  if (rows.empty() && confirmation) return ReadConfirmation(*confirmation, upright.Frame);
  return ReadPatternRows(std::move(rows));
}

}  // namespace marletcal
