#include "read/measuring/ink_bands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "read/measuring/column_ink.h"
#include "read/measuring/ink_rows.h"
#include "read/measuring/nearest_int.h"

namespace marletcal {
namespace {

// A row counts as inked when this share of the busiest row's ink pixels is
// in it; noise leaves a scatter far below.
constexpr double InkedRowShare = 0.03;
// The slants a band is followed along once the sheet is turned upright: what
// a photo's perspective leaves between the rows at its top and its bottom.
constexpr double MaxBandSlope = 0.3;
// A band's own slant is looked for this near the slant the slabs found at its
// height (dy/dx): what a slab's straight fit leaves of a photo's slants.
constexpr double SlopeSearch = 0.03;
// The image cut into this many slabs down its height, each one's slant found
// from the sharpness of its lines, the slants fitted as a line down the page.
constexpr int SlantSlabs = 6;
constexpr double CoarseSlantStep = 0.005;
// A slab with fewer ink pixels than this tells no slant.
constexpr std::size_t LeastSlabInk = 200;
// How much taller a band may grow from its middle to the right end of the
// image, as a share: a sheet seen at a slant from its side.
constexpr double LargestGrowth = 0.3;
// The rows about each row that the least count is taken over: a twelfth of
// the image's height (a sheet's gaps between its lines come every third of
// an inch), a few rows at least.
constexpr int BaselineShare = 24;
constexpr int LeastBaselineReach = 8;
// How far a band's own slant may stray from the even change down the page.
constexpr double SlopeNoise = 0.001;
// How far a lens bows a band at the image's edges, as a share of half the
// width: a barrel or pincushion of 3% at the corners, with room.
constexpr double LargestBow = 0.02;
constexpr double LeastLensBow = 2.5;  // pixels

std::vector<InkBand> InkedRuns(const std::vector<int>& counts, int offset) {
  const int busiest = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
  const int least = std::max(2, static_cast<int>(busiest * InkedRowShare));
  std::vector<InkBand> bands;
  int start = -1;
  const int n = static_cast<int>(counts.size());
  for (int y = 0; y <= n; ++y) {
    const bool inked = y < n && counts[static_cast<std::size_t>(y)] >= least;
    if (inked && start < 0) start = y;
    if (!inked && start >= 0) {
      bands.push_back({.Top = start + offset, .Bottom = y + offset, .Slope = 0, .CentreX = 0});
      start = -1;
    }
  }
  return bands;
}

// The slant dy/dx down the page: a line through the slabs' own slants, then
// a parabola through the bands' (a photo's perspective changes the slant
// faster towards the nearer end of the page).
struct SlantField {
  double At0 = 0;
  double PerY = 0;
  double PerY2 = 0;
  double At(double y) const { return At0 + (PerY + PerY2 * y) * y; }
};

// The least squares parabola through the points; a line with fewer than
// six, as three or four bands tell a bend poorly.
SlantField FitSlants(const std::vector<double>& ys, const std::vector<double>& slopes) {
  const std::size_t n = ys.size();
  const double scale = std::max(1.0, std::abs(ys.back()));
  double m[3][4] = {};
  for (std::size_t i = 0; i < n; ++i) {
    const double t = ys[i] / scale;
    const double p[3] = {1, t, t * t};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) m[r][c] += p[r] * p[c];
      m[r][3] += p[r] * slopes[i];
    }
  }
  const int unknowns = n >= 6 ? 3 : 2;
  for (int c = 0; c < unknowns; ++c) {
    if (std::abs(m[c][c]) < 1e-12) return {};
    for (int r = 0; r < unknowns; ++r) {
      if (r == c) continue;
      const double f = m[r][c] / m[c][c];
      for (int k = 0; k < 4; ++k) m[r][k] -= f * m[c][k];
    }
  }
  const double a = m[0][3] / m[0][0];
  const double b = m[1][3] / m[1][1];
  const double q = unknowns == 3 ? m[2][3] / m[2][2] : 0;
  return {.At0 = a, .PerY = b / scale, .PerY2 = q / (scale * scale)};
}

SlantField FindSlants(const InkRows& ink) {
  const double centre = ink.Width() / 2.0;
  const int x0 = ink.Width() / 4;
  const int x1 = ink.Width() * 3 / 4;
  const int slab = std::max(1, ink.Height() / SlantSlabs);
  const int pad = static_cast<int>(std::ceil(MaxBandSlope * (x1 - x0) / 2)) + 2;
  ColumnInk::Counting counting;
  double n = 0, sy = 0, ss = 0, syy = 0, sys = 0;
  for (int y0 = 0; y0 + slab <= ink.Height(); y0 += slab) {
    ColumnInk points(ink.Width(), centre);
    for (int y = y0; y < y0 + slab; ++y)
      ink.ForEach(y, x0, x1, [&](int x) { points.Add(x, y); });
    points.Group();
    if (points.Size() < LeastSlabInk) continue;
    double best = 0;
    double bestScore = -1;
    const auto tryOne = [&](double slope) {
      // How sharply the ink piles up in pixel rows along the slant: the
      // rows' counts changing abruptly from one to the next at the lines' edges.
      const double score = points.Sharpness(slope, pad - y0, slab + 2 * pad, counting);
      if (score > bestScore) {
        bestScore = score;
        best = slope;
      }
    };
    for (double slope = -MaxBandSlope; slope <= MaxBandSlope + 1e-9; slope += CoarseSlantStep) tryOne(slope);
    const double coarse = best;
    for (int i = -10; i <= 10; ++i) tryOne(coarse + i * CoarseSlantStep / 10);
    const double w = static_cast<double>(points.Size());
    const double middle = y0 + slab / 2.0;
    n += w;
    sy += w * middle;
    ss += w * best;
    syy += w * middle * middle;
    sys += w * middle * best;
  }
  if (n <= 0) return {};
  const double det = n * syy - sy * sy;
  const double perY = det > 1e-9 * n * n ? (n * sys - sy * ss) / det : 0;
  return {.At0 = (ss - perY * sy) / n, .PerY = perY};
}

// The ink about one band found in the middle of the width, far enough up and
// down to hold the band's ends at the steepest slant. Its pixels are read from
// the ink rows at each count: a copy of its own would cost more than it saves.
class BandWindow {
 public:
  BandWindow(const InkRows& ink, const InkBand& band, double slant)
      : ink_(&ink), band_(band), centre_(ink.Centre()), slant_(slant) {
    const int reach =
        band.Height() / 2 + static_cast<int>(std::ceil((std::abs(slant) + SlopeSearch + LargestBow) * centre_));
    y0_ = std::max(0, band.Top - reach);
    rows_ = std::min(ink.Height(), band.Bottom + reach) - y0_;
  }

  double Middle() const { return (band_.Top + band_.Bottom) / 2.0; }

  // The slant from where the band lies at the left and at the right: the
  // middle of its run of inked rows in the outer thirds of the width, as far
  // from its middle as the steepest slant takes it at most (beyond lies
  // another band, where this one does not reach the outer third: a title).
  // Also how the band's height changes from left to right: a photo's
  // perspective makes its top and bottom edges converge.
  struct Edges {
    double Slope = 0;   // of its middle
    double Growth = 0;  // half its height's change from the left third to the right, as a share
    double Bow = 0;     // how much lower its outer thirds lie than the line through them and its middle third tells
  };
  Edges EdgeSlope() const {
    struct Run {
      double Middle;
      double Height;
    };
    const auto runIn = [&](double from, double to) -> std::optional<Run> {
      // Counted along the slant expected, about the third's middle.
      const double at = (from + to) / 2;
      const auto [x0, x1] = ColumnsIn(from, to);
      const std::vector<int> counts = CountAlong(x0, x1, [&](float px) { return slant_ * (px - at); });
      std::optional<Run> nearest;
      const double middle = Middle() - y0_ + slant_ * at;
      for (const InkBand& run : InkedRuns(counts, 0)) {
        const double m = (run.Top + run.Bottom) / 2.0;
        if (std::abs(m - middle) > SlopeSearch * centre_) continue;
        if (!nearest || std::abs(m - middle) < std::abs(nearest->Middle - middle))
          nearest = Run{.Middle = m, .Height = static_cast<double>(run.Height())};
      }
      return nearest;
    };
    const double third = 2 * centre_ / 3;
    const auto left = runIn(-centre_, -centre_ + third);
    const auto right = runIn(centre_ - third, centre_);
    if (!left || !right) return {.Slope = slant_, .Growth = 0, .Bow = 0};
    const double slope = std::clamp((right->Middle - left->Middle) / (2 * centre_ - third), slant_ - SlopeSearch,
                                    slant_ + SlopeSearch);
    const double growth = (right->Height - left->Height) / (right->Height + left->Height);
    // The outer thirds' middles stand two thirds of the half width out.
    double bow = 0;
    if (const auto middle = runIn(-third / 2, third / 2)) {
      const double out = 2 * centre_ / 3;
      const double most = LargestBow / centre_;
      bow = std::clamp(((left->Middle + right->Middle) / 2 - middle->Middle) / (out * out), -most, most);
    }
    return {.Slope = slope, .Growth = std::clamp(growth, -LargestGrowth, LargestGrowth), .Bow = bow};
  }

  // The band along the slant: the run of inked rows that holds its middle.
  // Its top edge climbs by less than its middle where it grows.
  InkBand Along(double slope, double growth, double bow) const {
    const int middle = (band_.Top + band_.Bottom) / 2;
    for (InkBand run : InkedRuns(Histogram(slope, bow), y0_))
      if (run.Top <= middle && middle < run.Bottom) {
        // The outer thirds' middles stand two thirds of the width apart.
        run.HeightPerX = 2 * growth * run.Height() / (4 * centre_ / 3);
        run.Slope = slope - run.HeightPerX / 2;
        run.CentreX = centre_;
        run.Bow = bow;
        return run;
      }
    InkBand band = band_;
    band.CentreX = centre_;
    return band;
  }

 private:
  // The window's ink pixels in columns [x0, x1) counted at their rows from
  // the window's top less along(x from the centre), rounded: each column's
  // rows shifted whole, as each pixel's own rounding moves them, but for the
  // columns near a half, whose pixels are rounded each on its own.
  template <typename Along>
  std::vector<int> CountAlong(int x0, int x1, Along along) const {
    RowCounts counts(rows_);
    const auto columns = static_cast<std::size_t>(std::max(0, x1 - x0));
    std::vector<double> alongs(columns);
    std::vector<ColumnShift> shifts(columns);
    for (std::size_t k = 0; k < columns; ++k) {
      alongs[k] = along(ink_->FromCentre(x0 + static_cast<int>(k)));
      shifts[k] = ShiftAlong(alongs[k]);
    }
    for (int y = 0; y < rows_; ++y)
      ink_->ForEach(y0_ + y, x0, x1, [&](int x) {
        const auto k = static_cast<std::size_t>(x - x0);
        const int row = shifts[k].Near ? NearestInt(static_cast<float>(y) - alongs[k]) : y + shifts[k].Shift;
        if (row >= 0 && row < rows_) counts.Add(row, x);
      });
    return counts.Sums();
  }

  // The columns whose pixels' x from the centre, a float, lies in [from, to).
  std::pair<int, int> ColumnsIn(double from, double to) const {
    int x0 = 0;
    while (x0 < ink_->Width() && ink_->FromCentre(x0) < from) ++x0;
    int x1 = x0;
    while (x1 < ink_->Width() && ink_->FromCentre(x1) < to) ++x1;
    return {x0, x1};
  }

  std::vector<int> Histogram(double slope, double bow) const {
    return CountAlong(0, ink_->Width(), [&](float px) { return (slope + bow * px) * px; });
  }

  const InkRows* ink_;
  InkBand band_;
  double centre_;
  double slant_;
  int y0_ = 0;
  int rows_ = 0;
};

// The bands' slants as a perspective leaves them: changing evenly down the
// page. A straight line through each band's own slant against its height,
// fitted again without the bands that stand far off it (a band whose edges
// are a few bar ends tells its slant poorly).
std::vector<double> EvenSlopes(const std::vector<double>& middles, const std::vector<double>& slopes) {
  if (slopes.size() < 3) return slopes;
  std::vector<bool> kept(slopes.size(), true);
  std::vector<double> fitted(slopes.size(), 0);
  for (int pass = 0; pass < 2; ++pass) {
    double n = 0, sy = 0, ss = 0, syy = 0, sys = 0;
    for (std::size_t i = 0; i < slopes.size(); ++i) {
      if (!kept[i]) continue;
      n += 1;
      sy += middles[i];
      ss += slopes[i];
      syy += middles[i] * middles[i];
      sys += middles[i] * slopes[i];
    }
    if (n < 2) return slopes;
    const double det = n * syy - sy * sy;
    const double b = det > 0 ? (n * sys - sy * ss) / det : 0;
    const double a = (ss - b * sy) / n;
    std::vector<double> misses;
    for (std::size_t i = 0; i < slopes.size(); ++i) {
      fitted[i] = a + b * middles[i];
      if (kept[i]) misses.push_back(std::abs(slopes[i] - fitted[i]));
    }
    std::sort(misses.begin(), misses.end());
    const double limit = std::max(SlopeNoise, 3 * misses[misses.size() / 2]);
    for (std::size_t i = 0; i < slopes.size(); ++i) kept[i] = std::abs(slopes[i] - fitted[i]) <= limit;
  }
  return fitted;
}

// A lens bows the bands about the picture's middle, where the upright image's
// middle lies: not at all there, the more the farther up or down, the other
// way below it. One factor through the bands' own bows against their
// distance from the middle; a constant lean of them all (a caption in the
// middle third, shorter than the bars) is no bow and adds nothing to it. A
// bow of a pixel or two at the image's edges is the thirds' rounding: the
// bands are then taken straight.
std::vector<double> LensBows(const std::vector<double>& middles, const std::vector<double>& bows, const InkImage& ink) {
  std::vector<double> lens(bows.size(), 0.0);
  const double centreY = ink.Height / 2.0;
  double sdb = 0, sdd = 0;
  for (std::size_t i = 0; i < bows.size(); ++i) {
    const double d = middles[i] - centreY;
    sdb += d * bows[i];
    sdd += d * d;
  }
  if (bows.size() < 3 || sdd <= 0) return lens;
  const double perY = sdb / sdd;
  const double half = ink.Width / 2.0;
  double largest = 0;
  for (std::size_t i = 0; i < bows.size(); ++i) {
    lens[i] = perY * (middles[i] - centreY);
    largest = std::max(largest, std::abs(lens[i]) * half * half);
  }
  if (largest < LeastLensBow) std::fill(lens.begin(), lens.end(), 0.0);
  return lens;
}

// The rows of ink, each pixel counted at the height where its line crosses
// the middle of the width along the slants.
std::vector<InkBand> RunsAlong(const InkRows& ink, const SlantField& slants) {
  const int height = ink.Height();
  const double centre = ink.Width() / 2.0;
  RowCounts along(height);
  for (int y = 0; y < height; ++y) {
    const double slant = slants.At(y);
    ink.ForEach(y, ink.Width() / 4, ink.Width() * 3 / 4, [&](int x) {
      const int at = NearestInt(y - slant * (x - centre));
      if (at >= 0 && at < height) along.Add(at, x);
    });
  }
  const std::vector<int> counts = along.Sums();
  // A stroke down the page (a crease, a fold's shadow) inks every row alike:
  // the least count near each row, where the gaps between the lines lie, is
  // taken off it.
  const int reach = std::max(LeastBaselineReach, height / BaselineShare);
  std::vector<int> above(counts.size());
  for (int y = 0; y < height; ++y) {
    int least = counts[static_cast<std::size_t>(y)];
    for (int k = std::max(0, y - reach); k <= std::min(height - 1, y + reach); ++k)
      least = std::min(least, counts[static_cast<std::size_t>(k)]);
    above[static_cast<std::size_t>(y)] = counts[static_cast<std::size_t>(y)] - least;
  }
  return InkedRuns(above, 0);
}

}  // namespace

std::vector<InkBand> FindInkBands(const InkImage& ink, std::uint8_t threshold) {
  // The slabs' slants find the bands; the bands' own slants, evened out
  // down the page, find them again more closely (a slab's slant is a mean
  // over the rows in it, and over a caption or a title).
  const InkRows rows(ink, threshold);
  SlantField slants = FindSlants(rows);
  std::vector<BandWindow> windows;
  std::vector<double> middles;
  std::vector<double> even;
  std::vector<double> growths;
  std::vector<double> bows;
  for (int pass = 0; pass < 2; ++pass) {
    windows.clear();
    middles.clear();
    growths.clear();
    bows.clear();
    std::vector<double> slopes;
    for (const InkBand& band : RunsAlong(rows, slants)) {
      windows.emplace_back(rows, band, slants.At((band.Top + band.Bottom) / 2.0));
      middles.push_back(windows.back().Middle());
      const auto edges = windows.back().EdgeSlope();
      slopes.push_back(edges.Slope);
      growths.push_back(edges.Growth);
      bows.push_back(edges.Bow);
    }
    even = EvenSlopes(middles, slopes);
    if (pass == 1 || even.size() < 3) break;
    // Through the bands' own slants where they agree with the even change.
    std::vector<double> ys;
    std::vector<double> own;
    for (std::size_t i = 0; i < slopes.size(); ++i)
      if (std::abs(slopes[i] - even[i]) <= SlopeNoise * 3) {
        ys.push_back(middles[i]);
        own.push_back(slopes[i]);
      }
    if (ys.size() < 3) break;
    slants = FitSlants(ys, own);
  }
  // The growth, too, changes evenly down the page.
  const std::vector<double> evenGrowth = EvenSlopes(middles, growths);
  const std::vector<double> evenBow = LensBows(middles, bows, ink);
  std::vector<InkBand> bands;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    // Along its own bow a band is at its thinnest; a row's bars shifted far
    // to one side lean the bow its thirds tell as a lens would, and the
    // band is then thinner straight.
    InkBand slanted = windows[i].Along(even[i], evenGrowth[i], evenBow[i]);
    if (evenBow[i] != 0) {
      const InkBand straight = windows[i].Along(even[i], evenGrowth[i], 0);
      if (straight.Height() <= slanted.Height()) slanted = straight;
    }
    // Pieces of one band in the middle (a pale magenta line, a noisy scan, a
    // confirmation's lines, joined there by their bars alone, too little ink
    // for an inked row) overlap along their slant, each cut off where
    // its window ends: the band is all of them, along the tallest one's slant.
    if (!bands.empty() && slanted.Top < bands.back().Bottom) {
      InkBand& joined = bands.back();
      if (slanted.Height() > joined.Height()) {
        joined.Slope = slanted.Slope;
        joined.HeightPerX = slanted.HeightPerX;
        joined.Bow = slanted.Bow;
      }
      joined.Top = std::min(joined.Top, slanted.Top);
      joined.Bottom = std::max(joined.Bottom, slanted.Bottom);
      continue;
    }
    bands.push_back(slanted);
  }
  return bands;
}

}  // namespace marletcal
