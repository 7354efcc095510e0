#include "read/measuring/pattern_reading.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "printer/jobs/pattern_rows.h"
#include "read/measuring/offset_fit.h"

namespace marletcal {
namespace {

// A row this much lower than its neighbour was cut off; a photo's perspective
// changes neighbouring rows' heights by a few hundredths.
constexpr double CutRowHeight = 0.85;
// A cut row's top lies within this many row heights of its neighbour's (a
// pitch is about one and a half); further off it is no row of the pattern.
constexpr double NearestCutRow = 2.0;
// Fewer rows leave the fit without a check on itself.
constexpr std::size_t LeastRows = 5;
// Neighbouring rows' pitches may differ this much (a photo's perspective
// grows them down the page) before a gap is taken for a row not found.
constexpr double PitchAgreement = 0.3;
// The offsets' growth from row to row, against the pattern's step.
constexpr double StepAgreement = 0.2;
// The fit is trusted only when the rows follow it this closely (steps), and
// its slope is this near -1.
constexpr double LargestRms = 0.35;
constexpr double LargestResidual = 1.0;
constexpr double SlopeAgreement = 0.2;

struct KnownPattern {
  SheetPattern Pattern;
  const PatternRows& Rows;
};

const KnownPattern Patterns[] = {
    {SheetPattern::Calibration, CalibrationPatternRows},
    {SheetPattern::Alignment, ColourPatternRows},
};

SheetRefusal Refuse(RefusalReason reason, Message detail, std::vector<Saying> values = {}) {
  return {reason, Saying{detail, std::move(values)}};
}

Saying Count(std::size_t n) { return AsIs(std::to_string(n)); }

}  // namespace

SheetResult ReadPatternRows(std::vector<MeasuredRow> rows) {
  // A row cut by the image's edge is not measured, but it holds its place:
  // the rows beside it are the pattern's next ones.
  const auto cut = [](const MeasuredRow& row, const MeasuredRow& neighbour) {
    return row.Height < CutRowHeight * neighbour.Height &&
           std::abs(row.Top - neighbour.Top) < NearestCutRow * neighbour.Height;
  };
  std::size_t cutAbove = 0;
  std::size_t cutBelow = 0;
  if (rows.size() >= 2 && cut(rows.front(), rows[1])) {
    rows.erase(rows.begin());
    cutAbove = 1;
  }
  if (rows.size() >= 2 && cut(rows.back(), rows[rows.size() - 2])) {
    rows.pop_back();
    cutBelow = 1;
  }
  if (rows.empty()) return Refuse(RefusalReason::NoPattern, Message::ReadNoRowsOfBars);
  if (rows.size() < LeastRows)
    return Refuse(RefusalReason::TooFewRows, Message::ReadTooFewRowsToFit, {Count(rows.size())});

  // Neighbouring pitches agree; a row not found leaves one of twice the others.
  for (std::size_t i = 2; i < rows.size(); ++i) {
    const double ratio = (rows[i].Top - rows[i - 1].Top) / (rows[i - 1].Top - rows[i - 2].Top);
    if (std::abs(std::log(ratio)) > std::log(1 + PitchAgreement))
      return Refuse(RefusalReason::RowsNotPlaced, Message::ReadRowBetweenMissing);
  }

  // The offsets' growth per row, down the image.
  std::vector<OffsetPoint> byIndex;
  for (std::size_t i = 0; i < rows.size(); ++i) byIndex.push_back({static_cast<double>(i), rows[i].Offset});
  const auto trend = FitOffsets(byIndex);
  if (!trend) return Refuse(RefusalReason::PoorFit, Message::ReadOffsetsFollowNoLine);
  const KnownPattern* known = nullptr;
  for (const KnownPattern& k : Patterns)
    if (std::abs(std::abs(trend->Slope) / std::abs(k.Rows.Step) - 1) <= StepAgreement) known = &k;
  if (!known)
    return Refuse(RefusalReason::PoorFit, Message::ReadOffsetsNotByStep);
  const std::size_t count = known->Rows.Count();
  const std::size_t placed = rows.size() + cutAbove + cutBelow;
  if (placed < count)
    return Refuse(RefusalReason::RowsNotPlaced, Message::ReadPatternRowsMissing, {Count(rows.size()), Count(count)});
  if (placed > count)
    return Refuse(RefusalReason::PoorFit, Message::ReadMoreRowsThanPattern, {Count(placed), Count(count)});
  // The values fall down the page and the offsets grow: offsets that fall
  // down the image mean a sheet upside down, whose cut top row is the
  // pattern's last.
  std::size_t first = cutAbove;
  if (trend->Slope < 0) {
    std::reverse(rows.begin(), rows.end());
    first = cutBelow;
  }

  SheetReading reading;
  reading.Pattern = known->Pattern;
  std::vector<OffsetPoint> points;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int value = known->Rows.ValueAt(first + i);
    reading.Rows.push_back({.Value = value, .Offset = rows[i].Offset, .Outline = rows[i].Outline, .ValuePlaced = true});
    points.push_back({static_cast<double>(value), rows[i].Offset});
  }
  const auto fit = FitOffsets(points);
  if (!fit || fit->RmsResidual > LargestRms || fit->WorstResidual > LargestResidual ||
      std::abs(fit->Slope + 1) > SlopeAgreement)
    return Refuse(RefusalReason::PoorFit, Message::ReadOffsetsNotCloseEnough);

  const int highest = std::max(known->Rows.First, known->Rows.Last);
  const int lowest = std::min(known->Rows.First, known->Rows.Last);
  const long nearest = std::lround(fit->Crossing);
  reading.AtLimit = nearest > highest || nearest < lowest;
  reading.Value = static_cast<int>(std::clamp<long>(nearest, lowest, highest));
  reading.Estimate = std::round(fit->Crossing * 10) / 10;
  reading.Quality = std::clamp(1 - fit->RmsResidual / (2 * LargestRms), 0.0, 1.0) *
                    std::clamp(1 - std::abs(fit->Slope + 1) / (2 * SlopeAgreement), 0.0, 1.0);
  // The row printed with the value, or the straighter of the two beside it.
  std::size_t chosen = 0;
  for (std::size_t i = 1; i < reading.Rows.size(); ++i) {
    const auto distance = [&](std::size_t r) { return std::abs(reading.Rows[r].Value - *reading.Value); };
    if (distance(i) < distance(chosen) ||
        (distance(i) == distance(chosen) && std::abs(reading.Rows[i].Offset) < std::abs(reading.Rows[chosen].Offset)))
      chosen = i;
  }
  reading.ChosenRow = chosen;
  return reading;
}

}  // namespace marletcal
