#include "vprinter/glyph_rasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>

namespace marletcal {

struct GlyphRasteriser::Library {
  FT_Library Handle = nullptr;
  FT_Face Face = nullptr;
  ~Library() {
    if (Face) FT_Done_Face(Face);
    if (Handle) FT_Done_FreeType(Handle);
  }
};

GlyphRasteriser::GlyphRasteriser(const std::string& fontPath, int pixelSize) : ft_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&ft_->Handle) != 0) {
    error_ = "FreeType could not be started";
    return;
  }
  if (FT_New_Face(ft_->Handle, fontPath.c_str(), 0, &ft_->Face) != 0) {
    error_ = "cannot load the font " + fontPath;
    return;
  }
  if (FT_Set_Pixel_Sizes(ft_->Face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    error_ = "the font " + fontPath + " has no size " + std::to_string(pixelSize);
    return;
  }
  ascent_ = static_cast<int>(ft_->Face->size->metrics.ascender >> 6);
}

GlyphRasteriser::~GlyphRasteriser() = default;

const GlyphBitmap& GlyphRasteriser::Glyph(char32_t character) {
  if (auto found = glyphs_.find(character); found != glyphs_.end()) return found->second;
  GlyphBitmap& glyph = glyphs_[character];
  if (!error_.empty()) return glyph;
  if (FT_Load_Char(ft_->Face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
  const FT_GlyphSlot slot = ft_->Face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  glyph.Left = slot->bitmap_left;
  glyph.Top = slot->bitmap_top;
  glyph.Width = static_cast<int>(bitmap.width);
  glyph.Height = static_cast<int>(bitmap.rows);
  glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Height));
  for (int row = 0; row < glyph.Height; ++row) {
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (int column = 0; column < glyph.Width; ++column) {
      glyph.Coverage[static_cast<std::size_t>(row * glyph.Width + column)] = source[column];
    }
  }
  return glyph;
}

}  // namespace marletcal
