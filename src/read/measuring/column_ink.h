#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace marletcal {

// Ink pixels grouped by column, for the slant searches' row counts: along a
// slant dy/dx every pixel of a column moves by the same amount, so that a
// column's rows are shifted by one whole number instead of each pixel's row
// rounded on its own (the same counts: a column whose shift lies within a
// millionth of a half is rounded pixel by pixel).
class ColumnInk {
 public:
  // Pixels given column by column in any order; `centre` is the x whose
  // pixels do not move along any slant.
  ColumnInk(int width, double centre);
  void Add(int x, int y) { pixels_.push_back({x, y}); }
  // The pixels added grouped; before any Count.
  void Group();
  std::size_t Size() const { return rows_.size(); }
  bool Empty() const { return rows_.empty(); }

  // Adds one to counts[row + offset] for every pixel whose row along the
  // slant, NearestInt(y - slant * (x - centre)), plus offset lies in counts.
  void Count(double slant, int offset, std::span<std::uint32_t> counts) const;

 private:
  struct Pixel {
    int X;
    int Y;
  };
  int width_;
  double centre_;
  std::vector<Pixel> pixels_;        // as added, until grouped
  std::vector<std::uint32_t> start_;  // each column's first row in rows_
  std::vector<int> rows_;            // top to bottom within each column
};

}  // namespace marletcal
