#include "read/measuring/line_offset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "read/measuring/label_spacing.h"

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
// few hundredths towards both ends: the bars' places then follow a cubic in
// the columns counted from the first bar, where the straight change leaves a
// gap off the grid. Told only where this many bars are on it, and never
// taken for more than this share of the column at the line's ends.
constexpr std::size_t LeastBarsForBend = 7;
constexpr double LargestBend = 0.08;

// x = p(k), the least squares cubic through the bars' places against their
// columns, k scaled by the line's columns so that the sums stay well
// conditioned.
struct BarCubic {
  std::array<double, 4> C{};  // of t = k / scale
  double Scale = 1;
  double X(double k) const {
    const double t = k / Scale;
    return C[0] + t * (C[1] + t * (C[2] + t * C[3]));
  }
  double Column(double k) const {  // dx/dk
    const double t = k / Scale;
    return (C[1] + t * (2 * C[2] + t * 3 * C[3])) / Scale;
  }
};

std::optional<BarCubic> FitBars(std::span<const LineBar> bars, const std::vector<double>& ks) {
  BarCubic cubic{.C = {}, .Scale = std::max(1.0, ks.back())};
  double m[4][5] = {};
  for (std::size_t i = 0; i < ks.size(); ++i) {
    const double t = ks[i] / cubic.Scale;
    const double p[4] = {1, t, t * t, t * t * t};
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) m[r][c] += p[r] * p[c];
      m[r][4] += p[r] * bars[i].X;
    }
  }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::abs(m[r][c]) > std::abs(m[pivot][c])) pivot = r;
    if (std::abs(m[pivot][c]) < 1e-12 * m[0][0]) return std::nullopt;
    std::swap(m[c], m[pivot]);
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double f = m[r][c] / m[c][c];
      for (int k = 0; k < 5; ++k) m[r][k] -= f * m[c][k];
    }
  }
  for (int c = 0; c < 4; ++c) cubic.C[static_cast<std::size_t>(c)] = m[c][4] / m[c][c];
  return cubic;
}

// Each bar's k, whose place on the cubic is the bar's, by eight Newton's steps
// from its count of columns; none where the cubic turns back on a step. A step
// is taken for every bar in turn, so that the bars' divisions overlap. They
// settle within a few on one value, or on two in turn: once every bar is back
// at a value taken before, the steps left repeat those since, and the last is
// known without them.
constexpr int PlaceSteps = 8;
std::optional<std::vector<double>> PlaceBars(const BarCubic& cubic, std::span<const LineBar> bars,
                                             const std::vector<double>& ks) {
  std::vector<double> now = ks;
  std::vector<double> before(ks.size(), std::numeric_limits<double>::quiet_NaN());  // none at the start
  for (int step = 0; step < PlaceSteps; ++step) {
    bool turnedBack = false;
    bool settled = true;
    for (std::size_t i = 0; i < now.size(); ++i) {
      const double column = cubic.Column(now[i]);
      turnedBack |= column <= 0;
      const double next = now[i] - (cubic.X(now[i]) - bars[i].X) / column;
      settled &= next == now[i] || next == before[i];
      before[i] = now[i];
      now[i] = next;
    }
    if (turnedBack) return std::nullopt;
    // On one value or two in turn: the last step's is an even number of steps on.
    if (settled) return (PlaceSteps - step - 1) % 2 == 0 ? now : before;
  }
  return now;
}

struct GridFit {
  double Miss = 1;  // the worst gap's distance from whole columns
  double Columns = 0;
  std::vector<double> Spans;  // each gap's columns
};

// How well a column trend (the gap at the line's middle `centre` and its
// change) puts every gap on the grid.
template <typename Column>
GridFit OnGrid(const std::vector<double>& gaps, const std::vector<double>& middles, int spacing, Column column) {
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

struct ScaleFit {
  ColumnScale Scale;
  bool Bent = false;
};

struct BentResult {
  double Miss = 1;
  double Columns = 0;
  ScaleFit Fit;
};

// How many passes count the gaps' columns again along the cubic: the straight
// change miscounts a long gap by more than a column where a lens bends the
// scale by 5%.
constexpr int RecountPasses = 3;
// A bent fit stands clear of every other spacing's fit by this factor and
// this much more.
constexpr double BentClearance = 2;
constexpr double BentMargin = 0.02;

// The bars' places through a cubic in the columns the straight change
// counted for the gaps: how far the farthest bar stands off it, in columns
// there (half a gap's miss), and the column along the line as a parabola
// through its width at the line's ends and middle.
std::optional<BentResult> BentFit(std::span<const LineBar> bars, const std::vector<double>& spans, double centre) {
  std::vector<double> ks{0};
  for (double c : spans) {
    if (c < 1) return std::nullopt;
    ks.push_back(ks.back() + c);
  }
  std::optional<BarCubic> cubic = FitBars(bars, ks);
  for (int pass = 0; cubic && pass < RecountPasses; ++pass) {
    // Each bar's place in columns along the cubic, the gaps between them
    // rounded to whole columns.
    const auto placed = PlaceBars(*cubic, bars, ks);
    if (!placed) return std::nullopt;
    std::vector<double> recounted{0};
    for (std::size_t i = 1; i < placed->size(); ++i) {
      const double c = std::round((*placed)[i] - (*placed)[i - 1]);
      if (c < 1) return std::nullopt;
      recounted.push_back(recounted.back() + c);
    }
    if (recounted == ks) break;
    ks = std::move(recounted);
    cubic = FitBars(bars, ks);
  }
  if (!cubic) return std::nullopt;
  double miss = 0;
  for (std::size_t i = 0; i < ks.size(); ++i) {
    const double column = cubic->Column(ks[i]);
    if (column <= 0) return std::nullopt;
    miss = std::max(miss, 2 * std::abs(bars[i].X - cubic->X(ks[i])) / column);
  }
  // The column where the line starts, ends and at its middle.
  const double x0 = bars.front().X;
  const double x1 = bars.back().X;
  const double c0 = cubic->Column(0);
  const double c1 = cubic->Column(ks.back());
  double kMid = ks.back() / 2;
  for (int i = 0; i < 30; ++i) {  // the k whose place is the line's middle
    const double step = (cubic->X(kMid) - centre) / std::max(1e-9, cubic->Column(kMid));
    kMid -= step;
    if (std::abs(step) < 1e-6) break;
  }
  const double cm = cubic->Column(kMid);
  const double half = (x1 - x0) / 2;
  if (half <= 0) return std::nullopt;
  // Through (centre - half, c0), (centre, cm), (centre + half, c1).
  const double perX2 = ((c0 + c1) / 2 - cm) / (half * half);
  const double perX = (c1 - c0) / (2 * half);
  const double straightEnds = cm + perX * half;
  if (std::abs(perX2 * half * half) > LargestBend * std::abs(straightEnds)) return std::nullopt;
  return BentResult{.Miss = miss,
                    .Columns = ks.back(),
                    .Fit = {.Scale = {.Column = 0, .PerX = perX, .CentreX = centre, .PerX2 = perX2, .Middle = cm},
                            .Bent = true}};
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
  // between equals, the pitch nearest the guess. A bent fit has freedom
  // enough to take a few bars a column off for a bend: it is taken only
  // where no other spacing comes near it.
  std::optional<ColumnScale> best;
  double bestMiss = OffGrid;
  bool bestBent = false;
  double runnerUp = 1;
  const double centre = (bars.front().X + bars.back().X) / 2;
  for (int spacing : LabelBarSpacings()) {
    const auto straight = [&](double x) { return trend.At(x) / spacing; };
    GridFit fit = OnGrid(gaps, middles, spacing, straight);
    ScaleFit scale{.Scale = {.Column = 0, .PerX = trend.PerX / spacing, .CentreX = centre, .PerX2 = 0,
                             .Middle = straight(centre)},
                   .Bent = false};
    if (fit.Miss >= OffGrid && fit.Miss < 0.5 && bars.size() >= LeastBarsForBend) {
      // The straight change may miscount the caption's long gap by a
      // column where the bend widens or narrows the line's middle: each
      // count of it is tried.
      const auto longest = std::max_element(fit.Spans.begin(), fit.Spans.end()) - fit.Spans.begin();
      const double missStraight = fit.Miss;
      for (const double change : {0.0, -1.0, 1.0}) {
        std::vector<double> spans = fit.Spans;
        spans[static_cast<std::size_t>(longest)] += change;
        const auto bent = BentFit(bars, spans, centre);
        if (bent && bent->Miss < std::min(fit.Miss, missStraight)) {
          fit.Miss = bent->Miss;
          fit.Columns = bent->Columns;
          scale = bent->Fit;
        }
      }
    }
    if (fit.Columns <= 0) continue;
    scale.Scale.Column = (bars.back().X - bars.front().X) / fit.Columns;
    if (!scale.Bent) scale.Scale.Middle = scale.Scale.Column;
    if (fit.Miss < bestMiss - 1e-9 ||
        (best && fit.Miss <= bestMiss + 1e-9 && std::abs(scale.Scale.Column - guess) < std::abs(best->Column - guess))) {
      if (best) runnerUp = std::min(runnerUp, bestMiss);
      bestMiss = std::min(bestMiss, fit.Miss);
      best = scale.Scale;
      bestBent = scale.Bent;
    } else {
      runnerUp = std::min(runnerUp, fit.Miss);
    }
  }
  if (best && bestBent && runnerUp < BentClearance * bestMiss + BentMargin) return std::nullopt;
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
