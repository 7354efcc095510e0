#include "read/measuring/column_ink.h"

#include <algorithm>
#include <cmath>

#include "read/measuring/nearest_int.h"

namespace marletcal {
namespace {

// Within this of a half, a column's shift is rounded pixel by pixel: the
// rounding of y - shift and of the shift alone then might differ (they differ
// by far less than this).
constexpr double HalfMargin = 1e-6;

// A run of rows [top, bottom) moved to the steps: up by one where it starts,
// down where it ends, both cut to the steps' rows.
void AddRun(int top, int bottom, std::span<std::int32_t> steps) {
  const auto n = static_cast<int>(steps.size());
  const int from = std::max(top, 0);
  const int to = std::min(bottom, n);
  if (from >= to) return;
  ++steps[static_cast<std::size_t>(from)];
  if (to < n) --steps[static_cast<std::size_t>(to)];
}

}  // namespace

ColumnInk::ColumnInk(int width, double centre)
    : width_(width), centre_(centre), open_(static_cast<std::size_t>(width), -1) {}

void ColumnInk::Add(int x, int y) {
  ++pixels_;
  std::int32_t& open = open_[static_cast<std::size_t>(x)];
  if (open >= 0 && runs_[static_cast<std::size_t>(open)].Bottom == y) {
    ++runs_[static_cast<std::size_t>(open)].Bottom;
    return;
  }
  open = static_cast<std::int32_t>(runs_.size());
  runs_.push_back({.X = x, .Top = y, .Bottom = y + 1});
}

void ColumnInk::Group() {
  std::vector<std::uint32_t> start(static_cast<std::size_t>(width_) + 1, 0u);
  for (const Run& r : runs_) ++start[static_cast<std::size_t>(r.X) + 1];
  for (std::size_t x = 1; x < start.size(); ++x) start[x] += start[x - 1];
  std::vector<Run> grouped(runs_.size());
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  // Runs added row by row stay top to bottom within each column.
  for (const Run& r : runs_) grouped[next[static_cast<std::size_t>(r.X)]++] = r;
  runs_.swap(grouped);
  std::vector<std::int32_t>().swap(open_);
  for (int x = 0; x < width_; ++x) {
    const std::uint32_t first = start[static_cast<std::size_t>(x)];
    const std::uint32_t last = start[static_cast<std::size_t>(x) + 1];
    if (first == last) continue;
    columns_.push_back({.FromCentre = static_cast<double>(static_cast<float>(x - centre_)),
                        .First = first,
                        .Last = last,
                        .Top = runs_[first].Top,
                        .Bottom = runs_[last - 1].Bottom});
  }
}

void ColumnInk::Steps(double slant, int offset, std::span<std::int32_t> steps) const {
  const auto n = static_cast<int>(steps.size());
  for (const Column& c : columns_) {
    // The same product as a pixel's own row takes.
    const double along = slant * c.FromCentre;
    // The shift rounded as NearestInt rounds it; its fraction tells a half
    // (to within the offset's rounding, far inside the margin).
    const double lifted = 0.5 - along + NearestIntOffset;
    const int whole = static_cast<int>(lifted);
    const double f = lifted - whole;
    if (f < HalfMargin || f > 1 - HalfMargin) {
      for (std::uint32_t i = c.First; i < c.Last; ++i)
        for (int y = runs_[i].Top; y < runs_[i].Bottom; ++y) {
          const int row = NearestInt(static_cast<double>(static_cast<float>(y)) - along) + offset;
          AddRun(row, row + 1, steps);
        }
      continue;
    }
    const int shift = whole - NearestIntOffset + offset;
    if (c.Top + shift >= 0 && c.Bottom + shift < n) {
      for (std::uint32_t i = c.First; i < c.Last; ++i) {
        ++steps[static_cast<std::size_t>(runs_[i].Top + shift)];
        --steps[static_cast<std::size_t>(runs_[i].Bottom + shift)];
      }
    } else {
      for (std::uint32_t i = c.First; i < c.Last; ++i) AddRun(runs_[i].Top + shift, runs_[i].Bottom + shift, steps);
    }
  }
}

double ColumnInk::Sharpness(double slant, int offset, int rows, std::vector<std::int32_t>& scratch) const {
  scratch.assign(static_cast<std::size_t>(rows), 0);
  Steps(slant, offset, scratch);
  // Whole numbers: summed exactly in any order, so the compiler may take
  // several at a time.
  std::int64_t sum = 0;
  for (std::size_t i = 1; i < scratch.size(); ++i)
    sum += static_cast<std::int64_t>(scratch[i]) * static_cast<std::int64_t>(scratch[i]);
  return static_cast<double>(sum);
}

}  // namespace marletcal
