#pragma once

#include <string>

#include "vprinter/glyph_rasteriser.h"
#include "vprinter/printer_sheet.h"
#include "vprinter/sheet_raster.h"

namespace marletcal {

// The em of the font that makes its cell 1/10 inch wide and its box-drawing
// line as tall as a line feed and a little more, so that bars join.
inline constexpr int FontPixelSize = LineFeedDots;

// The ink as it looks on paper.
Rgb InkColour(Ink ink);

// The sheet as printed on a page `columns` characters wide: the carriage
// width plus a margin on every side, as long as its paper; one pixel per dot.
SheetRaster RenderSheet(const PrinterSheet& sheet, int columns, const GlyphRasteriser& font);

// The font with every character of the code page rasterised: all a sheet
// can hold.
GlyphRasteriser SheetFont(const std::string& fontPath);

}  // namespace marletcal
