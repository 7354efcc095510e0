#pragma once

#include <cstdint>

#include "screens/toolkit/cell_buffer.h"

namespace marletcal {

enum class LineStyle { Single, Double };

// Code page 437 frame glyphs.
struct BoxGlyphs {
  std::uint8_t TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical;
};
BoxGlyphs GlyphsFor(LineStyle style);

// A frame around the rectangle; the inside is left as it is.
void DrawBox(CellBuffer& screen, int column, int row, int width, int height, std::uint8_t attr,
             LineStyle style);
// The shadow of a rectangle: one row below and two columns to the right, the
// characters kept and shown dark grey on black.
void DrawShadow(CellBuffer& screen, int column, int row, int width, int height);

inline constexpr std::uint8_t ShadowAttr = MakeAttr(8, 0);

}  // namespace marletcal
