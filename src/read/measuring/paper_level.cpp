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

// A row between `ClosingReach` pixels of padding either side, the padding
// set once: each row then is only copied in.
class PaddedRow {
 public:
  PaddedRow(std::size_t width, std::uint8_t pad) : pixels_(width + 2 * ClosingReach, pad) {}
  std::span<std::uint8_t> Inside() {
    return std::span(pixels_).subspan(ClosingReach, pixels_.size() - 2 * ClosingReach);
  }
  const std::uint8_t* Padded() const { return pixels_.data(); }

 private:
  std::vector<std::uint8_t> pixels_;
};

// Each pixel's pick (the lightest or the darkest) within the reach, the row
// taken as its padding beyond its ends: a window so short that taking all of
// it, many pixels at a time, costs less than running extremes.
template <typename Pick>
void Slide(const PaddedRow& row, std::span<std::uint8_t> out, Pick pick) {
  constexpr std::size_t window = 2 * ClosingReach + 1;
  const std::uint8_t* padded = row.Padded();
  for (std::size_t x = 0; x < out.size(); ++x) {
    std::uint8_t picked = padded[x];
    for (std::size_t k = 1; k < window; ++k) picked = pick(picked, padded[x + k]);
    out[x] = picked;
  }
}

// The row closed: the lightest within the reach, then the darkest of that
// within the reach. Strokes up to twice the reach wide are filled; a step
// between paper and a darker ground stays where it is.
void CloseRow(std::span<const std::uint8_t> row, std::span<std::uint8_t> out, PaddedRow& padded,
              PaddedRow& lightest) {
  const auto lighter = [](std::uint8_t a, std::uint8_t b) { return std::max(a, b); };
  const auto darker = [](std::uint8_t a, std::uint8_t b) { return std::min(a, b); };
  std::copy(row.begin(), row.end(), padded.Inside().begin());
  Slide(padded, lightest.Inside(), lighter);
  Slide(lightest, out, darker);
}

// Neighbouring pixels counted in different histograms: paper's pixels are
// mostly of one grey, and a count waiting on the one before it stalls.
constexpr int Histograms = 4;
using BlockHistograms = std::array<std::array<std::uint16_t, 256>, Histograms>;
static_assert(BlockPixels * BlockPixels <= 0xffff, "a block's count fits a histogram's bin");

// The grey below which the paper's fraction of a block's pixels lie.
int BlockPercentile(const GreyImage& image, int x0, int x1, int y0, int y1) {
  BlockHistograms histograms{};
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* pixels = &image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width)];
    int x = x0;
    for (; x + Histograms <= x1; x += Histograms)
      for (int h = 0; h < Histograms; ++h) ++histograms[static_cast<std::size_t>(h)][pixels[x + h]];
    for (; x < x1; ++x) ++histograms[0][pixels[x]];
  }
  // The least grey with fewer pixels lighter than it than the paper's
  // fraction leaves, counted down from white: the paper lies near the top.
  const int count = (x1 - x0) * (y1 - y0);
  const int lighterAllowed = count - static_cast<int>(count * PaperFraction);
  if (lighterAllowed <= 0) return 255;
  int lighter = 0;
  for (std::size_t v = 255; v > 0; --v) {
    for (const auto& histogram : histograms) lighter += histogram[v];
    if (lighter >= lighterAllowed) return static_cast<int>(v);
  }
  return 0;
}

// How near two block columns' levels lie to one whole level for all x
// between them to round to it.
constexpr double EvenLevel = 0.25;

// Each pixel's paper over a span of x between the same two block columns:
// the darker of the row closed and the blocks' level there.
void BlendSpan(double left, double right, const double* __restrict keep, const double* __restrict share,
               std::uint8_t* __restrict row, std::size_t n) {
  // Both columns within a quarter of one whole level (most of an evenly lit
  // sheet): every x between them rounds to it, the blend's own rounding far
  // below the quarter left to the half.
  const int even = NearestInt(left);
  if (std::abs(left - even) <= EvenLevel && std::abs(right - even) <= EvenLevel) {
    const auto level = static_cast<std::uint8_t>(even);
    for (std::size_t x = 0; x < n; ++x) row[x] = std::max(std::uint8_t{1}, std::min(row[x], level));
    return;
  }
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
      const int x0 = bx * block_;
      const int x1 = std::min(image.Width, (bx + 1) * block_);
      const int y0 = by * block_;
      const int y1 = std::min(image.Height, (by + 1) * block_);
      raw[static_cast<std::size_t>(by * columns_ + bx)] = std::max(1, BlockPercentile(image, x0, x1, y0, y1));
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
  PaddedRow padded(static_cast<std::size_t>(image.Width), 0);
  PaddedRow lightest(static_cast<std::size_t>(image.Width), 255);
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
    CloseRow(std::span(image.Pixels).subspan(start, static_cast<std::size_t>(image.Width)), row, padded, lightest);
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
