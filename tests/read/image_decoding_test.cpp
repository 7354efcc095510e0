#include "read/image_decoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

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
  ImageInput input(stream, true, "sheet");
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
  if (const auto* failure = std::get_if<DecodeFailure>(&result)) FAIL() << failure->Message;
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

// Cut-off and damaged files are refused with the reason, never read as a
// sheet, and never crash.
TEST(ImageDecoding, DamagedPngIsRefused) {
  const FileBytes whole = PngBytes(Fixture(), {.Samples = SampleLayout::Rgb});
  struct Damage {
    const char* Name;
    std::function<FileBytes()> Make;
  };
  const Damage damages[] = {
      {"signature only", [&] { return FileBytes(whole.begin(), whole.begin() + 8); }},
      {"cut in the header", [&] { return FileBytes(whole.begin(), whole.begin() + 20); }},
      {"cut in the image data", [&] { return FileBytes(whole.begin(), whole.begin() + static_cast<long>(whole.size()) / 2); }},
      {"image data garbled", [&] {
         FileBytes b = whole;
         for (std::size_t i = 60; i < b.size() - 20; i += 7) b[i] ^= 0x5A;
         return b;
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.Name);
    const DecodeResult result = Decode(d.Make());
    ASSERT_TRUE(std::holds_alternative<DecodeFailure>(result));
    const DecodeFailure& failure = std::get<DecodeFailure>(result);
    EXPECT_EQ(failure.Kind, DecodeFailureKind::Unreadable);
    EXPECT_NE(failure.Message.find("sheet: the PNG image is cut off or corrupt"), std::string::npos) << failure.Message;
  }
}

TEST(ImageDecoding, ImageLargerThanTheLimitIsRefusedBeforeItsPixels) {
  const DecodeResult result = Decode(PngBytes(Fixture(), {}), 37 * 23 - 1);
  ASSERT_TRUE(std::holds_alternative<DecodeFailure>(result));
  EXPECT_EQ(std::get<DecodeFailure>(result).Message, "sheet: an image of 37 x 23 pixels is larger than any scanned sheet");
}

TEST(ImageDecoding, FileThatIsNoImageOrMissingIsRefused) {
  const std::string text = "Dear printer, please align your heads.\n";
  const DecodeResult notImage = Decode(FileBytes(text.begin(), text.end()));
  ASSERT_TRUE(std::holds_alternative<DecodeFailure>(notImage));
  EXPECT_EQ(std::get<DecodeFailure>(notImage).Kind, DecodeFailureKind::Unreadable);
  const DecodeResult empty = Decode(FileBytes{});
  ASSERT_TRUE(std::holds_alternative<DecodeFailure>(empty));
  EXPECT_EQ(std::get<DecodeFailure>(empty).Message, "sheet is empty");
  const DecodeResult missing = DecodeImageFile("/nonexistent/sheet.png");
  ASSERT_TRUE(std::holds_alternative<DecodeFailure>(missing));
  EXPECT_EQ(std::get<DecodeFailure>(missing).Kind, DecodeFailureKind::System);
  EXPECT_EQ(std::get<DecodeFailure>(missing).Message, "cannot open /nonexistent/sheet.png: No such file or directory");
}

}  // namespace
}  // namespace marletcal
