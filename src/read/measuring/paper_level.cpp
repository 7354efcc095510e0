#include "read/measuring/paper_level.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "read/measuring/nearest_int.h"

namespace marletcal {
namespace {

// Blocks of about a fifth of an inch at the reading resolution: larger than a
// character, so that every block holds paper, small beside a gradient.
constexpr int BlockPixels = 32;
// The paper's level in a block: a high percentile, above the ink and most of
// the noise, below a speck of glare.
constexpr double PaperFraction = 0.85;
// Half the width of the closing along the rows: wider than half a bar, blurred
// or spread, at the reading resolution; narrower than a dark ground's edge.
constexpr int ClosingReach = 5;
// Paper in the deepest shadow read keeps this share of the light of the
// lightest paper (the 90th percentile of the blocks).
constexpr double DeepShadowShare = 0.25;
constexpr double LightestBlocks = 0.9;

// The rows' work space: the padded row and each block's running extremes.
struct SlideSpace {
  std::vector<std::uint8_t> Padded;
  std::vector<std::uint8_t> Ahead;   // from each block's start
  std::vector<std::uint8_t> Behind;  // to each block's end
};

// Each pixel's pick (the lightest or the darkest) within the reach, the row
// taken as `pad` beyond its ends: in blocks of the window's width, so that
// every window is the end of one block and the start of the next.
template <typename Pick>
void Slide(std::span<const std::uint8_t> row, std::span<std::uint8_t> out, std::uint8_t pad, Pick pick,
           SlideSpace& space) {
  constexpr std::size_t reach = ClosingReach;
  constexpr std::size_t window = 2 * reach + 1;
  const std::size_t n = row.size();
  const std::size_t m = (n + 2 * reach + window - 1) / window * window;
  space.Padded.assign(m, pad);
  std::copy(row.begin(), row.end(), space.Padded.begin() + reach);
  space.Ahead.resize(m);
  space.Behind.resize(m);
  for (std::size_t start = 0; start < m; start += window) {
    space.Ahead[start] = space.Padded[start];
    for (std::size_t i = start + 1; i < start + window; ++i) space.Ahead[i] = pick(space.Ahead[i - 1], space.Padded[i]);
    space.Behind[start + window - 1] = space.Padded[start + window - 1];
    for (std::size_t i = start + window - 1; i-- > start;) space.Behind[i] = pick(space.Behind[i + 1], space.Padded[i]);
  }
  for (std::size_t x = 0; x < n; ++x) out[x] = pick(space.Behind[x], space.Ahead[x + window - 1]);
}

// The row closed: the lightest within the reach, then the darkest of that
// within the reach. Strokes up to twice the reach wide are filled; a step
// between paper and a darker ground stays where it is.
void CloseRow(std::span<const std::uint8_t> row, std::span<std::uint8_t> out, std::span<std::uint8_t> lightest,
              SlideSpace& space) {
  const auto lighter = [](std::uint8_t a, std::uint8_t b) { return std::max(a, b); };
  const auto darker = [](std::uint8_t a, std::uint8_t b) { return std::min(a, b); };
  Slide(row, lightest, 0, lighter, space);
  Slide(lightest, out, 255, darker, space);
}

// Each pixel's paper over a span of x between the same two block columns:
// the darker of the row closed and the blocks' level there.
void BlendSpan(double left, double right, const double* __restrict keep, const double* __restrict share,
               std::uint8_t* __restrict row, std::size_t n) {
  for (std::size_t x = 0; x < n; ++x) {
    // NearestInt rounds as std::round does for a level of 1 or more.
    const int blocks = NearestInt(left * keep[x] + right * share[x]);
    row[x] = static_cast<std::uint8_t>(std::max(1, std::min(static_cast<int>(row[x]), blocks)));
  }
}

}  // namespace

PaperLevel::PaperLevel(const GreyImage& image) {
  block_ = BlockPixels;
  columns_ = std::max(1, (image.Width + block_ - 1) / block_);
  rows_ = std::max(1, (image.Height + block_ - 1) / block_);
  std::vector<double> raw(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 255.0);
  for (int by = 0; by < rows_; ++by)
    for (int bx = 0; bx < columns_; ++bx) {
      std::array<int, 256> histogram{};
      int count = 0;
      const int x0 = bx * block_;
      const int x1 = std::min(image.Width, (bx + 1) * block_);
      for (int y = by * block_; y < std::min(image.Height, (by + 1) * block_); ++y) {
        const std::uint8_t* pixels = &image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width)];
        for (int x = x0; x < x1; ++x) ++histogram[pixels[x]];
        count += x1 - x0;
      }
      const int wanted = static_cast<int>(count * PaperFraction);
      int seen = 0;
      int level = 255;
      for (int v = 0; v < 256; ++v) {
        seen += histogram[static_cast<std::size_t>(v)];
        if (seen > wanted) {
          level = v;
          break;
        }
      }
      raw[static_cast<std::size_t>(by * columns_ + bx)] = std::max(1, level);
    }
  // A block filled by ink (a bar's thick end, a blot) reads dark: each block
  // takes the lightest of itself and its eight neighbours.
  levels_ = raw;
  for (int by = 0; by < rows_; ++by)
    for (int bx = 0; bx < columns_; ++bx) {
      double best = 0;
      for (int ny = std::max(0, by - 1); ny <= std::min(rows_ - 1, by + 1); ++ny)
        for (int nx = std::max(0, bx - 1); nx <= std::min(columns_ - 1, bx + 1); ++nx)
          best = std::max(best, raw[static_cast<std::size_t>(ny * columns_ + nx)]);
      levels_[static_cast<std::size_t>(by * columns_ + bx)] = best;
    }
  std::vector<double> sorted = raw;
  std::sort(sorted.begin(), sorted.end());
  deepShadow_ = std::max(1.0, DeepShadowShare * sorted[static_cast<std::size_t>(LightestBlocks * static_cast<double>(sorted.size() - 1))]);
  width_ = image.Width;
  height_ = image.Height;
  // Each pixel's paper once, the darker of the blocks' level there and the
  // row closed: the reading asks for it at every pixel more than once.
  paper_.resize(image.Pixels.size());
  std::vector<std::uint8_t> lightest(static_cast<std::size_t>(image.Width));
  SlideSpace space;
  // The blocks' columns about each x, from one to the left of the first.
  std::vector<double> columns(static_cast<std::size_t>(columns_) + 2);
  // Each x's share of the next block column and its own, the same on every
  // row, and where each block column's span of x starts (one before the
  // first block's centre, one after the last's), so that a span blends the
  // same two columns throughout and the compiler blends many x at once.
  std::vector<double> shareAt(static_cast<std::size_t>(image.Width));
  std::vector<double> keepAt(static_cast<std::size_t>(image.Width));
  std::vector<std::size_t> spans;
  int lastBlock = -2;
  for (int x = 0; x < image.Width; ++x) {
    const double gx = (x + 0.5) / block_ - 0.5;
    const int bx = static_cast<int>(std::floor(gx));
    const double fx = gx - bx;
    shareAt[static_cast<std::size_t>(x)] = fx;
    keepAt[static_cast<std::size_t>(x)] = 1 - fx;
    if (bx != lastBlock) spans.push_back(static_cast<std::size_t>(x));
    lastBlock = bx;
  }
  spans.push_back(static_cast<std::size_t>(image.Width));
  const int firstBlock = static_cast<int>(std::floor(0.5 / block_ - 0.5));
  for (int y = 0; y < image.Height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width);
    const std::span<std::uint8_t> row = std::span(paper_).subspan(start, static_cast<std::size_t>(image.Width));
    CloseRow(std::span(image.Pixels).subspan(start, static_cast<std::size_t>(image.Width)), row, lightest, space);
    // The blocks' levels down the page at this row, then across it.
    const double gy = (y + 0.5) / block_ - 0.5;
    const int by = static_cast<int>(std::floor(gy));
    const double fy = gy - by;
    for (int bx = -1; bx <= columns_; ++bx)
      columns[static_cast<std::size_t>(bx + 1)] = Block(bx, by) * (1 - fy) + Block(bx, by + 1) * fy;
    for (std::size_t span = 0; span + 1 < spans.size(); ++span) {
      const auto bx = static_cast<std::size_t>(firstBlock + 1) + span;  // in columns, from one to the left
      const std::size_t x = spans[span];
      BlendSpan(columns[bx], columns[bx + 1], &keepAt[x], &shareAt[x], &row[x], spans[span + 1] - x);
    }
  }
}

double PaperLevel::Block(int bx, int by) const {
  bx = std::clamp(bx, 0, columns_ - 1);
  by = std::clamp(by, 0, rows_ - 1);
  return levels_[static_cast<std::size_t>(by * columns_ + bx)];
}

}  // namespace marletcal
