/*
 * Draws box frames and their drop shadows into a cell buffer. DrawBox writes just the border cells
 * and DrawShadow recolours cells outside the box, so the inside is left as it was.
 */
#include "screens/toolkit/box_drawing.h"

namespace marletcal {

BoxGlyphs GlyphsFor(LineStyle style) {
  if (style == LineStyle::Double) return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
  return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
}

void DrawBox(CellBuffer& screen, int column, int row, int width, int height, std::uint8_t attr,
             LineStyle style) {
  // Below 2 x 2 the corners would fall on each other, so nothing is drawn.
  if (width < 2 || height < 2) return;
  const BoxGlyphs g = GlyphsFor(style);
  const int right = column + width - 1;
  const int bottom = row + height - 1;
  for (int c = column + 1; c < right; ++c) {
    screen.Put(c, row, g.Horizontal, attr);
    screen.Put(c, bottom, g.Horizontal, attr);
  }
  for (int r = row + 1; r < bottom; ++r) {
    screen.Put(column, r, g.Vertical, attr);
    screen.Put(right, r, g.Vertical, attr);
  }
  screen.Put(column, row, g.TopLeft, attr);
  screen.Put(right, row, g.TopRight, attr);
  screen.Put(column, bottom, g.BottomLeft, attr);
  screen.Put(right, bottom, g.BottomRight, attr);
}

namespace {
void Darken(CellBuffer& screen, int column, int row) {
  // Changes the colour and keeps the character, so text under the shadow stays readable; cells off
  // the screen are skipped.
  if (CellBuffer::Contains(column, row)) screen.At(column, row).Attr = ShadowAttr;
}
}  // namespace

// A 20 x 4 box at column 10, row 5 darkens columns 30-31 in rows 6-9 and columns 12-29 in row 9.
void DrawShadow(CellBuffer& screen, int column, int row, int width, int height) {
  for (int r = row + 1; r <= row + height; ++r) {
    Darken(screen, column + width, r);
    Darken(screen, column + width + 1, r);
  }
  for (int c = column + 2; c < column + width; ++c) Darken(screen, c, row + height);
}

}  // namespace marletcal
