// A sheet shrunk while it is decoded is the whole image turned and then
// shrunk, pixel for pixel, whichever way the Exif tag turns it and whatever
// the partial blocks at its edges; and the whole image shrunk is the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "read/decoding/exif_orientation.h"
#include "read/measuring/reduced_image.h"
#include "read/measuring/shrunk_sheet.h"

namespace marletcal {
namespace {

struct ShrinkCase {
  int Width;
  int Height;
  int Factor;  // what ReductionFactor makes of that size
  bool LineArt;
  int GreyRows;  // of grey at the bottom of line art: a scan whose greys come last
};

// Sizes one to two pixels beyond whole blocks, so that every edge has a
// partial block to drop.
const ShrinkCase ShrinkCases[] = {
    {301, 203, 1, false, 0},
    {2381, 2383, 2, false, 0},
    {2397, 2382, 2, true, 0},
    {2397, 2382, 2, true, 8},
    {3574, 3572, 3, true, 0},
};

GreyImage Noise(const ShrinkCase& c) {
  std::mt19937 random(static_cast<unsigned>(c.Width + c.GreyRows));
  GreyImage image{.Width = c.Width, .Height = c.Height, .DotsPerInch = 300, .Pixels = {}};
  image.Pixels.resize(static_cast<std::size_t>(c.Width) * static_cast<std::size_t>(c.Height));
  const std::size_t greyFrom = static_cast<std::size_t>(c.Height - c.GreyRows) * static_cast<std::size_t>(c.Width);
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
    const bool grey = !c.LineArt || i >= greyFrom;
    image.Pixels[i] = grey ? static_cast<std::uint8_t>(random()) : (random() % 2 ? 255 : 0);
  }
  return image;
}

// Each block's mean, rounded, the way a reader of the code would write it.
GreyImage BlockMeans(const GreyImage& image, int factor) {
  GreyImage out{.Width = image.Width / factor, .Height = image.Height / factor, .DotsPerInch = 0, .Pixels = {}};
  for (int by = 0; by < out.Height; ++by)
    for (int bx = 0; bx < out.Width; ++bx) {
      unsigned sum = 0;
      for (int y = by * factor; y < (by + 1) * factor; ++y)
        for (int x = bx * factor; x < (bx + 1) * factor; ++x) sum += image.At(x, y);
      const unsigned area = static_cast<unsigned>(factor * factor);
      out.Pixels.push_back(static_cast<std::uint8_t>((sum + area / 2) / area));
    }
  return out;
}

TEST(ShrinkingSink, GivesTheWholeImageTurnedThenShrunk) {
  for (const ShrinkCase& c : ShrinkCases) {
    const GreyImage stored = Noise(c);
    ASSERT_EQ(ReductionFactor(c.Width, c.Height), c.Factor) << c.Width << " x " << c.Height;
    SCOPED_TRACE(testing::Message() << (c.LineArt ? "line art" : "grey") << ", grey rows at the bottom " << c.GreyRows);
    for (int orientation = 1; orientation <= 8; ++orientation) {
      SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << ", orientation " << orientation);
      ShrinkingSink sink;
      ASSERT_TRUE(sink.Begin({.Width = c.Width, .Height = c.Height, .DotsPerInch = 300, .Orientation = orientation}));
      for (int y = 0; y < c.Height; ++y) {
        const auto row = sink.NextRow();
        ASSERT_EQ(row.size(), static_cast<std::size_t>(c.Width));
        std::copy_n(&stored.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.Width)], c.Width,
                    row.begin());
      }
      const ShrunkSheet shrunk = sink.Take();
      const GreyImage shown = Oriented(stored, orientation);
      const GreyImage expected = BlockMeans(shown, c.Factor);
      EXPECT_EQ(shrunk.Factor, c.Factor);
      EXPECT_EQ(shrunk.Tones, c.LineArt && c.GreyRows == 0 ? ScanTones::LineArt : ScanTones::Grey);
      EXPECT_EQ(shrunk.Work.Width, expected.Width);
      EXPECT_EQ(shrunk.Work.Height, expected.Height);
      EXPECT_DOUBLE_EQ(shrunk.Work.DotsPerInch, 300.0 / c.Factor);
      EXPECT_TRUE(shrunk.Work.Pixels == expected.Pixels);
      // The whole image as shown, shrunk as the reading of a whole image does.
      const ShrunkSheet whole = Shrink(shown);
      EXPECT_EQ(whole.Factor, c.Factor);
      EXPECT_EQ(whole.Tones, shrunk.Tones);
      EXPECT_TRUE(whole.Work.Pixels == expected.Pixels);
    }
  }
}

}  // namespace
}  // namespace marletcal
