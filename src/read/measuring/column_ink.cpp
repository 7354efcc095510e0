#include "read/measuring/column_ink.h"

#include <algorithm>

namespace marletcal {
namespace {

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

void ColumnInk::Group() {
  std::vector<std::uint32_t> start(static_cast<std::size_t>(width_) + 1, 0u);
  for (const Run& r : runs_) ++start[r.Column + 1];
  for (std::size_t x = 1; x < start.size(); ++x) start[x] += start[x - 1];
  std::vector<Run> grouped(runs_.size());
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  for (const Run& r : runs_) grouped[next[r.Column]++] = r;
  runs_.swap(grouped);
  std::vector<std::int32_t>().swap(open_);
  for (int x = 0; x < width_; ++x) {
    const std::uint32_t first = start[static_cast<std::size_t>(x)];
    const std::uint32_t last = start[static_cast<std::size_t>(x) + 1];
    if (first == last) continue;
    const auto column = static_cast<std::uint32_t>(columns_.size());
    int top = runs_[first].Top;
    int bottom = runs_[first].Bottom;
    for (std::uint32_t i = first; i < last; ++i) {
      runs_[i].Column = column;
      top = std::min(top, runs_[i].Top);
      bottom = std::max(bottom, runs_[i].Bottom);
    }
    columns_.push_back({.First = first, .Last = last});
    fromCentre_.push_back(static_cast<double>(static_cast<float>(x - centre_)));
    top_.push_back(top);
    bottom_.push_back(bottom);
  }
  if (columns_.empty()) return;
  lowest_ = *std::min_element(top_.begin(), top_.end());
  highest_ = *std::max_element(bottom_.begin(), bottom_.end());
}

void ColumnInk::Steps(double slant, int offset, int rows, Counting& counting) const {
  // A column moved aside lands past the rows, whatever its runs.
  const int aside = rows - lowest_;
  counting.Steps.assign(static_cast<std::size_t>(rows + highest_ - lowest_) + 1, 0);
  counting.Shifts.resize(columns_.size());
  // Every column's shift first, in a loop the compiler vectorises, along
  // the same product as a pixel's own row takes. A column near a half or
  // reaching out of the rows is counted apart.
  int* shifts = counting.Shifts.data();
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    const ColumnShift along = ShiftAlong(slant * fromCentre_[k]);
    const int shift = along.Shift + offset;
    const bool apart = along.Near | (top_[k] + shift < 0) | (bottom_[k] + shift >= rows);
    shifts[k] = apart ? aside : shift;
  }
  // Then all runs in one loop, each column's run count no branch to guess.
  std::int32_t* steps = counting.Steps.data();
  for (const Run& r : runs_) {
    const int shift = shifts[r.Column];
    ++steps[r.Top + shift];
    --steps[r.Bottom + shift];
  }
  const std::span<std::int32_t> counted(steps, static_cast<std::size_t>(rows));
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    if (shifts[k] != aside) continue;
    const double along = slant * fromCentre_[k];
    const ColumnShift shift = ShiftAlong(along);
    if (shift.Near)
      AddRounded(columns_[k], along, offset, counted);
    else
      AddCut(columns_[k], shift.Shift + offset, counted);
  }
}

void ColumnInk::AddRounded(const Column& c, double along, int offset, std::span<std::int32_t> steps) const {
  // The rows taken again as runs where they follow each other.
  int from = 0;
  int to = 0;
  for (std::uint32_t i = c.First; i < c.Last; ++i)
    for (int y = runs_[i].Top; y < runs_[i].Bottom; ++y) {
      const int row = NearestInt(static_cast<double>(static_cast<float>(y)) - along) + offset;
      if (row == to && to > from) {
        ++to;
        continue;
      }
      AddRun(from, to, steps);
      from = row;
      to = row + 1;
    }
  AddRun(from, to, steps);
}

void ColumnInk::AddCut(const Column& c, int shift, std::span<std::int32_t> steps) const {
  for (std::uint32_t i = c.First; i < c.Last; ++i) AddRun(runs_[i].Top + shift, runs_[i].Bottom + shift, steps);
}

double ColumnInk::Sharpness(double slant, int offset, int rows, Counting& counting) const {
  Steps(slant, offset, rows, counting);
  // Whole numbers: summed exactly in any order, so the compiler may take
  // several at a time.
  std::int64_t sum = 0;
  for (std::size_t i = 1; i < static_cast<std::size_t>(rows); ++i) {
    const std::int64_t step = counting.Steps[i];
    sum += step * step;
  }
  return static_cast<double>(sum);
}

}  // namespace marletcal
