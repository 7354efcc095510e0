/*
 * Encodes a raster in memory as a PNG, TIFF, PNM or JPEG file, with the sample layout, depth and
 * other options taken from a FileLayout, and can write the resulting bytes to disk. The encoders
 * fetch their pixels row by row through one shared helper, which converts each pixel to the
 * layout's samples; palette PNGs look up indices instead. A layout that an encoder does not write
 * is replaced by a near one: palettes become RGB outside PNG, and PNM and JPEG drop alpha.
 * Failures raised by libpng and libjpeg abort the process, while those found here throw.
 */
#include "read/test_image_files.h"

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>

#include "read/decoding/grey_pixels.h"

namespace marletcal {
namespace {

bool HasAlpha(SampleLayout s) { return s == SampleLayout::GreyAlpha || s == SampleLayout::RgbAlpha; }
bool IsGrey(SampleLayout s) { return s == SampleLayout::Grey || s == SampleLayout::GreyAlpha; }

int Channels(SampleLayout s) {
  switch (s) {
    case SampleLayout::Grey: return 1;
    case SampleLayout::GreyAlpha: return 2;
    case SampleLayout::Rgb: return 3;
    case SampleLayout::RgbAlpha: return 4;
    case SampleLayout::Palette: return 1;
  }
  return 1;
}

// One pixel's samples in the layout, 8-bit; white is transparent black
// where there is alpha.
void Samples(Rgb p, SampleLayout s, std::uint8_t* out) {
  // A default Rgb is white, whereas black has to be spelled out as zeros. Storing clear pixels as
  // black means that a decoder which ignores alpha shows black paper, so the two ways of decoding
  // can be told apart.
  const bool clear = HasAlpha(s) && p == Rgb{};
  const Rgb c = clear ? Rgb{0, 0, 0} : p;
  if (IsGrey(s)) {
    out[0] = GreyOf(c.R, c.G, c.B);
  } else {
    out[0] = c.R;
    out[1] = c.G;
    out[2] = c.B;
  }
  // Alpha is the last sample, at index 1 for grey and 3 for RGB.
  if (HasAlpha(s)) out[Channels(s) - 1] = clear ? 0 : 255;
}

// The raster's rows as samples of `depth` bits (16: big-endian, each 8-bit
// value v as v * 257).
std::vector<std::uint8_t> Row(const SheetRaster& raster, int y, SampleLayout s, int depth) {
  const int channels = Channels(s);
  // One or two bytes for each sample; depth has to be 8 or 16, since a smaller one would give
  // zero.
  const std::size_t bytes = static_cast<std::size_t>(depth / 8);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(raster.Width() * channels) * bytes);
  std::uint8_t samples[4];
  for (int x = 0; x < raster.Width(); ++x) {
    Samples(raster.At(x, y), s, samples);
    for (int c = 0; c < channels; ++c) {
      // Samples are interleaved: in 16-bit RGB, channel 1 of pixel 2 starts at byte (2 * 3 + 1) *
      // 2 = 14.
      const std::size_t at = (static_cast<std::size_t>(x * channels + c)) * bytes;
      row[at] = samples[c];
      // Repeating the byte is the multiplication by 257: 128 becomes 0x8080, which is 32896. White
      // thus stays full scale, 255 becoming 65535.
      if (bytes == 2) row[at + 1] = samples[c];
    }
  }
  return row;
}

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(what); }

// libpng requires that its error handler does not return. Aborting here spares the encoder a
// setjmp.
void PngFailed(png_structp, png_const_charp message) {
  std::fprintf(stderr, "PngBytes: %s\n", message);
  std::abort();
}

// The io pointer is the output vector that PngBytes registered, so the file grows by each piece
// libpng hands over.
void PngWrite(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<FileBytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// Memory needs no flushing, but the function must be given: with a null one libpng falls back to
// its default, which treats the io pointer as a FILE.
void PngFlush(png_structp) {}

}  // namespace

FileBytes PngBytes(const SheetRaster& raster, const FileLayout& layout) {
  FileBytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  // Indexed by the numeric value of SampleLayout, so the order here must follow the enum's.
  static constexpr int Types[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                  PNG_COLOR_TYPE_RGB_ALPHA, PNG_COLOR_TYPE_PALETTE};
  const SampleLayout s = layout.Samples;
  png_set_IHDR(png, info, static_cast<png_uint_32>(raster.Width()), static_cast<png_uint_32>(raster.Height()),
               layout.BitDepth, Types[static_cast<int>(s)],
               layout.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::map<std::uint32_t, std::uint8_t> indices;
  std::vector<png_color> palette;
  // Palette rows hold one byte for each index, so this layout needs a BitDepth of 8. The whole
  // raster is scanned beforehand because the palette must be in the file before any row.
  if (s == SampleLayout::Palette) {
    for (const Rgb& p : raster.Pixels()) {
      const std::uint32_t key = (std::uint32_t{p.R} << 16) | (std::uint32_t{p.G} << 8) | p.B;
      // emplace takes effect only for a colour not met before, whose index is the palette's size
      // at that moment: the first gets 0, the next 1. A 257th colour would wrap to index 0, but
      // the check below throws before it is used.
      if (indices.emplace(key, static_cast<std::uint8_t>(palette.size())).second) {
        if (palette.size() == 256) Fail("PngBytes: more than 256 colours");
        palette.push_back({p.R, p.G, p.B});
      }
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  if (layout.DotsPerInch > 0) {
    // PNG stores pixels per metre as a whole number: 300 dpi gives 300 / 0.0254 = 11811.02, stored
    // as 11811, so a reader gets back a value very slightly off 300.
    const auto perMetre = static_cast<png_uint_32>(std::lround(layout.DotsPerInch / 0.0254));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  // Adam7 takes seven passes. Every full row is handed over in each of them, and libpng picks out
  // the pixels that belong to the pass.
  const int passes = layout.Interlaced ? png_set_interlace_handling(png) : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < raster.Height(); ++y) {
      std::vector<std::uint8_t> row;
      if (s == SampleLayout::Palette) {
        for (int x = 0; x < raster.Width(); ++x) {
          const Rgb p = raster.At(x, y);
          row.push_back(indices[(std::uint32_t{p.R} << 16) | (std::uint32_t{p.G} << 8) | p.B]);
        }
      } else {
        row = Row(raster, y, s, layout.BitDepth);
      }
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

namespace {

// libtiff writes to a growing buffer in memory.
struct TiffMemory {
  // The write position is kept apart from the size, since libtiff seeks back to fill in offsets it
  // learns later.
  FileBytes Bytes;
  std::size_t At = 0;
};

tmsize_t TiffRead(thandle_t, void*, tmsize_t) { return 0; }

tmsize_t TiffWrite(thandle_t handle, void* data, tmsize_t size) {
  auto* m = static_cast<TiffMemory*>(handle);
  const auto n = static_cast<std::size_t>(size);
  // The buffer grows only when a write runs past its end. Four bytes written at position 4 of a
  // 100-byte file overwrite in place and leave it at 100.
  if (m->At + n > m->Bytes.size()) m->Bytes.resize(m->At + n);
  std::memcpy(m->Bytes.data() + m->At, data, n);
  m->At += n;
  return size;
}

toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
  auto* m = static_cast<TiffMemory*>(handle);
  const std::size_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->At : m->Bytes.size();
  // Seeking past the end does not grow the buffer; the next write does, and resize fills the gap
  // with zeros.
  m->At = base + static_cast<std::size_t>(offset);
  return m->At;
}

// The buffer belongs to TiffBytes, which still needs it after libtiff has closed the file.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t handle) { return static_cast<TiffMemory*>(handle)->Bytes.size(); }
// Zero tells libtiff that the file cannot be memory-mapped.
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

}  // namespace

FileBytes TiffBytes(const SheetRaster& raster, const FileLayout& layout) {
  TiffMemory memory;
  // The first argument is only a name for libtiff's messages; all input and output goes through
  // the callbacks to the local buffer, which must outlive the handle.
  TIFF* tiff = TIFFClientOpen("memory", "w", &memory, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                              TiffUnmap);
  if (tiff == nullptr) Fail("TiffBytes: cannot open");
  const SampleLayout s = layout.Samples == SampleLayout::Palette ? SampleLayout::Rgb : layout.Samples;
  const auto width = static_cast<std::uint32_t>(raster.Width());
  const auto height = static_cast<std::uint32_t>(raster.Height());
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  // TIFFSetField is variadic, so the compiler converts nothing to the tag's type. The casts here
  // and below supply the type that each tag reads.
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(layout.BitDepth));
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(Channels(s)));
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, IsGrey(s) ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.Deflated ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_NONE);
  if (HasAlpha(s)) {
    // Unassociated alpha means that the colour samples are not multiplied by it.
    const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  if (layout.DotsPerInch > 0) {
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(layout.DotsPerInch));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(layout.DotsPerInch));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  }
  const std::size_t pixelBytes = static_cast<std::size_t>(Channels(s) * layout.BitDepth / 8);
  // Samples go in the machine's order, as libtiff marks the file; a 16-bit
  // v * 257 reads the same either way.
  auto native = [&](int y) { return Row(raster, y, s, layout.BitDepth); };
  if (layout.Tiled) {
    // TIFF wants tile sides in multiples of 16, so this is the smallest allowed and gives even
    // small sheets several tiles.
    constexpr std::uint32_t Tile = 16;
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, Tile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, Tile);
    std::vector<std::uint8_t> tile(Tile * Tile * pixelBytes);
    for (std::uint32_t ty = 0; ty < height; ty += Tile) {
      std::vector<std::vector<std::uint8_t>> rows;
      for (std::uint32_t y = ty; y < std::min(height, ty + Tile); ++y) rows.push_back(native(static_cast<int>(y)));
      for (std::uint32_t tx = 0; tx < width; tx += Tile) {
        // Tiles at the right and bottom edges are only partly covered by the image. Clearing first
        // keeps the previous tile's pixels out of the padding.
        std::fill(tile.begin(), tile.end(), 0);
        for (std::size_t r = 0; r < rows.size(); ++r) {
          // For a width of 20, the tile at 16 gets 4 pixels in each row and the other 12 stay
          // zero.
          const std::size_t count = std::min<std::size_t>(Tile, width - tx) * pixelBytes;
          std::memcpy(tile.data() + r * Tile * pixelBytes, rows[r].data() + tx * pixelBytes, count);
        }
        if (TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0) < 0) Fail("TiffBytes: cannot write a tile");
      }
    }
  } else {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 8u);
    for (std::uint32_t y = 0; y < height; ++y) {
      std::vector<std::uint8_t> row = native(static_cast<int>(y));
      if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0) Fail("TiffBytes: cannot write a row");
    }
  }
  // Closing writes out the last data and the directory, so the bytes are complete only afterwards.
  TIFFClose(tiff);
  return memory.Bytes;
}

// The digit after P gives the kind: 2 and 3 are grey and colour as text, 5 and 6 the same in
// binary. Without alpha in the layout, white is written as white and not as clear black.
FileBytes PnmBytes(const SheetRaster& raster, const FileLayout& layout, bool plain) {
  const bool grey = IsGrey(layout.Samples);
  const SampleLayout s = grey ? SampleLayout::Grey : SampleLayout::Rgb;
  const int maxValue = layout.BitDepth == 16 ? 65535 : 255;
  std::string head = std::string("P") + (grey ? (plain ? '2' : '5') : (plain ? '3' : '6')) +
                     "\n# made for a test\n" + std::to_string(raster.Width()) + " " +
                     std::to_string(raster.Height()) + "\n" + std::to_string(maxValue) + "\n";
  FileBytes out(head.begin(), head.end());
  for (int y = 0; y < raster.Height(); ++y) {
    const std::vector<std::uint8_t> row = Row(raster, y, s, layout.BitDepth);
    if (!plain) {
      // Binary PNM stores 16-bit samples high byte first, as Row gives them.
      out.insert(out.end(), row.begin(), row.end());
      continue;
    }
    std::string text;
    const std::size_t step = static_cast<std::size_t>(layout.BitDepth / 8);
    for (std::size_t i = 0; i < row.size(); i += step) {
      // Joins the two bytes again: 200 and 200 give 200 * 256 + 200 = 51400.
      const unsigned v = step == 2 ? row[i] * 256u + row[i + 1] : row[i];
      // Breaks the line after every twelfth sample, counted afresh for each row, so line ends need
      // not fall between pixels' rows alone.
      text += std::to_string(v) + ((i / step) % 12 == 11 ? "\n" : " ");
    }
    text += "\n";
    out.insert(out.end(), text.begin(), text.end());
  }
  return out;
}

namespace {

// libjpeg expects error_exit not to return to it.
[[noreturn]] void JpegFailed(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  std::fprintf(stderr, "JpegBytes: %s\n", message);
  std::abort();
}

}  // namespace

// Samples are written with 8 bits whatever BitDepth says.
FileBytes JpegBytes(const SheetRaster& raster, const FileLayout& layout, int quality) {
  // Starting from null, jpeg_mem_dest allocates the buffer itself and enlarges it as needed; it is
  // then ours to free.
  unsigned char* encoded = nullptr;
  unsigned long size = 0;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error manager has to be in place before the compressor is created, since creation itself
  // can report an error.
  info.err = jpeg_std_error(&errors);
  errors.error_exit = JpegFailed;
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &encoded, &size);
  const SampleLayout s = IsGrey(layout.Samples) ? SampleLayout::Grey : SampleLayout::Rgb;
  info.image_width = static_cast<JDIMENSION>(raster.Width());
  info.image_height = static_cast<JDIMENSION>(raster.Height());
  info.input_components = Channels(s);
  info.in_color_space = s == SampleLayout::Grey ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. Quality, progression and
  // density come afterwards, or they would be overwritten.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (layout.Progressive) jpeg_simple_progression(&info);
  if (layout.DotsPerInch > 0) {
    info.write_JFIF_header = TRUE;
    info.density_unit = 1;
    info.X_density = info.Y_density = static_cast<UINT16>(std::lround(layout.DotsPerInch));
  }
  jpeg_start_compress(&info, TRUE);
  if (layout.ExifOrientation != 0) {
    // "Exif", a big-endian TIFF header, one directory of one entry: the
    // Orientation, a SHORT.
    const std::uint8_t exif[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
                                 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<std::uint8_t>(layout.ExifOrientation), 0, 0,
                                 0, 0, 0, 0};
    // Markers must go after jpeg_start_compress and before the first scanline. The SHORT sits in
    // the first two bytes of its four-byte value field, followed by two of padding and a zero
    // offset for no further directory.
    jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
  }
  for (int y = 0; y < raster.Height(); ++y) {
    std::vector<std::uint8_t> row = Row(raster, y, s, 8);
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The size is final only once compression has finished, and the copy must be made before the
  // buffer is freed.
  FileBytes out(encoded, encoded + size);
  std::free(encoded);
  return out;
}

void WriteBytes(const std::string& path, const FileBytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing brings out errors that buffering would hide until the destructor, which cannot report
  // them. A file that failed to open is caught here too.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace marletcal
