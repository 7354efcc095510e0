#include "read/measuring/line_bars.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace marletcal {
namespace {

// The rows measured: the line without a twentieth at its top and bottom,
// where the neighbouring line's bars reach in.
constexpr double TrimShare = 0.05;
// A bar has ink within a quarter column of its place in this share of the
// line's rows, as it runs the line's whole height; the tallest letters ('l',
// 'd', an accented capital) leave a fifth of it or more bare.
constexpr double BarRowShare = 0.93;
// The rows a bar's centre line is fitted through: the middle half of the
// line, clear of the neighbouring line's bar ends, which reach a tenth of a
// line past their own (so that bars join), even where a confirmation's eight
// lines are placed off by that much at its top and bottom.
constexpr double FitTrimShare = 0.25;
constexpr double SearchReach = 0.35;  // columns either side
constexpr double CentroidReach = 0.4; // columns either side
constexpr int Refinements = 3;

// std::floor's and std::ceil's results as ints, without their round trip
// through a double (SSE2 has no instruction for it): the truncation, moved
// one where it went the wrong way.
int FloorToInt(double value) {
  const int truncated = static_cast<int>(value);
  return truncated > value ? truncated - 1 : truncated;
}
int CeilToInt(double value) {
  const int truncated = static_cast<int>(value);
  return truncated < value ? truncated + 1 : truncated;
}

struct Fit {
  double X;
  double Slope;
  double Darkness;
};

// Ink below this share of the threshold is left out of the centroids, so
// that noise on the paper beside a bar does not pull it to the window's middle.
constexpr double CentroidFloorShare = 0.3;

std::optional<Fit> FitBar(const InkImage& ink, double floor, int y0, int y1, double yMid, double x, double column) {
  double slope = 0;
  std::optional<Fit> fit;
  const double reach = CentroidReach * column;
  // The least ink above the floor.
  const auto above = static_cast<std::uint8_t>(std::floor(floor) + 1);
  for (int pass = 0; pass < Refinements; ++pass) {
    // Least squares of x against y through the rows' centroids.
    double sy = 0, sx = 0, syy = 0, sxy = 0, n = 0, dark = 0;
    for (int y = y0; y < y1; ++y) {
      const double centre = x + slope * (y - yMid);
      const int left = std::max(0, FloorToInt(centre - reach));
      const int right = std::min(ink.Width - 1, CeilToInt(centre + reach));
      double w = 0, wx = 0, peak = 0;
      // Ink at the floor or below adds nothing: it is passed over.
      ForEachInked(ink, y, left, right + 1, above, [&](int px) {
        const double v = ink.At(px, y) - floor;
        w += v;
        wx += v * px;
        peak = std::max(peak, v + floor);
      });
      if (w <= 0) continue;
      const double cx = wx / w;
      const double dy = y - yMid;
      sy += dy;
      sx += cx;
      syy += dy * dy;
      sxy += dy * cx;
      n += 1;
      dark += peak;
    }
    if (n < 3) return std::nullopt;
    const double det = n * syy - sy * sy;
    const double b = det > 0 ? (n * sxy - sy * sx) / det : 0;
    const double a = (sx - b * sy) / n;
    x = a;
    slope = b;
    fit = Fit{a, b, dark / n};
  }
  return fit;
}

// Columns [X0, X1) whose measured rows start at one row, as many of them: a
// line slants by a row every few dozen columns, so each of its rows is a few
// runs of pixels in image rows.
struct RowRun {
  int X0;
  int X1;
  int First;
  int Rows;
};

std::vector<RowRun> RunsOf(const std::vector<int>& firstRow, const std::vector<int>& rowsAt) {
  std::vector<RowRun> runs;
  for (std::size_t x = 0; x < firstRow.size(); ++x) {
    const int at = static_cast<int>(x);
    if (!runs.empty() && runs.back().First == firstRow[x] && runs.back().Rows == rowsAt[x])
      runs.back().X1 = at + 1;
    else
      runs.push_back({at, at + 1, firstRow[x], rowsAt[x]});
  }
  return runs;
}

// The pixels of eight from `pixels` whose ink is the threshold or more, as the
// top bits of their bytes: a byte's low seven bits plus 128 less the threshold
// (`add` in every byte, which never carries out of it) reach its top bit where
// they reach the threshold, and a byte of 128 or more is inked already.
std::uint64_t InkedBits(const std::uint8_t* pixels, std::uint64_t add) {
  constexpr std::uint64_t Low = 0x7F7F7F7F7F7F7F7Fu;
  std::uint64_t w;
  std::memcpy(&w, pixels, sizeof w);
  return (((w & Low) + add) | w) & ~Low;
}

// The inked pixels of row y in [x0, x1), left to right, as inked(first, last)
// for groups of them: each on its own, or `joined` those among each eight
// pixels together. Eight pixels of bare paper are passed over at a time.
template <typename Inked>
void InkedGroups(const InkImage& ink, int y, int x0, int x1, std::uint8_t threshold, bool joined, Inked inked) {
  const std::uint8_t* row = &ink.Ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(ink.Width)];
  int x = x0;
  // The bits name the pixels in memory's order on a little-endian machine.
  if (std::endian::native == std::endian::little && threshold >= 1 && threshold <= 128) {
    const std::uint64_t add = 0x0101010101010101u * static_cast<std::uint64_t>(128 - threshold);
    for (; x + 8 <= x1; x += 8) {
      std::uint64_t bits = InkedBits(row + x, add);
      if (bits == 0) continue;
      if (joined) {
        inked(x + std::countr_zero(bits) / 8, x + (63 - std::countl_zero(bits)) / 8);
        continue;
      }
      for (; bits != 0; bits &= bits - 1) {
        const int at = x + std::countr_zero(bits) / 8;
        inked(at, at);
      }
    }
  }
  for (; x < x1; ++x)
    if (row[x] >= threshold) inked(x, x);
}

}  // namespace

// Each row's inked pixels cover the x within reach; a row's covers are merged
// as they come left to right, so that an x counts each row once. Pixels up to
// seven apart have covers that join where the reach is three or more: those
// among eight pixels then cover as one.
std::vector<int> RowsWithInkNear(const InkImage& ink, std::uint8_t threshold, const std::vector<int>& firstRow,
                                 const std::vector<int>& rowsAt, int reach) {
  const std::vector<RowRun> runs = RunsOf(firstRow, rowsAt);
  const int mostRows = rowsAt.empty() ? 0 : *std::max_element(rowsAt.begin(), rowsAt.end());
  const bool joined = 2 * reach + 1 >= 7;
  std::vector<int> change(static_cast<std::size_t>(ink.Width) + 1, 0);
  for (int k = 0; k < mostRows; ++k) {
    int from = -1;
    int to = -1;  // the cover [from, to) being merged
    const auto close = [&] {
      if (to <= from) return;
      ++change[static_cast<std::size_t>(from)];
      --change[static_cast<std::size_t>(to)];
    };
    for (const RowRun& run : runs) {
      const int y = run.First + k;
      if (k >= run.Rows || y < 0 || y >= ink.Height) continue;
      InkedGroups(ink, y, run.X0, run.X1, threshold, joined, [&](int first, int last) {
        const int lo = std::max(0, first - reach);
        if (lo > to) {
          close();
          from = lo;
        }
        to = std::min(ink.Width, last + reach + 1);
      });
    }
    close();
  }
  std::vector<int> rows(static_cast<std::size_t>(ink.Width));
  int sum = 0;
  for (std::size_t x = 0; x < rows.size(); ++x) rows[x] = sum += change[x];
  return rows;
}

std::vector<LineBar> FindLineBars(const InkImage& ink, std::uint8_t threshold, const LineSpan& line, double column) {
  std::vector<LineBar> bars;
  const int rows = static_cast<int>(std::floor(line.Height() * (1 - 2 * TrimShare)));
  if (rows < 3 || column < 2) return bars;
  // The line's first measured row at each x, and how many there are there.
  std::vector<int> firstRow(static_cast<std::size_t>(ink.Width));
  std::vector<int> rowsAt(static_cast<std::size_t>(ink.Width));
  for (int x = 0; x < ink.Width; ++x) {
    const double height = std::max(0.0, line.HeightAt(x));
    firstRow[static_cast<std::size_t>(x)] = CeilToInt(line.TopAt(x) + height * TrimShare);
    rowsAt[static_cast<std::size_t>(x)] = static_cast<int>(height * (1 - 2 * TrimShare));  // its floor, as >= 0
  }
  const int reach = std::max(1, static_cast<int>(std::lround(SearchReach * column)));
  const std::vector<int> rowsWithInk = RowsWithInkNear(ink, threshold, firstRow, rowsAt, reach);
  // A bar is a narrow run of such x; a wider run is a blot or a dense word.
  const double widest = 2 * reach + 1 + 0.5 * column;
  int start = -1;
  for (int x = 0; x <= ink.Width; ++x) {
    // A whole count of rows reaches a share's ceiling where it reaches the share.
    const bool full = x < ink.Width &&
                      rowsWithInk[static_cast<std::size_t>(x)] >= rowsAt[static_cast<std::size_t>(x)] * BarRowShare &&
                      rowsAt[static_cast<std::size_t>(x)] >= 3;
    if (full && start < 0) start = x;
    if (!full && start >= 0) {
      if (x - start <= widest) {
        const double centre = (start + x - 1) / 2.0;
        const double top = line.TopAt(centre);
        const double height = line.HeightAt(centre);
        const double fitTrim = height * FitTrimShare;
        const int fit0 = std::max(0, static_cast<int>(std::ceil(top + fitTrim)));
        const int fit1 = std::min(ink.Height, static_cast<int>(std::floor(top + height - fitTrim)));
        const double yMid = (fit0 + fit1 - 1) / 2.0;
        const auto fit = FitBar(ink, threshold * CentroidFloorShare, fit0, fit1, yMid, centre, column);
        if (fit && fit->Darkness >= threshold) bars.push_back({fit->X, yMid, fit->Slope, fit->Darkness});
      }
      start = -1;
    }
  }
  return bars;
}

}  // namespace marletcal
