/*
 * Compares the cell wanted at each terminal position with the one remembered there, and writes and
 * remembers it if they differ or the memory is not valid.
 */
#include "screens/terminal/frame_painter.h"

#include <cstddef>

namespace marletcal {

int FramePainter::Paint(const CellBuffer& screen, Cell surround, ScreenPlacement placement, int columns,
                        int rows, CellWriter& writer) {
  if (columns <= 0 || rows <= 0) return 0;
  if (columns != columns_ || rows != rows_) {
    columns_ = columns;
    rows_ = rows;
    shown_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), Cell{});
    // The blanks just assigned are not what the terminal shows; trusting them would skip wanted
    // cells equal to Cell{}.
    known_ = false;
  }
  int written = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // With Left 10, terminal column 12 is screen column 2, while column 9 gives -1 and takes the
      // surround.
      const int screenColumn = column - placement.Left;
      const int screenRow = row - placement.Top;
      const Cell wanted =
          CellBuffer::Contains(screenColumn, screenRow) ? screen.At(screenColumn, screenRow) : surround;
      Cell& shown = shown_[static_cast<std::size_t>(row * columns + column)];
      if (known_ && shown == wanted) continue;
      shown = wanted;
      writer.Write(row, column, wanted);
      ++written;
    }
  }
  known_ = true;
  return written;
}

}  // namespace marletcal
