#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "read/measuring/nearest_int.h"

namespace marletcal {

// Along a slant every pixel of a column moves by the same `along`: its row,
// NearestInt(y - along) for a whole y of at most millions, is y plus one
// whole number found from along alone. Not where along lies within a
// millionth of a half (Near): there the roundings of y - along and of along
// alone might differ (they differ by far less than this).
struct ColumnShift {
  int Shift;
  int Near;  // 1 near a half, else 0: a whole number keeps a loop over columns vectorised
};
inline constexpr double HalfMargin = 1e-6;
inline ColumnShift ShiftAlong(double along) {
  // Rounded as NearestInt rounds; the fraction tells a half to within the
  // offset's rounding, far inside the margin. (Tests joined by | leave a
  // loop over columns no branch.)
  const double lifted = 0.5 - along + NearestIntOffset;
  const int whole = static_cast<int>(lifted);
  const double f = lifted - whole;
  const int near = (f < HalfMargin) | (f > 1 - HalfMargin);
  return {.Shift = whole - NearestIntOffset, .Near = near};
}

// Ink pixels grouped by column, for the slant searches' row counts: a
// column's rows are shifted by one whole number, ShiftAlong, instead of each
// pixel's row rounded on its own (the same counts: a column whose shift lies
// near a half is rounded pixel by pixel). A column's rows are kept
// as runs of consecutive rows (bars are strokes): the searches score the
// counts' steps from row to row, which a run shifted whole changes at its
// two ends alone.
class ColumnInk {
 public:
  // `centre` is the x whose pixels do not move along any slant.
  ColumnInk(int width, double centre);
  // Pixels in any order; row by row, top to bottom, a column's runs are the
  // fewest. Inline: the searches add every ink pixel of the image.
  void Add(int x, int y) {
    ++pixels_;
    std::int32_t& open = open_[static_cast<std::size_t>(x)];
    if (open >= 0 && runs_[static_cast<std::size_t>(open)].Bottom == y) {
      ++runs_[static_cast<std::size_t>(open)].Bottom;
      return;
    }
    open = static_cast<std::int32_t>(runs_.size());
    runs_.push_back({.Column = static_cast<std::uint32_t>(x), .Top = y, .Bottom = y + 1});
  }
  // The runs added grouped by column; before any Steps.
  void Group();
  std::size_t Size() const { return pixels_; }
  bool Empty() const { return pixels_ == 0; }

  // The room a count along a slant works in, kept from one to the next.
  struct Counting {
    // Steps[i], for the rows i in [0, rows), is how many more pixels lie in
    // row i than in row i - 1 (row -1 holding none), counting only the
    // pixels in those rows: the counts are the steps' running sums. Past
    // `rows` lie the columns moved aside to be counted apart.
    std::vector<std::int32_t> Steps;
    std::vector<int> Shifts;  // each column's
  };
  // A pixel's row along the slant is NearestInt(y - slant * (x - centre))
  // plus offset.
  void Steps(double slant, int offset, int rows, Counting& counting) const;
  // How abruptly the counts change along the slant: the sum of the squared
  // steps between the rows [0, rows) of counts.
  double Sharpness(double slant, int offset, int rows, Counting& counting) const;

 private:
  struct Run {
    std::uint32_t Column;  // its x while adding, then its column in columns_
    int Top;
    int Bottom;  // past its last row
  };
  // A column holding ink: the searches pass over no bare one.
  struct Column {
    std::uint32_t First;  // its runs in runs_
    std::uint32_t Last;
  };
  // A column moved aside: its pixels rounded each on its own, or its runs
  // moved by the shift and cut to the rows.
  void AddRounded(const Column& c, double along, int offset, std::span<std::int32_t> steps) const;
  void AddCut(const Column& c, int shift, std::span<std::int32_t> steps) const;

  int width_;
  double centre_;
  std::size_t pixels_ = 0;
  std::vector<std::int32_t> open_;  // each column's latest run in runs_ while adding, or -1
  std::vector<Run> runs_;           // as added, then grouped by column
  std::vector<Column> columns_;
  // Each column's x - centre as a float, as a pixel's own row takes it, its
  // top row and the row past its bottom one: apart from the columns, so that
  // their shifts are worked out many at a time.
  std::vector<double> fromCentre_;
  std::vector<int> top_;
  std::vector<int> bottom_;
  int lowest_ = 0;   // the first row of all
  int highest_ = 0;  // past the last row of all
};

}  // namespace marletcal
