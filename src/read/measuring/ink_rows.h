#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "read/measuring/ink_image.h"

namespace marletcal {

// The ink pixels row by row, each row's columns left to right: the band
// searches count the same pixels many times over, and would otherwise find them
// among the bare paper each time.
class InkRows {
 public:
  InkRows(const InkImage& ink, std::uint8_t threshold) : width_(ink.Width), height_(ink.Height) {
    fromCentre_.reserve(static_cast<std::size_t>(width_));
    for (int x = 0; x < width_; ++x) fromCentre_.push_back(static_cast<float>(x - Centre()));
    start_.reserve(static_cast<std::size_t>(height_) + 1);
    start_.push_back(0);
    for (int y = 0; y < height_; ++y) {
      ForEachInked(ink, y, 0, width_, threshold, [&](int x) { columns_.push_back(x); });
      start_.push_back(columns_.size());
    }
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  double Centre() const { return width_ / 2.0; }
  // A column's x from the centre, as the bands' counts take it.
  float FromCentre(int x) const { return fromCentre_[static_cast<std::size_t>(x)]; }

  // Calls inked(x) for each ink pixel of row y in [x0, x1), left to right.
  template <typename Inked>
  void ForEach(int y, int x0, int x1, Inked inked) const {
    const int* first = columns_.data() + start_[static_cast<std::size_t>(y)];
    const int* last = columns_.data() + start_[static_cast<std::size_t>(y) + 1];
    for (const int* at = std::lower_bound(first, last, x0); at != last && *at < x1; ++at) inked(*at);
  }

 private:
  int width_;
  int height_;
  std::vector<std::size_t> start_;  // each row's first in columns_
  std::vector<int> columns_;
  std::vector<float> fromCentre_;  // each column's
};

// Ink pixels counted by row, four counts a row, each pixel's in one of them
// by turns: neighbouring pixels of a row mostly land in one row, and would
// otherwise each wait on the count just made.
class RowCounts {
 public:
  explicit RowCounts(int rows) : lanes_(Lanes * static_cast<std::size_t>(rows), 0) {}
  void Add(int row, int turn) {
    ++lanes_[Lanes * static_cast<std::size_t>(row) + static_cast<std::size_t>(turn) % Lanes];
  }
  std::vector<int> Sums() const {
    std::vector<int> sums(lanes_.size() / Lanes, 0);
    for (std::size_t r = 0; r < sums.size(); ++r)
      for (std::size_t l = 0; l < Lanes; ++l) sums[r] += lanes_[Lanes * r + l];
    return sums;
  }

 private:
  static constexpr std::size_t Lanes = 4;
  std::vector<int> lanes_;
};

}  // namespace marletcal
