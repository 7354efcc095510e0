#pragma once

#include "vprinter/glyph_rasteriser.h"
#include "vprinter/printer_sheet.h"
#include "vprinter/sheet_raster.h"

namespace marletcal {

// One pixel per dot: 180 pixels per inch.
inline constexpr int SheetMarginDots = DotsPerInch / 4;
inline constexpr int SheetLengthDots = 11 * DotsPerInch;
// The em of the font that makes its cell 1/10 inch wide and its box-drawing
// line as tall as a line feed and a little more, so that bars join.
inline constexpr int FontPixelSize = LineFeedDots;

// The ink as it looks on paper.
Rgb InkColour(Ink ink);

// The sheet as printed on a page `columns` characters wide: the carriage
// width plus a margin on every side, at least 11 inches long.
SheetRaster RenderSheet(const PrinterSheet& sheet, int columns, GlyphRasteriser& font);

}  // namespace marletcal
