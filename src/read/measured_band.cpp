#include "read/measured_band.h"

#include <algorithm>
#include <cmath>

#include "read/line_offset.h"
#include "read/printed_geometry.h"

namespace marletcal {
namespace {

// How far the bars' column may stand from the one the lines' height implies:
// blur makes a band a little taller, a photo's perspective a row a little
// wider than tall.
constexpr double ColumnAgreement = 0.2;

}  // namespace

std::optional<MeasuredBand> MeasureBand(const InkImage& ink, std::uint8_t threshold, InkBand band, int lines) {
  MeasuredBand measured{.Band = band, .Column = 0, .Lines = {}};
  const double lineHeight = static_cast<double>(band.Height()) / lines;
  const double guess = lineHeight / ColumnsPerLine;
  std::vector<double> pitches;
  for (int i = 0; i < lines; ++i) {
    const double top = band.Top + lineHeight * i;
    measured.Lines.push_back(FindLineBars(ink, threshold, top, top + lineHeight, guess));
    if (const auto pitch = ColumnPitch(measured.Lines.back(), guess)) pitches.push_back(*pitch);
  }
  // Most lines must show the label's bars on the column grid.
  if (pitches.size() * 2 <= static_cast<std::size_t>(lines)) return std::nullopt;
  std::sort(pitches.begin(), pitches.end());
  measured.Column = pitches[pitches.size() / 2];
  if (std::abs(measured.Column / guess - 1) > ColumnAgreement) return std::nullopt;
  return measured;
}

}  // namespace marletcal
