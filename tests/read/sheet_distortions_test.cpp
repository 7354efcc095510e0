#include "read/sheet_distortions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "drawn_sheets.h"
#include "vprinter/printer_sheet.h"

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
      {"a quarter turn, exactly", QuarterTurned(sheet, 1), 1 - 1.0 / 6, 0.25, 1},
      {"three quarter turns", QuarterTurned(sheet, 3), 1.0 / 6, 0.75, 1},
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

GreyImage Filled(int width, int height, std::uint8_t grey) {
  return GreyImage{.Width = width, .Height = height, .DotsPerInch = 180,
                   .Pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), grey)};
}

double ShareAbove(const GreyImage& image, int level) {
  return static_cast<double>(std::count_if(image.Pixels.begin(), image.Pixels.end(), [level](std::uint8_t p) { return p > level; })) /
         static_cast<double>(image.Pixels.size());
}

// The smallest distance from a point to the quadrilateral's edges,
// negative outside it (corners clockwise as seen).
double InsideBy(const std::array<ImagePoint, 4>& q, double x, double y) {
  double inside = 1e9;
  for (std::size_t i = 0; i < 4; ++i) {
    const ImagePoint& a = q[i];
    const ImagePoint& b = q[(i + 1) % 4];
    const double length = std::hypot(b.X - a.X, b.Y - a.Y);
    inside = std::min(inside, ((b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X)) / length);
  }
  return inside;
}

// Each corner lands where it was moved to, the picture the box that holds
// them: every pixel clear of an edge is ink inside the moved outline and
// ground outside it, whichever way the view is turned.
TEST(SheetDistortions, PhotoPutsEachCornerWhereItWasMoved) {
  const GreyImage black = Filled(200, 300, 0);
  const std::array<ImagePoint, 4> shifts = {ImagePoint{-0.05, 0.02}, ImagePoint{0.08, -0.03}, ImagePoint{0.02, 0.06},
                                            ImagePoint{-0.04, -0.01}};
  // Moved: (-10, 6), (216, -9), (204, 318), (-8, 297); the box from (-10, -9).
  const std::array<ImagePoint, 4> expected = {ImagePoint{0, 15}, ImagePoint{226, 0}, ImagePoint{214, 327},
                                              ImagePoint{2, 306}};
  const GreyImage photo = Photographed(black, {.CornerShift = shifts, .Around = Ground::White});
  ASSERT_EQ(photo.Width, 226);
  ASSERT_EQ(photo.Height, 327);
  int wrong = 0;
  for (int y = 0; y < photo.Height; ++y) {
    for (int x = 0; x < photo.Width; ++x) {
      const double inside = InsideBy(expected, x + 0.5, y + 0.5);
      if (inside > 1.5 && photo.At(x, y) > 40) ++wrong;
      if (inside < -1.5 && photo.At(x, y) < 215) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  // A quarter turn of the view holds the same sheet the other way round.
  const GreyImage turned = Photographed(black, {.CornerShift = shifts, .Degrees = 90, .Around = Ground::White});
  EXPECT_EQ(turned.Width, 327);
  EXPECT_EQ(turned.Height, 226);
  EXPECT_NEAR(ShareAbove(turned, 128), ShareAbove(photo, 128), 0.01);
}

// The ground fills the rest of the picture to the share asked for; a
// pincushion lens pushes the sheet's corners outwards, a barrel pulls them in.
TEST(SheetDistortions, PhotoGroundAndLens) {
  const GreyImage white = Filled(200, 300, 255);
  for (const Ground ground : {Ground::BrownDesk, Ground::GreyDesk, Ground::DarkLid, Ground::ScannerBed}) {
    const GreyImage photo = Photographed(white, {.Around = ground, .SheetShare = 0.4, .Seed = 3});
    SCOPED_TRACE(static_cast<int>(ground));
    EXPECT_NEAR(ShareAbove(photo, 200), 0.4, 0.02);
    EXPECT_LT(photo.At(0, 0), 160);
    EXPECT_LT(photo.At(photo.Width - 1, photo.Height - 1), 160);
  }
  // The sheet's top edge: straight without a lens, its middle bulging out
  // in a barrel, drawn in in a pincushion.
  const GreyImage black = Filled(600, 900, 0);
  for (const double lens : {0.0, -0.03, 0.03}) {
    SCOPED_TRACE(lens);
    const GreyImage photo = Photographed(black, {.Lens = lens});
    auto top = [&](int x) {
      int y = 0;
      while (y < photo.Height && photo.At(x, y) > 128) ++y;
      return y;
    };
    int left = 0;
    while (photo.At(left, photo.Height / 2) > 128) ++left;
    int right = photo.Width - 1;
    while (photo.At(right, photo.Height / 2) > 128) --right;
    const int bow = top(left + (right - left) / 20) - top((left + right) / 2);
    if (lens == 0) {
      EXPECT_LE(std::abs(bow), 1);
    } else if (lens < 0) {
      EXPECT_GE(bow, 3);
    } else {
      EXPECT_LE(bow, -3);
    }
  }
}

// Light and shade fall where their line says: the shadow on the right of
// the line as seen from its start, the crease a dark line along it.
TEST(SheetDistortions, ShadowAndCreaseFollowTheirLine) {
  const GreyImage paper = Filled(100, 100, 200);
  const GreyImage shaded = WithShadow(paper, {0.5, 0}, {0.5, 1}, 0.3, 2);
  EXPECT_NEAR(shaded.At(80, 50), 200, 1);
  EXPECT_NEAR(shaded.At(20, 50), 60, 1);
  const GreyImage creased = WithCrease(paper, {0, 0.5}, {1, 0.5}, 0.5, 4);
  EXPECT_NEAR(creased.At(10, 50), 100, 15);
  EXPECT_NEAR(creased.At(10, 20), 200, 1);
  EXPECT_EQ(creased.At(10, 50), creased.At(90, 50));
}

// The printer's faults on the sheet itself: weak magenta keeps a share of
// its strength while black keeps all of it, and a dead nozzle leaves its dot
// row bare across the whole sheet; without faults the colour sheet is the
// grey one.
TEST(SheetDistortions, InkFaultsOnTheDrawnSheet) {
  const test::DrawnSheet alignment{.Job = test::PrintJob::ColourPattern, .Language = Language::English,
                                   .Width = test::Carriage::Narrow, .BidiError = 6, .ColourError = 3,
                                   .ConfirmedValue = 0, .FontPath = "", .Model = test::Inks::Black, .TitleHead = ""};
  const SheetRaster sound = test::DrawColourSheet(alignment, {});
  const GreyImage grey = test::DrawSheet(alignment);
  const GreyImage fromColour = GreyFromRaster(sound, 180);
  int worst = 0;
  for (std::size_t i = 0; i < grey.Pixels.size(); ++i) worst = std::max(worst, std::abs(grey.Pixels[i] - fromColour.Pixels[i]));
  EXPECT_LE(worst, 2);

  const SheetRaster weak = test::DrawColourSheet(alignment, {.Black = 1, .Magenta = 0.3, .DeadNozzleEvery = 6});
  // Magenta takes the green (where no black darkens its red), black the
  // blue as well.
  int darkestGreen = 255;
  int darkestBlue = 255;
  int inkOnDeadRows = 0;
  for (int y = 0; y < weak.Height(); ++y) {
    for (int x = 0; x < weak.Width(); ++x) {
      const Rgb p = weak.At(x, y);
      if ((y - SheetMarginDots) % 6 == 0 && p != Rgb{}) ++inkOnDeadRows;
      if (p.R >= 245) darkestGreen = std::min<int>(darkestGreen, p.G);
      darkestBlue = std::min<int>(darkestBlue, p.B);
    }
  }
  EXPECT_EQ(inkOnDeadRows, 0);
  EXPECT_NEAR(darkestGreen, 255 - 0.3 * 255, 4);
  EXPECT_LT(darkestBlue, 10);
}

}  // namespace
}  // namespace marletcal
