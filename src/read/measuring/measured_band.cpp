#include "read/measuring/measured_band.h"

#include <algorithm>
#include <cmath>

#include "read/measuring/line_offset.h"
#include "read/measuring/printed_geometry.h"

namespace marletcal {
namespace {

// How far, as a factor either way, the bars' column may stand from the one
// the lines' height implies: the bars reach a little past their line (a tenth
// with the printer's own face), blur makes a band taller, a photo's
// perspective squeezes the far rows more in height than in width. Half the
// factor of four between a pattern row's two lines and a confirmation's eight.
constexpr double ColumnAgreement = 2.0;

}  // namespace

LineSpan LineOf(const InkBand& band, std::size_t lines, std::size_t line) {
  const double n = static_cast<double>(lines);
  const double height = static_cast<double>(band.Height()) / n;
  return {.Top = band.Top + height * static_cast<double>(line),
          .Bottom = band.Top + height * static_cast<double>(line + 1),
          .Slope = band.Slope + band.HeightPerX * static_cast<double>(line) / n,
          .CentreX = band.CentreX,
          .HeightPerX = band.HeightPerX / n,
          .Bow = band.Bow};
}

std::array<ImagePoint, 4> MeasuredBand::Outline(std::size_t first, std::size_t last, const UprightFrame& frame) const {
  double left = Band.CentreX;
  double right = Band.CentreX;
  for (std::size_t line = first; line < last; ++line)
    for (const LineBar& bar : Lines[line]) {
      left = std::min(left, bar.X - Column);
      right = std::max(right, bar.X + Column);
    }
  return {frame.ToImage(left, TopAt(first, left)), frame.ToImage(right, TopAt(first, right)),
          frame.ToImage(right, TopAt(last, right)), frame.ToImage(left, TopAt(last, left))};
}

std::optional<MeasuredBand> MeasureBand(const InkImage& ink, std::uint8_t threshold, InkBand band, int lines,
                                        std::optional<double> column) {
  MeasuredBand measured{.Band = band, .Column = 0, .Scale = {}, .Lines = {}};
  const double lineHeight = static_cast<double>(band.Height()) / lines;
  const double guess = lineHeight / ColumnsPerLine;
  std::vector<ColumnScale> pitches;
  // Half the lines at least must show the label's bars on the column grid:
  // once the lines left cannot make up half, the rest are not measured.
  const auto tooFew = [&](int done) {
    return (pitches.size() + static_cast<std::size_t>(lines - done)) * 2 < static_cast<std::size_t>(lines);
  };
  for (int i = 0; i < lines; ++i) {
    if (tooFew(i)) return std::nullopt;
    const LineSpan line = LineOf(band, static_cast<std::size_t>(lines), static_cast<std::size_t>(i));
    measured.Lines.push_back(FindLineBars(ink, threshold, line, guess));
    if (const auto pitch = ColumnPitch(measured.Lines.back(), column.value_or(guess))) pitches.push_back(*pitch);
  }
  if (tooFew(lines)) return std::nullopt;
  std::sort(pitches.begin(), pitches.end(),
            [](const ColumnScale& a, const ColumnScale& b) { return a.Column < b.Column; });
  measured.Scale = pitches[pitches.size() / 2];
  measured.Column = measured.Scale.Column;
  if (std::abs(std::log(measured.Column / guess)) >= std::log(ColumnAgreement)) return std::nullopt;
  return measured;
}

}  // namespace marletcal
