/*
 * Checks that the painter sends the terminal only the cells that differ from the frame it painted
 * before. Each Paint gets a whole screen, a surround cell, a placement and a terminal size, and a
 * fresh recording writer shows what that one call sent. The painter carries the previous frame
 * from call to call, so the order of the calls decides each expected count.
 */
#include "screens/terminal/frame_painter.h"

#include <gtest/gtest.h>

#include <vector>

namespace marletcal {
namespace {

// Records every cell handed to the terminal library.
struct RecordingWriter final : CellWriter {
  // Row comes first here, but column first in CellBuffer's calls.
  struct Written {
    int Row, Column;
    Cell Shown;
    friend bool operator==(const Written&, const Written&) = default;
  };
  void Write(int row, int column, Cell cell) override { cells.push_back({row, column, cell}); }
  std::vector<Written> cells;
};

constexpr Cell Surround{0xB0, MakeAttr(7, 0)};

CellBuffer Desktop() {
  CellBuffer screen;
  screen.Fill(0, 0, ScreenColumns, ScreenRows, ' ', MakeAttr(15, 1));
  screen.PutText(3, 2, "Hello", MakeAttr(14, 1));
  return screen;
}

TEST(FramePainter, AnUnchangedFrameSendsNoCellAndAChangeOnlyItsCells) {
  const ScreenPlacement exact = PlaceScreen(80, 25);
  FramePainter painter;
  RecordingWriter first;
  EXPECT_EQ(painter.Paint(Desktop(), Surround, exact, 80, 25, first), 80 * 25);
  EXPECT_EQ(first.cells.size(), 80u * 25u);

  struct Case {
    const char* what;
    int column, row;
    Cell cell;  // put into the desktop screen
  };
  // A column of -1 marks the row that changes nothing: Put outside the screen must have no effect.
  // The last case alters only the foreground of a blank, which still counts as a change.
  const Case cases[] = {
      {"nothing changed", -1, -1, {}},
      {"one character", 4, 2, Cell{'a', MakeAttr(14, 1)}},
      {"one colour", 0, 0, Cell{' ', MakeAttr(15, 4)}},
      {"bright against dark", 79, 24, Cell{' ', MakeAttr(7, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CellBuffer changed = Desktop();
    changed.Put(c.column, c.row, c.cell.Char, c.cell.Attr);
    RecordingWriter writer;
    painter.Paint(changed, Surround, exact, 80, 25, writer);
    if (c.column < 0) {
      EXPECT_TRUE(writer.cells.empty());
    } else {
      ASSERT_EQ(writer.cells.size(), 1u);
      EXPECT_EQ(writer.cells[0], (RecordingWriter::Written{c.row, c.column, c.cell}));
    }
    // This also restores the starting frame for the next case.
    RecordingWriter back;  // the desktop again: that cell only, as it was
    painter.Paint(Desktop(), Surround, exact, 80, 25, back);
    EXPECT_EQ(back.cells.size(), c.column < 0 ? 0u : 1u);
  }
}

TEST(FramePainter, EveryCellAgainAfterForgetOrANewSize) {
  FramePainter painter;
  RecordingWriter first;
  painter.Paint(Desktop(), Surround, PlaceScreen(80, 25), 80, 25, first);

  RecordingWriter forgotten;
  painter.Forget();
  painter.Paint(Desktop(), Surround, PlaceScreen(80, 25), 80, 25, forgotten);
  EXPECT_EQ(forgotten.cells.size(), 80u * 25u);

  // Centred in 100 x 30: the screen from (10, 2), the surround around it.
  RecordingWriter larger;
  painter.Paint(Desktop(), Surround, PlaceScreen(100, 30), 100, 30, larger);
  ASSERT_EQ(larger.cells.size(), 100u * 30u);
  EXPECT_EQ(larger.cells[0], (RecordingWriter::Written{0, 0, Surround}));
  // Cells arrive row by row. The text at (3, 2) moves by (10, 2) to column 13, row 4, hence index
  // 413.
  EXPECT_EQ(larger.cells[4 * 100 + 13], (RecordingWriter::Written{4, 13, Cell{'H', MakeAttr(14, 1)}}));

  RecordingWriter again;
  painter.Paint(Desktop(), Surround, PlaceScreen(100, 30), 100, 30, again);
  EXPECT_TRUE(again.cells.empty());
  RecordingWriter newSurround;
  painter.Paint(Desktop(), Cell{0xB1, MakeAttr(7, 0)}, PlaceScreen(100, 30), 100, 30, newSurround);
  // Only the 3000 - 2000 = 1000 cells around the screen change.
  EXPECT_EQ(newSurround.cells.size(), 100u * 30u - 80u * 25u);
}

}  // namespace
}  // namespace marletcal
