/*
 * Decodes a TIFF through libtiff into rows of 8-bit grey. libtiff reads the input's seekable
 * stream through the callbacks here, and its first error message is kept in a TiffErrors that
 * outlives the open handle. DecodeTiff opens the file, passes its size and resolution to
 * BeginRows, then has the RGBA reader fill one band of rows at a time and hands each row to the
 * sink, top row first. The declaration order in DecodeTiff matters: the RGBA reader must end
 * before the TIFF closes.
 */
#include <sys/stat.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

#include "read/decoding/format_decoders.h"
#include "read/decoding/grey_pixels.h"

namespace marletcal {
namespace {

// libtiff returns its errors; its handler keeps the first one of this file.
struct TiffErrors {
  // Empty means no error so far; DecodeTiff tests the first character for that.
  char First[256] = {};
};

// Returning 1 tells libtiff the message is dealt with, so it goes no further to the global
// handler. Text past 255 characters is cut.
int OnError(TIFF*, void* data, const char*, const char* format, va_list args) {
  auto* errors = static_cast<TiffErrors*>(data);
  if (errors->First[0] == '\0') std::vsnprintf(errors->First, sizeof errors->First, format, args);
  return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// libtiff seeks about the file: it reads a stream that can.
tmsize_t OnRead(thandle_t handle, void* out, tmsize_t size) {
  return static_cast<tmsize_t>(std::fread(out, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(handle)));
}

tmsize_t OnWrite(thandle_t, void*, tmsize_t) { return -1; }

// libtiff expects the new position back, not fseeko's 0, hence the ftello.
toff_t OnSeek(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<std::FILE*>(handle);
  if (::fseeko(file, static_cast<off_t>(offset), whence) != 0) return static_cast<toff_t>(-1);
  return static_cast<toff_t>(::ftello(file));
}

int OnClose(thandle_t) { return 0; }  // the input closes it

toff_t OnSize(thandle_t handle) {
  struct stat status {};
  if (::fstat(::fileno(static_cast<std::FILE*>(handle)), &status) != 0) return 0;
  return static_cast<toff_t>(status.st_size);
}

// Returning 0 says the file can't be mapped, so libtiff falls back on OnRead and there is nothing
// to unmap.
int OnMap(thandle_t, void**, toff_t*) { return 0; }
void OnUnmap(thandle_t, void*, toff_t) {}

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

struct OptionsFreer {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// 0 stands for unknown: no resolution, one that is not positive (the negated test catches NaN
// too), or a unit that is neither inch nor centimetre. 100 dots per centimetre give 254.
double DotsPerInch(TIFF* tiff) {
  float resolution = 0;
  std::uint16_t unit = RESUNIT_INCH;
  if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resolution) != 1 || !(resolution > 0)) return 0;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (unit == RESUNIT_INCH) return resolution;
  if (unit == RESUNIT_CENTIMETER) return resolution * 2.54;
  return 0;
}

// libtiff's RGBA reader turns every layout it knows (grey, palette, RGB,
// YCbCr, CMYK; 1 to 16 bits; strips or tiles) into 8-bit RGBA, here a band
// of rows at a time. Its alpha comes premultiplied.
struct RgbaReader {
  TIFFRGBAImage Image{};
  bool Begun = false;
  ~RgbaReader() {
    if (Begun) TIFFRGBAImageEnd(&Image);
  }
};

}  // namespace

DecodeOutcome DecodeTiff(ImageInput& input, ImageSink& sink, std::size_t maxPixels) {
  std::FILE* file = input.SeekableFile();
  if (file == nullptr) return CorruptImage(input, "TIFF", AsIs(""));
  TiffErrors errors;
  std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
  if (!options) return OutOfMemory(input);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnError, &errors);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), OnWarning, nullptr);
  // The "m" in the mode turns memory mapping off.
  const std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt(Word(input.Name(), Language::English).c_str(), "rm", file, OnRead, OnWrite,
                                                                 OnSeek, OnClose, OnSize, OnMap, OnUnmap,
                                                                 options.get()));
  if (!tiff) return CorruptImage(input, "TIFF", AsIs(errors.First));
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // A missing tag leaves its 0 in place.
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  if (auto failure = BeginRows(input, sink, width, height, DotsPerInch(tiff.get()), 1, maxPixels)) return failure;
  char why[1024] = {};
  RgbaReader reader;
  if (TIFFRGBAImageOK(tiff.get(), why) != 1 || TIFFRGBAImageBegin(&reader.Image, tiff.get(), 0, why) != 1) {
    return DecodeFailure{.Kind = DecodeFailureKind::Unreadable,
                         .What = {Message::ReadTiffKindNotRead, {input.Name(), AsIs(why)}}};
  }
  // Set only once Begin has succeeded, so that the destructor never ends an image that was not
  // begun.
  reader.Begun = true;
  // Without this the raster comes bottom row first, and the sink would get each band upside down.
  reader.Image.req_orientation = ORIENTATION_TOPLEFT;
  constexpr std::uint32_t Band = 32;
  std::vector<std::uint32_t> band;
  try {
    band.resize(std::size_t{width} * Band);
  } catch (const std::bad_alloc&) {
    return OutOfMemory(input);
  }
  for (std::uint32_t y = 0; y < height; y += Band) {
    // The last band may be short: 70 rows are read as 32, 32 and 6.
    const std::uint32_t rows = std::min(Band, height - y);
    reader.Image.row_offset = static_cast<int>(y);
    // Begin was given 0 for stopping on errors, so Get can return 1 over damaged data; the kept
    // message is then the only sign of it.
    if (TIFFRGBAImageGet(&reader.Image, band.data(), width, rows) != 1 || errors.First[0] != '\0') {
      return CorruptImage(input, "TIFF",
                          errors.First[0] != '\0' ? AsIs(errors.First) : Saying{Message::ReadBandOfRowsMissing});
    }
    for (std::uint32_t r = 0; r < rows; ++r) {
      const std::uint32_t* pixels = &band[std::size_t{r} * width];
      const std::span<std::uint8_t> out = sink.NextRow();
      for (std::size_t x = 0; x < width; ++x) {
        const std::uint32_t p = pixels[x];
        // Alpha 128 with a premultiplied grey of 64 gives 64 + 255 - 128 = 191, and a fully
        // transparent black pixel gives 255, white.
        const std::uint8_t grey = GreyOf(static_cast<std::uint8_t>(TIFFGetR(p)),
                                         static_cast<std::uint8_t>(TIFFGetG(p)), static_cast<std::uint8_t>(TIFFGetB(p)));
        // Premultiplied: the paper shows through what the alpha leaves.
        out[x] = static_cast<std::uint8_t>(std::min(255u, grey + 255u - TIFFGetA(p)));
      }
    }
  }
  return std::nullopt;
}

}  // namespace marletcal
