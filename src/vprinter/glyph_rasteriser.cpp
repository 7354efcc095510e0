/*
 * Turns a font into finished glyph bitmaps in the constructor and afterwards only looks them up.
 * The constructor sets up the library, the face and the pixel size in turn; the first step that
 * fails records the error and leaves the glyph map empty. The pixels are copied out, so no
 * FreeType object is needed once the constructor returns.
 */
#include "vprinter/glyph_rasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <memory>

namespace marletcal {
namespace {

struct FontFace {
  FT_Library Library = nullptr;
  FT_Face Face = nullptr;
  // The face is released before the library it belongs to; either is null if its step was not
  // reached or failed.
  ~FontFace() {
    if (Face) FT_Done_Face(Face);
    if (Library) FT_Done_FreeType(Library);
  }
};

GlyphBitmap Rasterised(FT_Face face, char32_t character) {
  GlyphBitmap glyph;
  if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  glyph.Left = slot->bitmap_left;
  glyph.Top = slot->bitmap_top;
  glyph.Width = static_cast<int>(bitmap.width);
  glyph.Height = static_cast<int>(bitmap.rows);
  glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Height));
  for (int row = 0; row < glyph.Height; ++row) {
    // FreeType's rows lie pitch bytes apart, which can differ from the width, while Coverage is
    // packed without gaps.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (int column = 0; column < glyph.Width; ++column) {
      glyph.Coverage[static_cast<std::size_t>(row * glyph.Width + column)] = source[column];
    }
  }
  return glyph;
}

}  // namespace

GlyphRasteriser::GlyphRasteriser(const std::string& fontPath, int pixelSize, std::span<const char32_t> characters) {
  FontFace ft;
  if (FT_Init_FreeType(&ft.Library) != 0) {
    error_ = {Message::FontLibraryFailed, "", ""};
    return;
  }
  if (FT_New_Face(ft.Library, fontPath.c_str(), 0, &ft.Face) != 0) {
    error_ = {Message::CannotLoadFont, fontPath, ""};
    return;
  }
  if (FT_Set_Pixel_Sizes(ft.Face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    error_ = {Message::FontHasNoSize, fontPath, std::to_string(pixelSize)};
    return;
  }
  // The ascender comes in 64ths of a pixel: 1216 becomes 19.
  ascent_ = static_cast<int>(ft.Face->size->metrics.ascender >> 6);
  for (const char32_t character : characters) glyphs_.try_emplace(character, Rasterised(ft.Face, character));
}

const GlyphBitmap& GlyphRasteriser::Glyph(char32_t character) const {
  // Static, so the reference returned for an absent character stays valid.
  static const GlyphBitmap None;
  const auto found = glyphs_.find(character);
  return found == glyphs_.end() ? None : found->second;
}

}  // namespace marletcal
