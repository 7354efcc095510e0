#include "read/measuring/column_ink.h"

#include <cmath>

#include "read/measuring/nearest_int.h"

namespace marletcal {
namespace {

// Within this of a half, a column's shift is rounded pixel by pixel: the
// rounding of y - shift and of the shift alone then might differ (they differ
// by far less than this).
constexpr double HalfMargin = 1e-6;

}  // namespace

ColumnInk::ColumnInk(int width, double centre) : width_(width), centre_(centre) {}

void ColumnInk::Group() {
  start_.assign(static_cast<std::size_t>(width_) + 1, 0u);
  for (const Pixel& p : pixels_) ++start_[static_cast<std::size_t>(p.X) + 1];
  for (std::size_t x = 1; x < start_.size(); ++x) start_[x] += start_[x - 1];
  rows_.resize(pixels_.size());
  std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
  // Pixels added row by row stay top to bottom within each column.
  for (const Pixel& p : pixels_) rows_[next[static_cast<std::size_t>(p.X)]++] = p.Y;
  std::vector<Pixel>().swap(pixels_);
}

void ColumnInk::Count(double slant, int offset, std::span<std::uint32_t> counts) const {
  const auto n = static_cast<int>(counts.size());
  for (int x = 0; x < width_; ++x) {
    const std::uint32_t first = start_[static_cast<std::size_t>(x)];
    const std::uint32_t last = start_[static_cast<std::size_t>(x) + 1];
    if (first == last) continue;
    // The same product as a pixel's own row takes.
    const double along = slant * static_cast<double>(static_cast<float>(x - centre_));
    const double h = 0.5 - along;
    const double f = h - std::floor(h);
    if (f < HalfMargin || f > 1 - HalfMargin) {
      for (std::uint32_t i = first; i < last; ++i) {
        const int row = NearestInt(static_cast<double>(static_cast<float>(rows_[i])) - along) + offset;
        if (row >= 0 && row < n) ++counts[static_cast<std::size_t>(row)];
      }
      continue;
    }
    const int shift = NearestInt(-along) + offset;
    if (rows_[first] + shift >= 0 && rows_[last - 1] + shift < n) {
      for (std::uint32_t i = first; i < last; ++i) ++counts[static_cast<std::size_t>(rows_[i] + shift)];
    } else {
      for (std::uint32_t i = first; i < last; ++i) {
        const int row = rows_[i] + shift;
        if (row >= 0 && row < n) ++counts[static_cast<std::size_t>(row)];
      }
    }
  }
}

}  // namespace marletcal
