#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace marletcal {

// Ink pixels grouped by column, for the slant searches' row counts: along a
// slant dy/dx every pixel of a column moves by the same amount, so that a
// column's rows are shifted by one whole number instead of each pixel's row
// rounded on its own (the same counts: a column whose shift lies within a
// millionth of a half is rounded pixel by pixel). A column's rows are kept
// as runs of consecutive rows (bars are strokes): the searches score the
// counts' steps from row to row, which a run shifted whole changes at its
// two ends alone.
class ColumnInk {
 public:
  // `centre` is the x whose pixels do not move along any slant.
  ColumnInk(int width, double centre);
  // Pixels row by row, top to bottom: a column's runs then follow each other.
  void Add(int x, int y);
  // The runs added grouped by column; before any Steps.
  void Group();
  std::size_t Size() const { return pixels_; }
  bool Empty() const { return pixels_ == 0; }

  // A pixel's row along the slant is NearestInt(y - slant * (x - centre))
  // plus offset. Adds to steps[i] how many more pixels lie in row i than in
  // row i - 1 (row -1 holding none), counting only the rows in steps: the
  // counts are the steps' running sums.
  void Steps(double slant, int offset, std::span<std::int32_t> steps) const;
  // How abruptly the counts change along the slant: the sum of the squared
  // steps between the rows [0, rows) of counts. `scratch` holds the steps.
  double Sharpness(double slant, int offset, int rows, std::vector<std::int32_t>& scratch) const;

 private:
  struct Run {
    int X;
    int Top;
    int Bottom;  // past its last row
  };
  // A column holding ink: the searches pass over no bare one.
  struct Column {
    double FromCentre;  // as a pixel's own row takes it: x - centre as a float
    std::uint32_t First;  // its runs in runs_
    std::uint32_t Last;
    int Top;  // of its first run and the bottom of its last
    int Bottom;
  };
  int width_;
  double centre_;
  std::size_t pixels_ = 0;
  std::vector<std::int32_t> open_;  // each column's latest run in runs_ while adding, or -1
  std::vector<Run> runs_;           // as added, then grouped by column
  std::vector<Column> columns_;
};

}  // namespace marletcal
