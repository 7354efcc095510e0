#include "read/line_offset.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <utility>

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
  double PerX2 = 0;  // and per pixel squared: a lens's bend
  double At(double x) const { return At0 + (PerX + PerX2 * x) * x; }
};

GapTrend TrendOf(const std::vector<double>& gaps, const std::vector<double>& middles, double common) {
  GapTrend trend{.At0 = common, .PerX = 0, .PerX2 = 0};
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
    trend = {.At0 = (sg - perX * sx) / n, .PerX = perX, .PerX2 = 0};
  }
  return trend;
}

// A lens's barrel or pincushion bends the column's change along a line by a
// few hundredths towards both ends; it is told only where this many gaps
// are on the grid, and never taken for more than this share of the column
// at the line's ends.
constexpr std::size_t LeastGapsForBend = 6;
constexpr double LargestBend = 0.06;

// The column as it changes along the line, through every gap divided by the
// columns it spans (the caption's long gap as well as the labels' short
// ones), weighted by them: a parabola about `centre`. Empty where the gaps
// tell none.
std::optional<GapTrend> BentColumn(const std::vector<double>& gaps, const std::vector<double>& middles,
                                   const std::vector<double>& columns, double centre, double half) {
  double m[3][4] = {};
  std::size_t n = 0;
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    if (columns[i] < 1) continue;
    const double t = (middles[i] - centre) / half;
    const double p[3] = {1, t, t * t};
    const double w = columns[i];
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) m[r][c] += w * p[r] * p[c];
      m[r][3] += w * p[r] * gaps[i] / columns[i];
    }
    ++n;
  }
  if (n < LeastGapsForBend) return std::nullopt;
  for (int c = 0; c < 3; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 3; ++r)
      if (std::abs(m[r][c]) > std::abs(m[pivot][c])) pivot = r;
    if (std::abs(m[pivot][c]) < 1e-9 * m[0][0]) return std::nullopt;
    std::swap(m[c], m[pivot]);
    for (int r = 0; r < 3; ++r) {
      if (r == c) continue;
      const double f = m[r][c] / m[c][c];
      for (int k = 0; k < 4; ++k) m[r][k] -= f * m[c][k];
    }
  }
  const double a = m[0][3] / m[0][0];
  const double q = m[2][3] / m[2][2];
  if (a <= 0 || std::abs(q) > LargestBend * a) return std::nullopt;
  return GapTrend{.At0 = a, .PerX = m[1][3] / m[1][1] / half, .PerX2 = q / (half * half)};
}

struct GridFit {
  double Miss = 1;  // the worst gap's distance from whole columns
  double Columns = 0;
  std::vector<double> Spans;  // each gap's columns
};

// How well a column trend (the gap at the line's middle `centre` and its
// change) puts every gap on the grid.
GridFit OnGrid(const std::vector<double>& gaps, const std::vector<double>& middles, int spacing,
               const std::function<double(double)>& column) {
  GridFit fit{.Miss = 0, .Columns = 0, .Spans = {}};
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    const double rough = column(middles[i]);
    if (rough <= 0) return {};
    const double g = gaps[i];
    const double c = std::round(g / rough);
    // The long gap across the caption is held to the grid for each of its
    // columns, the scale at its middle being the trend's guess.
    const double off = c < 1 ? 1.0 : std::abs(g / rough - c);
    fit.Miss = std::max(fit.Miss, c <= 2 * spacing ? off : off * spacing / c);
    fit.Columns += c;
    fit.Spans.push_back(c);
  }
  return fit;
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
  const double half = std::max(1.0, (bars.back().X - bars.front().X) / 2);
  for (int spacing : LabelBarSpacings()) {
    const auto straight = [&](double x) { return trend.At(x) / spacing; };
    GridFit fit = OnGrid(gaps, middles, spacing, straight);
    ColumnScale scale{.Column = 0, .PerX = trend.PerX / spacing, .CentreX = centre, .PerX2 = 0, .MeanSquare = 0};
    // Where the straight change leaves gaps off the grid, a lens's bend
    // through the columns the gaps span as it counts them may put them on.
    if (fit.Miss >= OffGrid && fit.Miss < 0.5) {
      if (const auto bent = BentColumn(gaps, middles, fit.Spans, centre, half)) {
        const auto curved = [&](double x) { return bent->At(x - centre); };
        GridFit again = OnGrid(gaps, middles, spacing, curved);
        if (again.Miss < fit.Miss && again.Spans == fit.Spans) {
          fit = std::move(again);
          scale.PerX = bent->PerX;
          scale.PerX2 = bent->PerX2;
          scale.MeanSquare = half * half / 3;
        }
      }
    }
    if (fit.Columns <= 0) continue;
    scale.Column = (bars.back().X - bars.front().X) / fit.Columns;
    if (fit.Miss < bestMiss - 1e-9 ||
        (best && fit.Miss <= bestMiss + 1e-9 && std::abs(scale.Column - guess) < std::abs(best->Column - guess))) {
      bestMiss = std::min(bestMiss, fit.Miss);
      best = scale;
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
