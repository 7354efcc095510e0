#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "vprinter/vprinter_error.h"

namespace marletcal {

// A glyph's coverage, 0 (no ink) to 255, placed relative to the pen: Left
// columns right of the origin, Top rows above the baseline.
struct GlyphBitmap {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Coverage;  // Width * Height, row by row
};

// The glyphs of a set of characters in one scalable font at one pixel
// size, rasterised through FreeType once, when it is made; from then on it
// only is read, so any number of threads may draw with it.
class GlyphRasteriser {
 public:
  // No Error() when the font could be loaded.
  GlyphRasteriser(const std::string& fontPath, int pixelSize, std::span<const char32_t> characters);

  const VprinterError& Error() const { return error_; }
  // The font's ascent at this size: from the top of a line to its baseline.
  int Ascent() const { return ascent_; }
  // Empty for a character not in the set or not in the font.
  const GlyphBitmap& Glyph(char32_t character) const;

 private:
  VprinterError error_;
  int ascent_ = 0;
  std::map<char32_t, GlyphBitmap> glyphs_;
};

}  // namespace marletcal
