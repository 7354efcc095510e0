#include "read/sheet_distortions.h"

#include <gtest/gtest.h>

#include <numeric>

namespace marletcal {
namespace {

// A white sheet with a black square in its top left quarter.
GreyImage MarkedSheet() {
  GreyImage image{.Width = 40, .Height = 60, .DotsPerInch = 180,
                  .Pixels = std::vector<std::uint8_t>(40 * 60, 255)};
  for (int y = 5; y < 15; ++y) {
    for (int x = 5; x < 15; ++x) image.Pixels[static_cast<std::size_t>(y * 40 + x)] = 0;
  }
  return image;
}

double Ink(const GreyImage& image) {
  return std::accumulate(image.Pixels.begin(), image.Pixels.end(), 0.0,
                         [](double sum, std::uint8_t p) { return sum + (255 - p) / 255.0; });
}

// Where the ink lies: its centre, in fractions of the picture.
std::pair<double, double> InkCentre(const GreyImage& image) {
  double sx = 0;
  double sy = 0;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const double ink = (255 - image.At(x, y)) / 255.0;
      sx += ink * (x + 0.5);
      sy += ink * (y + 0.5);
    }
  }
  const double total = Ink(image);
  return {sx / total / image.Width, sy / total / image.Height};
}

// Each distortion keeps the mark where it belongs, of the area it should
// have: what a wrong direction, a swapped axis or a lost scale would break.
TEST(SheetDistortions, MoveTheMarkAsTheSheetMoves) {
  const GreyImage sheet = MarkedSheet();
  const double ink = Ink(sheet);  // 100 pixels
  struct Case {
    const char* Name;
    GreyImage Image;
    double CentreX, CentreY;  // expected
    double InkScale;          // the mark's area against the sheet's
  };
  const Case cases[] = {
      {"resampled to 360 dpi", Resampled(sheet, 360), 0.25, 1.0 / 6, 4},
      {"resampled to 150 dpi", Resampled(sheet, 150), 0.25, 1.0 / 6, 150.0 * 150 / 180 / 180},
      {"turned a quarter clockwise", Rotated(sheet, 90), 1 - 1.0 / 6, 0.25, 1},
      {"upside down", UpsideDown(sheet), 0.75, 1 - 1.0 / 6, 1},
      {"blurred", Blurred(sheet, 1.5), 0.25, 1.0 / 6, 1},
      {"cut above the mark's middle", CutAbove(sheet, 10), 0.25, 2.5 / 50, 0.5},
      {"cut below the mark's middle", CutBelow(sheet, 10), 0.25, 7.5 / 10, 0.5},
      {"margins cropped", Cropped(sheet, 5, 5, 5, 5), 5.0 / 30, 5.0 / 50, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto [x, y] = InkCentre(c.Image);
    EXPECT_NEAR(x, c.CentreX, 0.02);
    EXPECT_NEAR(y, c.CentreY, 0.02);
    EXPECT_NEAR(Ink(c.Image) / ink, c.InkScale, 0.05 * c.InkScale);
  }
  EXPECT_EQ(Resampled(sheet, 360).DotsPerInch, 360);
}

TEST(SheetDistortions, KeystoneNarrowsTheTopEdge) {
  GreyImage black{.Width = 100, .Height = 100, .DotsPerInch = 180, .Pixels = std::vector<std::uint8_t>(100 * 100, 0)};
  const GreyImage photo = Keystoned(black, 10);
  ASSERT_EQ(photo.Width, 100);
  // tan 10 degrees of the height on each side: about 17.6 pixels.
  EXPECT_GT(photo.At(15, 0), 200);
  EXPECT_LT(photo.At(20, 0), 60);
  EXPECT_LT(photo.At(1, 99), 60);
}

TEST(SheetDistortions, NoiseAndJpegAreRepeatableAndBounded) {
  const GreyImage sheet = MarkedSheet();
  EXPECT_EQ(WithNoise(sheet, 10, 7).Pixels, WithNoise(sheet, 10, 7).Pixels);
  EXPECT_NE(WithNoise(sheet, 10, 7).Pixels, WithNoise(sheet, 10, 8).Pixels);
  const GreyImage jpeg = JpegRoundTrip(sheet, 50);
  EXPECT_NEAR(Ink(jpeg), Ink(sheet), 0.1 * Ink(sheet));
  EXPECT_NE(jpeg.Pixels, sheet.Pixels);
  const GreyImage dim = WithLightGradient(sheet, 0.5, 0);
  EXPECT_NEAR(dim.At(0, 30), 255, 3);
  EXPECT_NEAR(dim.At(39, 30), 128, 3);
}

}  // namespace
}  // namespace marletcal
