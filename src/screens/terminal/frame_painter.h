#pragma once

#include <vector>

#include "screens/terminal/screen_placement.h"
#include "screens/toolkit/cell_buffer.h"

namespace marletcal {

// Where painted cells go: the terminal library's screen, or a test's record.
class CellWriter {
 public:
  virtual ~CellWriter() = default;
  virtual void Write(int row, int column, Cell cell) = 0;
};

// Remembers every cell the terminal shows, so that a frame hands the terminal
// library only the cells that differ from the frame before.
class FramePainter {
 public:
  // The screen placed in a terminal of columns x rows, every cell around it
  // the surround. Returns how many cells were written.
  int Paint(const CellBuffer& screen, Cell surround, ScreenPlacement placement, int columns, int rows,
            CellWriter& writer);
  // What the terminal shows is unknown (resized, restored, redraw asked, or
  // drawn by someone else): the next paint writes every cell.
  void Forget() { known_ = false; }

 private:
  std::vector<Cell> shown_;
  int columns_ = 0;
  int rows_ = 0;
  bool known_ = false;
};

}  // namespace marletcal
