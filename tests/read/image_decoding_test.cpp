#include "read/decoding/image_decoding.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "read/sheet_distortions.h"
#include "read/test_image_files.h"

namespace marletcal {
namespace {

// A small sheet with every kind of pixel a scan has: paper, black, grey,
// the inks and their mixes (42 colours, so a palette holds it), and an odd
// width and height, so that rows and interlace passes end unevenly.
SheetRaster Fixture() {
  SheetRaster raster(37, 23);
  const Rgb inks[] = {{0, 0, 0}, {255, 0, 255}, {0, 255, 255}, {255, 255, 0}, {120, 120, 120}};
  for (int y = 0; y < raster.Height(); ++y) {
    for (int x = 0; x < raster.Width(); ++x) {
      if ((x + 2 * y) % 5 == 0) continue;  // paper
      raster.Lay(x, y, inks[(x / 3 + y) % 5], static_cast<std::uint8_t>(80 + 35 * ((x + y) % 6)));
    }
  }
  return raster;
}

// Reads the bytes as a file would be read: through a stream from memory.
DecodeResult Decode(const FileBytes& bytes, std::size_t maxPixels = DefaultMaxPixels) {
  std::FILE* stream = ::fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "rb");
  ImageInput input(stream, true, AsIs("sheet"));
  return DecodeImage(input, maxPixels);
}

struct FileCase {
  const char* Name;
  std::function<FileBytes(const SheetRaster&)> Write;
  double DotsPerInch;  // expected
  int Tolerance;       // largest difference from the raster's grey (lossy formats)
};

void ExpectDecodes(const FileCase& c) {
  SCOPED_TRACE(c.Name);
  const SheetRaster raster = Fixture();
  const DecodeResult result = Decode(c.Write(raster));
  if (const auto* failure = std::get_if<DecodeFailure>(&result)) FAIL() << Word(failure->What, Language::English);
  const GreyImage& image = std::get<GreyImage>(result);
  const GreyImage expected = GreyFromRaster(raster, c.DotsPerInch);
  ASSERT_EQ(image.Width, expected.Width);
  ASSERT_EQ(image.Height, expected.Height);
  EXPECT_NEAR(image.DotsPerInch, c.DotsPerInch, 0.01);
  int worst = 0;
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) worst = std::max(worst, std::abs(image.Pixels[i] - expected.Pixels[i]));
  EXPECT_LE(worst, c.Tolerance);
}

FileCase Png(const char* name, FileLayout layout) {
  return {name, [layout](const SheetRaster& r) { return PngBytes(r, layout); }, layout.DotsPerInch, 0};
}

FileCase Tiff(const char* name, FileLayout layout) {
  return {name, [layout](const SheetRaster& r) { return TiffBytes(r, layout); }, layout.DotsPerInch, 0};
}

FileCase Pnm(const char* name, FileLayout layout, bool plain) {
  return {name, [layout, plain](const SheetRaster& r) { return PnmBytes(r, layout, plain); }, 0, 0};
}

FileCase Jpeg(const char* name, FileLayout layout) {
  // At quality 95 the grey of a pixel moves a little at the inks' edges.
  return {name, [layout](const SheetRaster& r) { return JpegBytes(r, layout, 95); }, layout.DotsPerInch, 40};
}

TEST(ImageDecoding, PngOfEveryLayoutGivesTheSameGrey) {
  const FileCase cases[] = {
      Png("grey 8", {.Samples = SampleLayout::Grey}),
      Png("grey 16 at 600 dpi", {.Samples = SampleLayout::Grey, .BitDepth = 16, .DotsPerInch = 600}),
      Png("grey and alpha 8", {.Samples = SampleLayout::GreyAlpha}),
      Png("grey and alpha 16", {.Samples = SampleLayout::GreyAlpha, .BitDepth = 16}),
      Png("RGB 8 at 300 dpi", {.Samples = SampleLayout::Rgb, .DotsPerInch = 300}),
      Png("RGB 16", {.Samples = SampleLayout::Rgb, .BitDepth = 16}),
      Png("RGBA 8", {.Samples = SampleLayout::RgbAlpha}),
      Png("RGBA 16 interlaced", {.Samples = SampleLayout::RgbAlpha, .BitDepth = 16, .Interlaced = true}),
      Png("palette", {.Samples = SampleLayout::Palette, .DotsPerInch = 150}),
      Png("grey interlaced", {.Samples = SampleLayout::Grey, .Interlaced = true}),
  };
  for (const FileCase& c : cases) ExpectDecodes(c);
}

TEST(ImageDecoding, TiffPnmAndJpegOfEveryLayoutGiveTheSameGrey) {
  const FileCase cases[] = {
      Tiff("TIFF grey 8 at 600 dpi", {.Samples = SampleLayout::Grey, .DotsPerInch = 600}),
      Tiff("TIFF grey 16", {.Samples = SampleLayout::Grey, .BitDepth = 16}),
      Tiff("TIFF RGB 8 deflated", {.Samples = SampleLayout::Rgb, .Deflated = true}),
      Tiff("TIFF RGB 16 at 1200 dpi", {.Samples = SampleLayout::Rgb, .BitDepth = 16, .DotsPerInch = 1200}),
      Tiff("TIFF RGBA 8 tiled", {.Samples = SampleLayout::RgbAlpha, .Tiled = true}),
      Tiff("TIFF grey and alpha 8", {.Samples = SampleLayout::GreyAlpha}),
      Pnm("P5 8", {.Samples = SampleLayout::Grey}, false),
      Pnm("P5 16", {.Samples = SampleLayout::Grey, .BitDepth = 16}, false),
      Pnm("P6 8", {.Samples = SampleLayout::Rgb}, false),
      Pnm("P6 16", {.Samples = SampleLayout::Rgb, .BitDepth = 16}, false),
      Pnm("P2 8", {.Samples = SampleLayout::Grey}, true),
      Pnm("P3 16", {.Samples = SampleLayout::Rgb, .BitDepth = 16}, true),
      Jpeg("JPEG grey at 300 dpi", {.Samples = SampleLayout::Grey, .DotsPerInch = 300}),
      Jpeg("JPEG colour", {.Samples = SampleLayout::Rgb}),
  };
  for (const FileCase& c : cases) ExpectDecodes(c);
}

// The netpbm forms scanners and converters write by hand: bitmaps, any
// maximum, comments anywhere in the header.
TEST(ImageDecoding, NetpbmFormsAndMaximums) {
  struct Case {
    std::string Bytes;
    std::vector<std::uint8_t> Grey;  // empty: refused
  };
  const Case cases[] = {
      {"P1\n# a bitmap\n3 2\n010\n1 1 0\n", {255, 0, 255, 0, 0, 255}},
      {std::string("P4 3 2\n\x40\xC0", 10), {255, 0, 255, 0, 0, 255}},
      {"P2 3 1 15 # fifteen levels\n0 8 15\n", {0, 136, 255}},
      {std::string("P5\n2 1\n1000\n\x01\xF4\x03\xE8", 16), {128, 255}},
      {"P3 1 1 255 255 0 255\n", {106}},  // magenta
      {"P2 2 1 15 0 16\n", {}},        // a sample above the maximum
      {"P2 2 1 15 0\n", {}},           // a sample missing
      {"P5 2 1 0\n\x01\x02", {}},     // no maximum
      {"P5 2\n", {}},                   // the header cut off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bytes);
    const DecodeResult result = Decode(FileBytes(c.Bytes.begin(), c.Bytes.end()));
    if (c.Grey.empty()) {
      EXPECT_TRUE(std::holds_alternative<DecodeFailure>(result));
    } else {
      ASSERT_TRUE(std::holds_alternative<GreyImage>(result)) << Word(std::get<DecodeFailure>(result).What, Language::English);
      EXPECT_EQ(std::get<GreyImage>(result).Pixels, c.Grey);
    }
  }
}

// A phone's photo is turned as its Exif orientation says, so that the sheet
// stands as it was photographed.
TEST(ImageDecoding, JpegTurnedAsItsExifOrientationSays) {
  const SheetRaster raster = Fixture();
  const GreyImage stored = GreyFromRaster(raster, 0);
  const int w = stored.Width;
  const int h = stored.Height;
  // The stored pixel shown at (x, y), for each orientation.
  using Place = std::function<std::pair<int, int>(int x, int y)>;
  const std::pair<int, Place> cases[] = {
      {1, [](int x, int y) { return std::pair{x, y}; }},
      {2, [w](int x, int y) { return std::pair{w - 1 - x, y}; }},
      {3, [w, h](int x, int y) { return std::pair{w - 1 - x, h - 1 - y}; }},
      {4, [h](int x, int y) { return std::pair{x, h - 1 - y}; }},
      {5, [](int x, int y) { return std::pair{y, x}; }},
      {6, [h](int x, int y) { return std::pair{y, h - 1 - x}; }},
      {7, [w, h](int x, int y) { return std::pair{w - 1 - y, h - 1 - x}; }},
      {8, [w](int x, int y) { return std::pair{w - 1 - y, x}; }},
  };
  for (const auto& [orientation, place] : cases) {
    SCOPED_TRACE(orientation);
    const DecodeResult result = Decode(JpegBytes(raster, {.ExifOrientation = orientation}, 100));
    ASSERT_TRUE(std::holds_alternative<GreyImage>(result));
    const GreyImage& shown = std::get<GreyImage>(result);
    const bool swapped = orientation >= 5;
    ASSERT_EQ(shown.Width, swapped ? h : w);
    ASSERT_EQ(shown.Height, swapped ? w : h);
    int worst = 0;
    for (int y = 0; y < shown.Height; ++y) {
      for (int x = 0; x < shown.Width; ++x) {
        const auto [sx, sy] = place(x, y);
        worst = std::max(worst, std::abs(shown.At(x, y) - stored.At(sx, sy)));
      }
    }
    EXPECT_LE(worst, 24);
  }
}

TEST(ImageDecoding, ResolutionInCentimetresIsInInches) {
  FileBytes tiff = TiffBytes(Fixture(), {.DotsPerInch = 100});
  // The tag's unit, 2 (inch), becomes 3 (centimetre): 100 a centimetre.
  const std::uint8_t unitEntry[] = {0x28, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02};
  auto at = std::search(tiff.begin(), tiff.end(), std::begin(unitEntry), std::end(unitEntry));
  ASSERT_NE(at, tiff.end());
  at[8] = 3;
  const DecodeResult result = Decode(tiff);
  ASSERT_TRUE(std::holds_alternative<GreyImage>(result));
  EXPECT_NEAR(std::get<GreyImage>(result).DotsPerInch, 254, 0.01);
}

// Cut-off and damaged files of every format are refused with the reason,
// never read as a sheet, and never crash (the sanitizer build checks that
// nothing leaks on the way out of libpng's and libjpeg's errors).
TEST(ImageDecoding, DamagedFilesAreRefused) {
  const SheetRaster raster = Fixture();
  struct Format {
    const char* Name;
    FileBytes Whole;
    std::size_t Magic;     // bytes that tell the format
    std::size_t DataFrom;  // where the pixels' bytes start, roughly
    bool Checked;          // its data has checksums or a code that garbling breaks
  };
  const FileBytes jpeg = JpegBytes(raster, {.Samples = SampleLayout::Rgb}, 90);
  const std::uint8_t startOfScan[] = {0xFF, 0xDA};
  const auto scan = static_cast<std::size_t>(std::search(jpeg.begin(), jpeg.end(), std::begin(startOfScan),
                                                         std::end(startOfScan)) - jpeg.begin());
  const Format formats[] = {
      {"PNG", PngBytes(raster, {.Samples = SampleLayout::Rgb}), 8, 60, true},
      {"JPEG", jpeg, 3, scan + 16, false},
      {"TIFF", TiffBytes(raster, {.Samples = SampleLayout::Rgb, .Deflated = true}), 4, 16, true},
      {"PNM", PnmBytes(raster, {.Samples = SampleLayout::Rgb}, false), 3, 30, false},
  };
  for (const Format& f : formats) {
    const std::size_t size = f.Whole.size();
    struct Damage {
      const char* Name;
      FileBytes Bytes;
    };
    FileBytes garbled = f.Whole;
    for (std::size_t i = f.DataFrom; i + 20 < size; i += 7) garbled[i] ^= 0x5A;
    const Damage damages[] = {
        {"magic only", FileBytes(f.Whole.begin(), f.Whole.begin() + static_cast<long>(f.Magic))},
        {"cut in the header", FileBytes(f.Whole.begin(), f.Whole.begin() + 12)},
        {"cut in the image data", FileBytes(f.Whole.begin(), f.Whole.begin() + static_cast<long>(size) / 2)},
        {"image data garbled", garbled},
    };
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(f.Name) + ", " + d.Name);
      const DecodeResult result = Decode(d.Bytes);
      // Garbled samples of a PNM or a JPEG are still a picture, of noise,
      // which the reader refuses.
      if (!f.Checked && std::string(d.Name) == "image data garbled") continue;
      ASSERT_TRUE(std::holds_alternative<DecodeFailure>(result));
      const DecodeFailure& failure = std::get<DecodeFailure>(result);
      EXPECT_EQ(failure.Kind, DecodeFailureKind::Unreadable);
      EXPECT_EQ(failure.What.Said, Message::ReadImageCorrupt) << Word(failure.What, Language::English);
      ASSERT_EQ(failure.What.Values.size(), 3u);
      EXPECT_EQ(failure.What.Values[0], AsIs("sheet"));
      EXPECT_EQ(failure.What.Values[1], AsIs(f.Name));
    }
  }
}

// Standard input is a pipe: the format is told without seeking, and a TIFF,
// which libtiff reads by seeking, goes through a temporary copy.
TEST(ImageDecoding, FormatsReadFromAPipe) {
  const SheetRaster raster = Fixture();
  const FileBytes files[] = {TiffBytes(raster, {.DotsPerInch = 300}), PngBytes(raster, {.DotsPerInch = 300}),
                             PnmBytes(raster, {}, true)};
  for (const FileBytes& bytes : files) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = ::write(ends[1], bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(ends[1]);
    });
    ImageInput input(::fdopen(ends[0], "rb"), true, Saying{Message::ReadStandardInput});
    const DecodeResult result = DecodeImage(input);
    writer.join();
    ASSERT_TRUE(std::holds_alternative<GreyImage>(result)) << Word(std::get<DecodeFailure>(result).What, Language::English);
    EXPECT_EQ(std::get<GreyImage>(result).Pixels, GreyFromRaster(raster, 0).Pixels);
  }
}

TEST(ImageDecoding, ImageLargerThanTheLimitIsRefusedBeforeItsPixels) {
  const DecodeResult result = Decode(PngBytes(Fixture(), {}), 37 * 23 - 1);
  ASSERT_TRUE(std::holds_alternative<DecodeFailure>(result));
  EXPECT_EQ(std::get<DecodeFailure>(result).What,
            (Saying{Message::ReadImageTooLarge, {AsIs("sheet"), AsIs("37"), AsIs("23")}}));
}

TEST(ImageDecoding, FileThatIsNoImageOrMissingIsRefused) {
  const std::string text = "Dear printer, please align your heads.\n";
  const DecodeResult notImage = Decode(FileBytes(text.begin(), text.end()));
  ASSERT_TRUE(std::holds_alternative<DecodeFailure>(notImage));
  EXPECT_EQ(std::get<DecodeFailure>(notImage).Kind, DecodeFailureKind::Unreadable);
  const DecodeResult empty = Decode(FileBytes{});
  ASSERT_TRUE(std::holds_alternative<DecodeFailure>(empty));
  EXPECT_EQ(std::get<DecodeFailure>(empty).What, (Saying{Message::ReadFileEmpty, {AsIs("sheet")}}));
  const DecodeResult missing = DecodeImageFile("/nonexistent/sheet.png");
  ASSERT_TRUE(std::holds_alternative<DecodeFailure>(missing));
  EXPECT_EQ(std::get<DecodeFailure>(missing).Kind, DecodeFailureKind::System);
  EXPECT_EQ(std::get<DecodeFailure>(missing).What,
            (Saying{Message::ReadCannotOpen, {AsIs("/nonexistent/sheet.png"), AsIs("No such file or directory")}}));
}

}  // namespace
}  // namespace marletcal
