#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "read/decoding/format_decoders.h"
#include "read/decoding/grey_pixels.h"

namespace marletcal {
namespace {

// Everything libpng's error path touches is plain data: its errors longjmp
// back into the two functions that set the jump, across no destructor.
struct PngRun {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  ImageInput* Input = nullptr;
  char Error[256] = {};  // libpng's own words
  bool EndedEarly = false;
  // Header, after the transformations to 8-bit samples.
  png_uint_32 Width = 0;
  png_uint_32 Height = 0;
  int Channels = 0;
  bool Interlaced = false;
  double DotsPerInch = 0;
  bool RowsDone = false;
};

void OnError(png_structp png, png_const_charp message) {
  auto* run = static_cast<PngRun*>(png_get_error_ptr(png));
  std::snprintf(run->Error, sizeof run->Error, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, png_size_t count) {
  auto* run = static_cast<PngRun*>(png_get_io_ptr(png));
  if (run->Input->Read(out, count) != count) {
    run->EndedEarly = true;
    png_error(png, "the file ends early");
  }
}

Saying Why(const PngRun& run) { return run.EndedEarly ? Saying{Message::ReadFileEndsEarly} : AsIs(run.Error); }

// The header and the transformations: palette and low depths to 8 bits,
// 16 bits scaled to 8, transparency to an alpha channel.
bool ReadHeader(PngRun* run) {
  if (setjmp(png_jmpbuf(run->Png))) return false;
  png_set_read_fn(run->Png, run, OnRead);
  png_read_info(run->Png, run->Info);
  png_set_expand(run->Png);
  png_set_scale_16(run->Png);
  run->Interlaced = png_get_interlace_type(run->Png, run->Info) == PNG_INTERLACE_ADAM7;
  png_read_update_info(run->Png, run->Info);
  run->Width = png_get_image_width(run->Png, run->Info);
  run->Height = png_get_image_height(run->Png, run->Info);
  run->Channels = png_get_channels(run->Png, run->Info);
  png_uint_32 resX = 0;
  png_uint_32 resY = 0;
  int unit = 0;
  if (png_get_pHYs(run->Png, run->Info, &resX, &resY, &unit) != 0 && unit == PNG_RESOLUTION_METER && resX > 0) {
    // Dots per metre are whole: 150 dpi is stored as 5906, 150.01 back.
    run->DotsPerInch = std::round(resX * 0.0254 * 10) / 10;
  }
  return true;
}

void GreyRow(const png_byte* row, int channels, std::size_t width, std::uint8_t* out, std::size_t step) {
  for (std::size_t x = 0; x < width; ++x, row += channels, out += step) {
    switch (channels) {
      case 1: *out = row[0]; break;
      case 2: *out = OverWhite(row[0], row[1]); break;
      case 3: *out = GreyOf(row[0], row[1], row[2]); break;
      default: *out = OverWhite(GreyOf(row[0], row[1], row[2]), row[3]); break;
    }
  }
}

// The rows into the image, appended one by one within its capacity. An
// interlaced image (whose pixels are all there, white) comes as its seven
// reduced passes, each placed where its pixels belong, so that only one row
// of samples is ever held besides the grey image.
bool ReadRows(PngRun* run, png_byte* row, ImageSink* sink, std::span<std::uint8_t> all) {
  if (setjmp(png_jmpbuf(run->Png))) return run->RowsDone;
  const std::size_t width = run->Width;
  if (!run->Interlaced) {
    for (png_uint_32 y = 0; y < run->Height; ++y) {
      png_read_row(run->Png, row, nullptr);
      GreyRow(row, run->Channels, width, sink->NextRow().data(), 1);
    }
  } else {
    std::uint8_t* pixels = all.data();
    // Adam7: where each pass starts and how far apart its pixels lie.
    constexpr std::size_t StartRow[7] = {0, 0, 4, 0, 2, 0, 1};
    constexpr std::size_t StartColumn[7] = {0, 4, 0, 2, 0, 1, 0};
    constexpr std::size_t RowStep[7] = {8, 8, 8, 4, 4, 2, 2};
    constexpr std::size_t ColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};
    for (std::size_t pass = 0; pass < 7; ++pass) {
      if (width <= StartColumn[pass] || run->Height <= StartRow[pass]) continue;  // libpng skips an empty pass
      const std::size_t columns = (width - StartColumn[pass] + ColumnStep[pass] - 1) / ColumnStep[pass];
      for (std::size_t y = StartRow[pass]; y < run->Height; y += RowStep[pass]) {
        png_read_row(run->Png, row, nullptr);
        GreyRow(row, run->Channels, columns, pixels + y * width + StartColumn[pass], ColumnStep[pass]);
      }
    }
  }
  // The pixels are all there: what follows them (a checksum, the end
  // chunk) is not worth refusing a sheet for.
  run->RowsDone = true;
  png_read_end(run->Png, nullptr);
  return true;
}

struct PngReader {
  PngRun Run;
  ~PngReader() { png_destroy_read_struct(&Run.Png, &Run.Info, nullptr); }
};

}  // namespace

DecodeOutcome DecodePng(ImageInput& input, ImageSink& sink, std::size_t maxPixels) {
  PngReader reader;
  PngRun& run = reader.Run;
  run.Input = &input;
  run.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &run, OnError, OnWarning);
  if (run.Png != nullptr) run.Info = png_create_info_struct(run.Png);
  if (run.Info == nullptr) return DecodeFailure{.Kind = DecodeFailureKind::System, .What = {Message::OutOfMemory}};
  // Ancillary chunks with a bad checksum are skipped, as viewers do; the
  // image data's are errors.
  png_set_crc_action(run.Png, PNG_CRC_QUIET_USE, PNG_CRC_DEFAULT);
  if (!ReadHeader(&run)) return CorruptImage(input, "PNG", Why(run));
  if (auto failure = BeginRows(input, sink, run.Width, run.Height, run.DotsPerInch, 1, maxPixels)) return failure;
  std::vector<png_byte> row;
  // An interlaced image's passes fill the sink's own room for every row, or
  // one made here that then goes to the sink row by row.
  std::span<std::uint8_t> all;
  std::vector<std::uint8_t> held;
  try {
    if (run.Interlaced) {
      all = sink.AllRows();
      if (all.empty()) {
        held.assign(std::size_t{run.Width} * run.Height, 255);
        all = held;
      }
    }
    row.resize(png_get_rowbytes(run.Png, run.Info));
  } catch (const std::bad_alloc&) {
    return OutOfMemory(input);
  }
  if (!ReadRows(&run, row.data(), &sink, all)) return CorruptImage(input, "PNG", Why(run));
  if (!held.empty()) {
    for (std::size_t at = 0; at < held.size(); at += run.Width) {
      const std::span<std::uint8_t> out = sink.NextRow();
      std::copy_n(held.begin() + static_cast<std::ptrdiff_t>(at), run.Width, out.begin());
    }
  }
  return std::nullopt;
}

}  // namespace marletcal
