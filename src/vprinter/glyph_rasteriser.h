#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// One scalable font at one pixel size, through FreeType; glyphs are
// rasterised once and kept.
class GlyphRasteriser {
 public:
  // Empty Error() when the font could be loaded.
  GlyphRasteriser(const std::string& fontPath, int pixelSize);
  ~GlyphRasteriser();
  GlyphRasteriser(const GlyphRasteriser&) = delete;
  GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

  const std::string& Error() const { return error_; }
  // The font's ascent at this size: from the top of a line to its baseline.
  int Ascent() const { return ascent_; }
  const GlyphBitmap& Glyph(char32_t character);

 private:
  struct Library;
  std::unique_ptr<Library> ft_;
  std::string error_;
  int ascent_ = 0;
  std::map<char32_t, GlyphBitmap> glyphs_;
};

}  // namespace marletcal
