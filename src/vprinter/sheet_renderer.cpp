/*
 * Turns a sheet's placed glyphs into coloured pixels. SheetFont and RenderSheet map bytes through
 * the same code page function, so with a font from SheetFont each glyph looked up was asked for
 * beforehand. RenderSheet only reads the font and draws on a raster of its own.
 */
#include "vprinter/sheet_renderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "cp437/code_page_437.h"

namespace marletcal {

Rgb InkColour(Ink ink) {
  switch (ink) {
    case Ink::Black: return {0, 0, 0};
    case Ink::Magenta: return {230, 0, 126};
    case Ink::Cyan: return {0, 160, 227};
    case Ink::Violet: return {110, 40, 160};
    case Ink::Yellow: return {255, 221, 0};
    case Ink::Red: return {220, 30, 30};
    case Ink::Green: return {0, 150, 70};
  }
  // An ink value with no case above is drawn black.
  return {0, 0, 0};
}

GlyphRasteriser SheetFont(const std::string& fontPath) {
  std::vector<char32_t> characters;
  for (unsigned byte = 0; byte < 256; ++byte) characters.push_back(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
  return GlyphRasteriser(fontPath, FontPixelSize, characters);
}

SheetRaster RenderSheet(const PrinterSheet& sheet, int columns, const GlyphRasteriser& font) {
  const int width = columns * CellDots + 2 * SheetMarginDots;
  // A LowestDot near or past the paper's end makes the picture longer than LengthDots.
  const int height = std::max(sheet.LengthDots, sheet.LowestDot + 2 * SheetMarginDots);
  SheetRaster raster(width, height);
  for (const PlacedGlyph& placed : sheet.Glyphs) {
    const char32_t character = Cp437ToUnicode(placed.Byte);
    if (character == U' ') continue;
    const GlyphBitmap& glyph = font.Glyph(character);
    const Rgb ink = InkColour(placed.Colour);
    const int originX = SheetMarginDots + placed.X + glyph.Left;
    // Ascent leads down to the baseline, Top back up to the bitmap's first row: with ascent 20 and
    // Top 15 that row is 5 dots below the cell's top.
    const int originY = SheetMarginDots + placed.Y + font.Ascent() - glyph.Top;
    for (int row = 0; row < glyph.Height; ++row) {
      for (int column = 0; column < glyph.Width; ++column) {
        const std::uint8_t coverage = glyph.Coverage[static_cast<std::size_t>(row * glyph.Width + column)];
        raster.Lay(originX + column, originY + row, ink, coverage);
      }
    }
  }
  return raster;
}

}  // namespace marletcal
