#include "read/line_offset.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "read/label_spacing.h"

namespace marletcal {
namespace {

// Bars that pair up stand within this much of the shift tried.
constexpr double PairingReach = 0.4;  // columns
// Shifts tried: any the pairs suggest up to this far, past the largest a
// pattern prints (its rows span 40 steps, under five columns) with room for a
// printer's own error.
constexpr double LargestShift = 6.5;  // columns
constexpr int LeastPairs = 3;
// Every gap between a line's bars is a whole number of columns, to within
// this: well above what blur and noise move a bar, below what a wrong
// spacing leaves (a ninth of a column at least).
constexpr double OffGrid = 0.06;
// The gaps a line's scale is followed through: first those within this share
// of the common gap, then those within this share of the first fit.
constexpr double FirstTrendReach = 0.15;
constexpr double TrendReach = 0.04;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

namespace {

// The gaps of one spacing as they change along the line: a photo's
// perspective grows the scale evenly from one end to the other (by a sixth at
// most). A straight line through the gaps near the common one, fitted again
// through those that stand within a few hundredths of the first fit (a gap a
// column shorter or longer is a tenth off at least).
struct GapTrend {
  double At0 = 0;    // the gap at x = 0
  double PerX = 0;   // its change per pixel
  double At(double x) const { return At0 + PerX * x; }
};

GapTrend TrendOf(const std::vector<double>& gaps, const std::vector<double>& middles, double common) {
  GapTrend trend{.At0 = common, .PerX = 0};
  for (const double within : {FirstTrendReach, TrendReach}) {
    double n = 0, sx = 0, sg = 0, sxx = 0, sxg = 0;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
      const double expected = trend.At(middles[i]);
      if (std::abs(gaps[i] / expected - 1) > within) continue;
      n += 1;
      sx += middles[i];
      sg += gaps[i];
      sxx += middles[i] * middles[i];
      sxg += middles[i] * gaps[i];
    }
    if (n < 1) return trend;
    const double det = n * sxx - sx * sx;
    // Too few gaps, or all in one place, to tell a change: the mean.
    const double perX = n >= 3 && det > 1e-9 * n * n ? (n * sxg - sx * sg) / det : 0;
    trend = {.At0 = (sg - perX * sx) / n, .PerX = perX};
  }
  return trend;
}

std::optional<ColumnScale> GridPitch(std::span<const LineBar> bars, double guess) {
  if (bars.size() < 3) return std::nullopt;
  std::vector<double> gaps;
  std::vector<double> middles;
  for (std::size_t i = 1; i < bars.size(); ++i) {
    gaps.push_back(bars[i].X - bars[i - 1].X);
    middles.push_back((bars[i].X + bars[i - 1].X) / 2);
  }
  const double common = Median(gaps);
  if (common <= 0) return std::nullopt;
  const GapTrend trend = TrendOf(gaps, middles, common);
  // Of the spacings that put every gap on the grid, the one that fits best;
  // between equals, the pitch nearest the guess.
  std::optional<ColumnScale> best;
  double bestMiss = OffGrid;
  const double centre = (bars.front().X + bars.back().X) / 2;
  for (int spacing : LabelBarSpacings()) {
    double columns = 0;
    double miss = 0;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
      const double rough = trend.At(middles[i]) / spacing;
      if (rough <= 0) {
        miss = 1;
        break;
      }
      const double g = gaps[i];
      const double c = std::round(g / rough);
      // The long gap across the caption is held to the grid for each of its
      // columns, the scale at its middle being the trend's guess.
      const double off = c < 1 ? 1.0 : std::abs(g / rough - c);
      miss = std::max(miss, c <= 2 * spacing ? off : off * spacing / c);
      columns += c;
    }
    const double pitch = (bars.back().X - bars.front().X) / columns;
    if (miss < bestMiss - 1e-9 ||
        (best && miss <= bestMiss + 1e-9 && std::abs(pitch - guess) < std::abs(best->Column - guess))) {
      bestMiss = std::min(bestMiss, miss);
      best = ColumnScale{.Column = pitch, .PerX = trend.PerX / spacing, .CentreX = centre};
    }
  }
  return best;
}

}  // namespace

std::optional<ColumnScale> ColumnPitch(const std::vector<LineBar>& bars, double guess) {
  const std::span<const LineBar> all(bars);
  if (const auto pitch = GridPitch(all, guess)) return pitch;
  // A bar at the image's edge, cut through, stands off the grid.
  if (bars.size() < 4) return std::nullopt;
  if (const auto pitch = GridPitch(all.subspan(1), guess)) return pitch;
  if (const auto pitch = GridPitch(all.first(bars.size() - 1), guess)) return pitch;
  // A stroke that is no bar (a crease, a fold's shadow, a hair) stands off
  // it between the others: the grid of the rest, where five bars or more
  // remain to tell it.
  if (bars.size() < 6) return std::nullopt;
  std::vector<LineBar> rest;
  for (std::size_t skip = 1; skip + 1 < bars.size(); ++skip) {
    rest.assign(bars.begin(), bars.end());
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(skip));
    if (const auto pitch = GridPitch(rest, guess)) return pitch;
  }
  return std::nullopt;
}

std::optional<LineOffset> MeasureLineOffset(const std::vector<LineBar>& first, const std::vector<LineBar>& second,
                                            const ColumnScale& scale, const LineSpan& meeting) {
  const double column = scale.Column;
  const auto at = [&meeting](const LineBar& bar, double slope, double x) {
    return bar.X + slope * (meeting.TopAt(x) - bar.Y);
  };
  const double reach = PairingReach * column;
  // The shift that pairs most bars; between equals the smaller one.
  double bestShift = 0;
  int bestPairs = 0;
  for (const LineBar& s : second)
    for (const LineBar& f : first) {
      const double shift = s.X - f.X;
      if (std::abs(shift) > LargestShift * column) continue;
      int pairs = 0;
      for (const LineBar& s2 : second)
        for (const LineBar& f2 : first)
          if (std::abs(s2.X - f2.X - shift) <= reach) {
            ++pairs;
            break;
          }
      if (pairs > bestPairs || (pairs == bestPairs && std::abs(shift) < std::abs(bestShift))) {
        bestPairs = pairs;
        bestShift = shift;
      }
    }
  if (bestPairs < LeastPairs) return std::nullopt;
  std::vector<double> offsets;
  for (const LineBar& s : second) {
    const LineBar* partner = nullptr;
    for (const LineBar& f : first)
      if (std::abs(s.X - f.X - bestShift) <= reach &&
          (!partner || std::abs(s.X - f.X - bestShift) < std::abs(s.X - partner->X - bestShift)))
        partner = &f;
    if (!partner) continue;
    const double slope = (s.Slope + partner->Slope) / 2;
    offsets.push_back((at(s, slope, s.X) - at(*partner, slope, s.X)) / scale.At((s.X + partner->X) / 2));
  }
  if (static_cast<int>(offsets.size()) < LeastPairs) return std::nullopt;
  return LineOffset{Median(offsets), static_cast<int>(offsets.size())};
}

}  // namespace marletcal
