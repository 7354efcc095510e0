/*
 * Writes a sheet raster to an open descriptor as a PNG through libpng. The pixels are first turned
 * into palette indices if their colours allow it, and that result decides the colour type, the
 * filter and the source of each row. Errors inside libpng come back by a long jump to one place in
 * WritePng, which closes the stream and returns the message saved by OnError.
 */
#include "vprinter/png_file.h"

#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace marletcal {
namespace {

// The raster as palette indices, or nothing when it has more than 256
// colours. Neighbouring pixels are mostly alike, so the last colour is
// tried first and a small table does the rest.
struct IndexedRaster {
  std::vector<png_color> Palette;
  std::vector<std::uint8_t> Indices;
};

std::optional<IndexedRaster> Indexed(const SheetRaster& raster) {
  IndexedRaster out;
  out.Indices.resize(raster.Pixels().size());
  constexpr std::size_t Slots = 1024;  // a power of two, well above 256
  std::array<std::uint32_t, Slots> keys{};
  std::array<std::uint8_t, Slots> indices{};
  std::array<bool, Slots> used{};
  // No pixel has this key, as keys use 24 bits, so the first pixel always goes through the table.
  std::uint32_t lastKey = 0xFFFFFFFFu;
  std::uint8_t lastIndex = 0;
  std::size_t i = 0;
  for (const Rgb& p : raster.Pixels()) {
    const std::uint32_t key = (std::uint32_t{p.R} << 16) | (std::uint32_t{p.G} << 8) | p.B;
    if (key != lastKey) {
      // The product wraps at 32 bits and its top 10 bits give a slot from 0 to 1023: key 0 starts
      // at slot 0, key 1 at slot 632. A taken slot with another key moves the search on by one,
      // wrapping at the end. At most 256 slots are ever used, so the search always finds the key
      // or a free slot.
      std::size_t slot = (key * 2654435761u) >> 22 & (Slots - 1);
      while (used[slot] && keys[slot] != key) slot = (slot + 1) & (Slots - 1);
      if (!used[slot]) {
        // The 257th colour ends the attempt; up to then each index is at most 255 and fits a byte.
        if (out.Palette.size() == 256) return std::nullopt;
        used[slot] = true;
        keys[slot] = key;
        indices[slot] = static_cast<std::uint8_t>(out.Palette.size());
        out.Palette.push_back({p.R, p.G, p.B});
      }
      lastKey = key;
      lastIndex = indices[slot];
    }
    out.Indices[i++] = lastIndex;
  }
  return out;
}

// Frees the libpng structures on every return path, also when only the first of them was made.
struct Writer {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  std::string Error;
  ~Writer() { png_destroy_write_struct(&Png, &Info); }
};

// libpng requires that an error handler does not return. The message is copied into the Writer
// first, since the jump abandons the calls in between.
void OnError(png_structp png, png_const_charp message) {
  static_cast<Writer*>(png_get_error_ptr(png))->Error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

}  // namespace

VprinterError WritePng(const SheetRaster& raster, UniqueFd fd, const std::string& name) {
  const std::optional<IndexedRaster> indexed = Indexed(raster);
  std::FILE* file = ::fdopen(fd.Get(), "wb");
  // Until fdopen succeeds the descriptor still belongs to fd, which closes it on this return.
  if (file == nullptr) return {Message::CannotWrite, name, std::strerror(errno)};
  fd.Release();  // the stream closes it
  const auto width = static_cast<std::size_t>(raster.Width());
  Writer writer;
  writer.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, OnError, OnWarning);
  if (writer.Png != nullptr) writer.Info = png_create_info_struct(writer.Png);
  if (writer.Info == nullptr) {
    std::fclose(file);
    return {Message::NoMemoryForPicture, name, ""};
  }
  // Returns 0 when set up and 1 when OnError jumps back here. The jump runs no destructors, so
  // objects that need one must be declared above this line, as indexed and writer are.
  if (setjmp(png_jmpbuf(writer.Png)) != 0) {
    std::fclose(file);
    return {Message::CannotWrite, name, writer.Error};
  }
  png_init_io(writer.Png, file);
  png_set_compression_level(writer.Png, Z_BEST_SPEED);
  // Palette indices are not quantities, so differences between neighbours would gain little; for
  // RGB, Sub stores each byte's difference from the pixel to the left.
  png_set_filter(writer.Png, PNG_FILTER_TYPE_BASE, indexed ? PNG_FILTER_NONE : PNG_FILTER_SUB);
  png_set_IHDR(writer.Png, writer.Info, static_cast<png_uint_32>(raster.Width()),
               static_cast<png_uint_32>(raster.Height()), 8,
               indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed)
    png_set_PLTE(writer.Png, writer.Info, indexed->Palette.data(), static_cast<int>(indexed->Palette.size()));
  png_write_info(writer.Png, writer.Info);
  static_assert(sizeof(Rgb) == 3, "pixels are packed RGB");
  for (std::size_t y = 0; y < static_cast<std::size_t>(raster.Height()); ++y) {
    // A row is width bytes of indices or 3 * width bytes of colour, read directly from the pixels.
    const auto* row = indexed ? indexed->Indices.data() + y * width
                              : reinterpret_cast<const std::uint8_t*>(raster.Pixels().data() + y * width);
    png_write_row(writer.Png, row);
  }
  png_write_end(writer.Png, nullptr);
  // Closing writes out what is still buffered, so a full disk may show only here.
  if (std::fclose(file) != 0) return {Message::CannotWrite, name, std::strerror(errno)};
  return {};
}

}  // namespace marletcal
