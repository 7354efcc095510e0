// The reader's stages on small drawn images, each a table of cases: the
// paper's level and the ink against it, the rows of ink along their slants,
// and a line's column as it changes along the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "read/measuring/column_ink.h"
#include "read/measuring/ink_bands.h"
#include "read/measuring/ink_image.h"
#include "read/measuring/ink_threshold.h"
#include "read/measuring/label_spacing.h"
#include "read/measuring/line_bars.h"
#include "read/measuring/line_offset.h"
#include "read/measuring/nearest_int.h"
#include "read/measuring/paper_level.h"
#include "read/measuring/upright_ink.h"

namespace marletcal {
namespace {

GreyImage Filled(int width, int height, std::uint8_t grey) {
  return {.Width = width, .Height = height, .DotsPerInch = 0,
          .Pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), grey)};
}

void Paint(GreyImage& image, int x0, int x1, int y0, int y1, const std::function<std::uint8_t(int, int)>& grey) {
  for (int y = std::max(0, y0); y < std::min(image.Height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(image.Width, x1); ++x)
      image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) + static_cast<std::size_t>(x)] =
          grey(x, y);
}

struct InkCase {
  const char* Name;
  std::function<GreyImage()> Draw;
  int X;  // where the ink is asked for, in the middle row
  double Least;
  double Most;
};

// 200 x 64 pixels of paper at 230 unless drawn otherwise.
const InkCase InkCases[] = {
    {"a bar 3 pixels wide on paper",
     [] {
       GreyImage g = Filled(200, 64, 230);
       Paint(g, 99, 102, 0, 64, [](int, int) { return std::uint8_t{30}; });
       return g;
     },
     100, 0.8, 0.9},
    {"bare paper beside the bar",
     [] {
       GreyImage g = Filled(200, 64, 230);
       Paint(g, 99, 102, 0, 64, [](int, int) { return std::uint8_t{30}; });
       return g;
     },
     106, 0.0, 0.02},
    {"a desk's edge, inside the desk",
     [] {
       GreyImage g = Filled(200, 64, 230);
       Paint(g, 100, 200, 0, 64, [](int, int) { return std::uint8_t{80}; });
       return g;
     },
     102, 0.0, 0.02},
    {"a stripe 7 pixels wide at the image's edge",
     [] {
       GreyImage g = Filled(200, 64, 230);
       Paint(g, 0, 7, 0, 64, [](int, int) { return std::uint8_t{40}; });
       return g;
     },
     3, 0.0, 0.9},  // a stroke like a bar: its rows make no band (below)
    {"a scanner's black bed with its grain",
     [] {
       GreyImage g = Filled(200, 64, 230);
       Paint(g, 100, 200, 0, 64, [](int x, int y) { return static_cast<std::uint8_t>(18 + (x * 7 + y * 3) % 7); });
       return g;
     },
     150, 0.0, 0.1},
    {"a bar in a shadow at 30%",
     [] {
       GreyImage g = Filled(200, 64, 230);
       Paint(g, 100, 200, 0, 64, [](int, int) { return std::uint8_t{69}; });
       Paint(g, 149, 152, 0, 64, [](int, int) { return std::uint8_t{10}; });
       return g;
     },
     150, 0.8, 0.9},
};

class InkAgainstPaper : public ::testing::TestWithParam<InkCase> {};

TEST_P(InkAgainstPaper, IsTheStrokesNotTheGrounds) {
  const InkCase& c = GetParam();
  const GreyImage image = c.Draw();
  const PaperLevel paper(image);
  const double ink = paper.InkOf(image.At(c.X, 32), c.X + 0.5, 32.5);
  EXPECT_GE(ink, c.Least);
  EXPECT_LE(ink, c.Most);
}

void PrintTo(const InkCase& c, std::ostream* os) { *os << c.Name; }
INSTANTIATE_TEST_SUITE_P(Stages, InkAgainstPaper, ::testing::ValuesIn(InkCases));

// Rows of bars two lines tall, their pitch and slant as a photo leaves them.
constexpr int BandTop = 80;
constexpr int BandPitch = 70;
constexpr int BandHeight = 56;

// A lens's bow of a row: `bow` pixels at the image's left and right edges for
// the first of `rows` rows, none at the image's middle height, the other way
// below it.
double RowBow(int row, int rows, double bow, const InkImage& ink) {
  const double middle = BandTop + row * BandPitch + BandHeight / 2.0;
  const double firstMiddle = BandTop + BandHeight / 2.0;
  const double centre = ink.Width / 2.0;
  (void)rows;
  return bow / (centre * centre) * (middle - ink.Height / 2.0) / (firstMiddle - ink.Height / 2.0);
}

InkImage RowsOfBars(int rows, double slopeTop, double slopeBottom, bool stroke, double bow) {
  InkImage ink{.Width = 1200, .Height = 900, .Ink = std::vector<std::uint8_t>(1200u * 900u, 0)};
  const double centre = ink.Width / 2.0;
  for (int r = 0; r < rows; ++r) {
    const double top = BandTop + r * BandPitch;
    const double slope = slopeTop + (slopeBottom - slopeTop) * r / std::max(1, rows - 1);
    const double rowBow = RowBow(r, rows, bow, ink);
    for (int x = 20; x < ink.Width - 20; ++x) {
      const bool bar = x % 18 < 3;
      const bool caption = x > 500 && x < 700 && x % 5 < 2;
      if (!bar && !caption) continue;
      const double y0 = top + slope * (x - centre) + rowBow * (x - centre) * (x - centre);
      for (int y = static_cast<int>(y0); y < static_cast<int>(y0) + BandHeight; ++y)
        if (y >= 0 && y < ink.Height) ink.Ink[static_cast<std::size_t>(y) * 1200u + static_cast<std::size_t>(x)] = 250;
    }
  }
  if (stroke)
    for (int y = 0; y < ink.Height; ++y)
      for (int x = 700; x < 704; ++x) ink.Ink[static_cast<std::size_t>(y) * 1200u + static_cast<std::size_t>(x)] = 200;
  return ink;
}

struct BandsCase {
  const char* Name;
  double SlopeTop;
  double SlopeBottom;
  bool Stroke;  // a crease down the page
  double Bow = 0;  // pixels at the top row's ends (a lens)
};

const BandsCase BandsCases[] = {
    {"level", 0, 0, false},
    {"all slanting alike", 0.12, 0.12, false},
    // A sheet seen from its side: the rows' slants change by a hundredth from
    // one row to the next, as much as keeps the rows apart at their ends.
    {"slanting from 0.2 at the top to 0.12 at the bottom", 0.2, 0.12, false},
    {"level, a crease down the page", 0, 0, true},
    // A 3% barrel bows the top and bottom rows of a photo by several pixels.
    {"bowed by a barrel lens, 8 pixels at the top row's ends", 0, 0, false, 8},
    {"bowed by a pincushion lens and slanting", 0.05, 0.02, false, -8},
};

class InkBandsAlongSlants : public ::testing::TestWithParam<BandsCase> {};

TEST_P(InkBandsAlongSlants, FindsEachRowOnItsOwnSlant) {
  const BandsCase& c = GetParam();
  constexpr int Rows = 10;
  const InkImage ink = RowsOfBars(Rows, c.SlopeTop, c.SlopeBottom, c.Stroke, c.Bow);
  const std::vector<InkBand> bands = FindInkBands(ink, 128);
  ASSERT_EQ(bands.size(), static_cast<std::size_t>(Rows));
  const double edge = ink.Width / 2.0;
  for (int r = 0; r < Rows; ++r) {
    const InkBand& band = bands[static_cast<std::size_t>(r)];
    const double slope = c.SlopeTop + (c.SlopeBottom - c.SlopeTop) * r / (Rows - 1);
    EXPECT_NEAR(band.Slope, slope, 0.01) << "row " << r;
    EXPECT_NEAR(band.Top, BandTop + r * BandPitch, 3) << "row " << r;
    EXPECT_NEAR(band.Height(), BandHeight, 4) << "row " << r;
    // Its bow at the image's edges within two pixels: a band bowed less is as thin straight.
    EXPECT_NEAR(band.Bow * edge * edge, RowBow(r, Rows, c.Bow, ink) * edge * edge, 2) << "row " << r;
  }
}

void PrintTo(const BandsCase& c, std::ostream* os) { *os << c.Name; }
INSTANTIATE_TEST_SUITE_P(Stages, InkBandsAlongSlants, ::testing::ValuesIn(BandsCases));

// A label's bars at these columns: the common gap, one a column short, the
// long gap across the caption.
std::vector<LineBar> LabelBars(int spacing, double column, double growth, double bend, bool stroke) {
  const std::vector<int> columns = {0, spacing - 1, 2 * spacing - 1, 3 * spacing - 1, 6 * spacing,
                                    7 * spacing, 8 * spacing, 9 * spacing};
  std::vector<LineBar> bars;
  const double half = 4.5 * spacing;
  for (int k : columns) {
    // The column grows by `growth` of itself from one end of the line to the
    // other, and by `bend` of itself more at both ends than in the middle.
    const double u = (k - half) / half;
    const double x = 50 + column * k * (1 + growth * k / (2.0 * 9 * spacing)) + column * bend * half * (u * u * u + 1) / 3;
    bars.push_back({.X = x, .Y = 0, .Slope = 0, .Darkness = 250});
  }
  if (stroke) bars.insert(bars.begin() + 5, LineBar{.X = (bars[4].X + bars[5].X) / 2 + 3.3, .Y = 0, .Slope = 0, .Darkness = 200});
  return bars;
}

struct PitchCase {
  const char* Name;
  double Growth;
  bool Stroke;
  double Bend = 0;  // a lens: the column wider (a pincushion) or narrower at both ends by this share
};

const PitchCase PitchCases[] = {
    {"an even scale", 0, false},
    {"a column growing by a fifth along the line", 0.2, false},
    {"a column shrinking by a fifth", -0.2, false},
    {"a stroke among the bars", 0.1, true},
    {"a barrel lens's column, narrower by 3% at both ends", 0, false, -0.03},
    {"a barrel lens's column, narrower by 5% at both ends", 0, false, -0.05},
    {"a pincushion lens's column, wider by 3% at both ends, growing by a tenth", 0.1, false, 0.03},
};

class ColumnAlongLine : public ::testing::TestWithParam<PitchCase> {};

TEST_P(ColumnAlongLine, FollowsTheScaleAndHoldsEveryGapToTheGrid) {
  const PitchCase& c = GetParam();
  const int spacing = LabelBarSpacings().back();
  constexpr double Column = 16;
  const std::vector<LineBar> bars = LabelBars(spacing, Column, c.Growth, c.Bend, c.Stroke);
  const auto scale = ColumnPitch(bars, Column);
  ASSERT_TRUE(scale);
  // Where the line starts and ends and in its middle, its own column there.
  const double first = bars.front().X;
  const double last = bars.back().X;
  EXPECT_NEAR(scale->At(first), Column * (1 + c.Bend), Column * 0.02);
  EXPECT_NEAR(scale->At(last), Column * (1 + c.Growth + c.Bend), Column * 0.02);
  EXPECT_NEAR(scale->Column * 9 * spacing, last - first, Column * 0.5);
}

// Gaps that are whole columns of no spacing are no label's bars.
TEST(ColumnAlongLine, BarsOffTheGridHaveNoColumn) {
  std::vector<LineBar> bars;
  for (const double x : {50.0, 83.0, 141.0, 160.0, 230.0, 251.0, 330.0})
    bars.push_back({.X = x, .Y = 0, .Slope = 0, .Darkness = 250});
  EXPECT_FALSE(ColumnPitch(bars, 16));
}

void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.Name; }
INSTANTIATE_TEST_SUITE_P(Stages, ColumnAlongLine, ::testing::ValuesIn(PitchCases));

// A column's whole shift against each pixel's row rounded on its own: shifts
// either way, at a half, a hair either side of one and just outside the
// margin, rows from above the counts to a million down.
TEST(ColumnShift, MovesEveryRowAsItsOwnRoundingDoes) {
  struct ShiftCase {
    double Along;
    bool Near;
  };
  const std::vector<ShiftCase> cases = {
      {0.0, false},          {0.3, false},          {-0.7, false},        {12.49, false},
      {-40.2, false},        {2.5, true},           {2.5 + 1e-12, true},  {-3.5 - 1e-15, true},
      {0.5 - 3e-7, true},    {2.5 + 2e-6, false},   {-0.5 - 2e-6, false}, {0.1 * 5, true},
  };
  for (const ShiftCase& c : cases) {
    const ColumnShift shift = ShiftAlong(c.Along);
    EXPECT_EQ(shift.Near != 0, c.Near) << c.Along;
    if (shift.Near) continue;
    for (const int y : {-60, -1, 0, 1, 7, 255, 1754, 4099, 1000000})
      EXPECT_EQ(NearestInt(static_cast<double>(y) - c.Along), y + shift.Shift) << c.Along << " at row " << y;
  }
}

// The slant searches' counts by whole columns of runs against each pixel's
// row rounded on its own: the searches' own slants (a step of 0.005 summed,
// whose shifts land within a rounding of a half, 0.1 x 5 among them), a
// centre on a pixel and between two, scattered pixels, bars down the rows and
// a line across, added row by row and backwards, rows pushed off either end
// of the counts, and the score the counts' steps sum to.
TEST(ColumnInk, CountsAsEachPixelRoundedOnItsOwn) {
  constexpr int Width = 61;
  constexpr int Height = 23;
  std::vector<std::pair<int, int>> pixels;  // row by row
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if ((x * 7 + y * 3) % 5 < 2 || y == 11 || (x >= 20 && x < 24 && y > 2) || (x == 40 && y < 18))
        pixels.emplace_back(x, y);
  for (const double centre : {0.0, Width / 2.0})
    for (const bool backwards : {false, true}) {
      ColumnInk ink(Width, centre);
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto& [x, y] = pixels[backwards ? pixels.size() - 1 - i : i];
        ink.Add(x, y);
      }
      ink.Group();
      ASSERT_EQ(ink.Size(), pixels.size());
      ColumnInk::Counting counting;
      for (double slant = -0.3; slant <= 0.3 + 1e-9; slant += 0.005)
        for (const double fine : {0.0, 0.0005, -0.002})
          for (const int offset : {0, 9, -4}) {
            const std::size_t rows = Height + 4;
            std::vector<std::uint32_t> counts(rows, 0u), expected(rows, 0u);
            const double s = slant + fine;
            ink.Steps(s, offset, static_cast<int>(rows), counting);
            std::int32_t sum = 0;
            for (std::size_t i = 0; i < rows; ++i) counts[i] = static_cast<std::uint32_t>(sum += counting.Steps[i]);
            for (const auto& [x, y] : pixels) {
              const int row = NearestInt(static_cast<float>(y) - s * static_cast<float>(x - centre)) + offset;
              if (row >= 0 && row < static_cast<int>(expected.size())) ++expected[static_cast<std::size_t>(row)];
            }
            ASSERT_EQ(counts, expected) << "slant " << s << ", centre " << centre << ", offset " << offset
                                        << (backwards ? ", added backwards" : "");
            double sharpness = 0;
            for (std::size_t i = 1; i < rows; ++i) {
              const double step = static_cast<double>(expected[i]) - static_cast<double>(expected[i - 1]);
              sharpness += step * step;
            }
            ASSERT_EQ(ink.Sharpness(s, offset, static_cast<int>(rows), counting), sharpness) << "slant " << s;
          }
    }
}

// The ink threshold against the darkest ink a full count of the levels
// tells: noise below the levels passed over eight at a time with the darkest
// ink above them, at them and just below, a share of ink either side of the
// darkest share, 255 beside noise (whose carry must not hide it), and a tail
// shorter than a word.
TEST(InkThreshold, IsAShareOfTheDarkestInkAsEveryLevelCountedTells) {
  struct ThresholdCase {
    const char* Name;
    std::size_t Size;
    std::vector<std::pair<std::size_t, std::uint8_t>> Every;  // every n-th pixel this level, the later winning
  };
  const std::vector<ThresholdCase> cases = {
      {"bare paper", 4003, {}},
      {"noise alone", 4003, {{3, 40}, {7, 119}}},
      {"ink far above the noise", 4000, {{3, 40}, {50, 230}}},
      {"ink at the passed-over levels' top", 4000, {{3, 40}, {50, 120}}},
      {"ink just below them and just above", 4000, {{3, 40}, {50, 119}, {60, 123}}},
      {"ink just the darkest share", 4000, {{3, 150}, {200, 250}}},
      {"ink a pixel short of it", 4000, {{3, 150}, {211, 250}}},
      {"full ink beside noise", 4003, {{2, 100}, {9, 255}}},
      {"ink in the tail alone", 13, {{9, 200}, {10, 210}, {11, 220}}},
  };
  for (const ThresholdCase& c : cases) {
    InkImage ink{.Width = static_cast<int>(c.Size), .Height = 1, .Ink = std::vector<std::uint8_t>(c.Size, 0)};
    for (const auto& [every, level] : c.Every)
      for (std::size_t i = every - 1; i < c.Size; i += every) ink.Ink[i] = level;
    std::array<std::size_t, 256> counts{};
    for (const std::uint8_t v : ink.Ink) ++counts[v];
    const auto wanted = static_cast<std::size_t>(static_cast<double>(c.Size) * 0.995);
    int darkest = 255;
    for (std::size_t v = 0, seen = 0; v < counts.size(); ++v)
      if ((seen += counts[v]) > wanted) {
        darkest = static_cast<int>(v);
        break;
      }
    EXPECT_EQ(InkThreshold(ink), std::max(48, static_cast<int>(darkest * 0.4))) << c.Name;
  }
}

// The inked pixels of a row found eight at a time against one by one: values
// at and about each threshold, 255 beside them (whose carry must not flag its
// neighbour), thresholds at the ends of the word test's range and beyond it,
// and spans that start and end inside a word.
TEST(ForEachInked, FindsThePixelsAtOrAboveTheThreshold) {
  const std::vector<std::uint8_t> row = {0, 47, 48, 49, 255, 0, 127, 128, 129, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0, 1, 255, 200, 199, 0, 0, 0, 0, 0, 0, 0, 130};
  const InkImage ink{.Width = static_cast<int>(row.size()), .Height = 1, .Ink = row};
  for (const int threshold : {0, 1, 48, 128, 129, 200, 255})
    for (const auto& [x0, x1] : {std::pair{0, ink.Width}, std::pair{3, 30}, std::pair{9, 16}}) {
      std::vector<int> found, expected;
      ForEachInked(ink, 0, x0, x1, static_cast<std::uint8_t>(threshold), [&](int x) { found.push_back(x); });
      for (int x = x0; x < x1; ++x)
        if (row[static_cast<std::size_t>(x)] >= threshold) expected.push_back(x);
      EXPECT_EQ(found, expected) << "threshold " << threshold << ", from " << x0 << " to " << x1;
    }
}

// A line's rows with ink near each x, its inked pixels' covers merged row by
// row, against each x's window looked through row by row: a line level,
// slanting down, rising off the image's top, running off its bottom, of
// heights changing along it (none in places); sparse ink on bare paper and a
// solid bar; thresholds about the eight-at-a-time test's top (128); reaches
// of a pixel, either side of three (where the covers of eight pixels join),
// and past the image's width.
TEST(RowsWithInkNear, CountsAsEachWindowLookedThrough) {
  constexpr int Width = 45;
  constexpr int Height = 12;
  InkImage ink{.Width = Width, .Height = Height, .Ink = std::vector<std::uint8_t>(Width * Height, 0)};
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      ink.Ink[static_cast<std::size_t>(y * Width + x)] = static_cast<std::uint8_t>(
          x == 20                               ? 255
          : y % 3 == 0 && (x == 8 || x == 15)   ? 130  // seven apart among eight pixels
          : (x * 5 + y * 3) % 13 == 0           ? 60 + 20 * (x % 8)
                                                : 0);
  struct Line {
    const char* Name;
    std::function<int(int)> First;
    std::function<int(int)> Rows;
  };
  const Line lines[] = {
      {"level", [](int) { return 2; }, [](int) { return 6; }},
      {"slanting down", [](int x) { return 1 + x / 7; }, [](int) { return 5; }},
      {"off the top", [](int x) { return 3 - x / 4; }, [](int) { return 4; }},
      {"off the bottom", [](int x) { return 8 + x / 10; }, [](int) { return 6; }},
      {"changing height", [](int) { return 2; }, [](int x) { return x % 5; }},
  };
  for (const Line& line : lines)
    for (const int threshold : {1, 100, 128, 129, 200})
      for (const int reach : {1, 2, 3, 50}) {
        std::vector<int> firstRow, rowsAt;
        for (int x = 0; x < Width; ++x) {
          firstRow.push_back(line.First(x));
          rowsAt.push_back(line.Rows(x));
        }
        std::vector<int> expected(Width, 0);
        for (int x = 0; x < Width; ++x)
          for (int k = 0; k < 6; ++k) {
            bool inked = false;
            for (int near = std::max(0, x - reach); near < std::min(Width, x + reach + 1); ++near) {
              const int y = firstRow[static_cast<std::size_t>(near)] + k;
              inked = inked || (k < rowsAt[static_cast<std::size_t>(near)] && y >= 0 && y < Height &&
                                ink.At(near, y) >= threshold);
            }
            if (inked) ++expected[static_cast<std::size_t>(x)];
          }
        EXPECT_EQ(RowsWithInkNear(ink, static_cast<std::uint8_t>(threshold), firstRow, rowsAt, reach), expected)
            << line.Name << ", threshold " << threshold << ", reach " << reach;
      }
}

// Sheets for the paper's level and the turn: paper with a grain, strokes,
// a dark ground along the left, light falling down the page; sizes below
// one block, below the closing's window, and rows not a multiple of four.
GreyImage Grained(int width, int height) {
  GreyImage g = Filled(width, height, 0);
  Paint(g, 0, width, 0, height, [&](int x, int y) {
    if (x % 9 == 4 || (y % 23 < 2 && x % 3 != 0)) return std::uint8_t{30};
    if (x < width / 4) return static_cast<std::uint8_t>(50 + (x * 5 + y * 3) % 9);
    return static_cast<std::uint8_t>(170 + (x * 13 + y * 7) % 23 + (y * 40) / height);
  });
  return g;
}

const std::pair<int, int> GrainedSizes[] = {{1, 1}, {3, 7}, {10, 40}, {45, 33}, {97, 70}, {130, 66}};

// The paper's level the plain way: each block's 85th percentile by sorting,
// the lightest of it and its eight neighbours, blended between the blocks'
// centres; the row's lightest within 5 pixels, then the darkest of that.
std::vector<std::uint8_t> PlainPaperLevel(const GreyImage& g) {
  constexpr int Block = 32;
  constexpr int Reach = 5;
  const int columns = std::max(1, (g.Width + Block - 1) / Block);
  const int rows = std::max(1, (g.Height + Block - 1) / Block);
  std::vector<double> raw(static_cast<std::size_t>(columns * rows));
  for (int by = 0; by < rows; ++by)
    for (int bx = 0; bx < columns; ++bx) {
      std::vector<std::uint8_t> pixels;
      for (int y = by * Block; y < std::min(g.Height, (by + 1) * Block); ++y)
        for (int x = bx * Block; x < std::min(g.Width, (bx + 1) * Block); ++x) pixels.push_back(g.At(x, y));
      std::sort(pixels.begin(), pixels.end());
      const auto at = static_cast<std::size_t>(static_cast<double>(pixels.size()) * 0.85);
      raw[static_cast<std::size_t>(by * columns + bx)] = std::max(1, static_cast<int>(pixels[at]));
    }
  const auto block = [&](int bx, int by) {
    double best = 0;
    for (int ny = std::max(0, by - 1); ny <= std::min(rows - 1, by + 1); ++ny)
      for (int nx = std::max(0, bx - 1); nx <= std::min(columns - 1, bx + 1); ++nx)
        best = std::max(best, raw[static_cast<std::size_t>(ny * columns + nx)]);
    return best;
  };
  const auto clamped = [&](int bx, int by) {
    return block(std::clamp(bx, 0, columns - 1), std::clamp(by, 0, rows - 1));
  };
  const auto within = [&](int x, int y, auto pick, int start, auto value) {
    int picked = start;
    for (int n = std::max(0, x - Reach); n <= std::min(g.Width - 1, x + Reach); ++n) picked = pick(picked, value(n, y));
    return picked;
  };
  const auto lightest = [&](int x, int y) {
    return within(x, y, [](int a, int b) { return std::max(a, b); }, 0, [&](int n, int m) { return int{g.At(n, m)}; });
  };
  std::vector<std::uint8_t> level;
  for (int y = 0; y < g.Height; ++y)
    for (int x = 0; x < g.Width; ++x) {
      const int closed = within(x, y, [](int a, int b) { return std::min(a, b); }, 255, lightest);
      const double gx = (x + 0.5) / Block - 0.5;
      const double gy = (y + 0.5) / Block - 0.5;
      const int bx = static_cast<int>(std::floor(gx));
      const int by = static_cast<int>(std::floor(gy));
      const double fx = gx - bx;
      const double fy = gy - by;
      const double left = clamped(bx, by) * (1 - fy) + clamped(bx, by + 1) * fy;
      const double right = clamped(bx + 1, by) * (1 - fy) + clamped(bx + 1, by + 1) * fy;
      const int blocks = NearestInt(left * (1 - fx) + right * fx);
      level.push_back(static_cast<std::uint8_t>(std::max(1, std::min(closed, blocks))));
    }
  return level;
}

// The paper's level as counted the plain way, on the grained sheets, an even
// one (whose blocks' spans all take one whole level) and one a level lighter
// in a corner, its grain lighter still so that the blocks set the level:
// spans whose columns lie within a level of each other, across a half.
TEST(PaperLevel, IsTheBlocksAndTheRowClosedCountedPlainly) {
  GreyImage corner = Filled(130, 130, 200);
  Paint(corner, 0, 130, 0, 130, [](int x, int y) {
    if (x % 8 == 0) return std::uint8_t{240};
    return static_cast<std::uint8_t>(x >= 96 && y >= 96 ? 201 : 200);
  });
  std::vector<GreyImage> sheets = {Filled(75, 40, 201), corner};
  for (const auto& [width, height] : GrainedSizes) sheets.push_back(Grained(width, height));
  for (const GreyImage& g : sheets) {
    const PaperLevel paper(g);
    std::vector<std::uint8_t> level;
    for (int y = 0; y < g.Height; ++y)
      for (int x = 0; x < g.Width; ++x) level.push_back(static_cast<std::uint8_t>(paper.Level(x, y)));
    EXPECT_EQ(level, PlainPaperLevel(g)) << g.Width << " x " << g.Height;
  }
}

// The upright ink, turned by runs of pixels (in floats, or in doubles near a
// half) and by pairs, against each pixel's bilinear grey and ink worked out
// on its own at the frame's point: slopes that keep runs on one row, that
// step a row within some, either way, and that use no runs.
TEST(TurnUpright, InksAsEachPixelOnItsOwn) {
  for (const auto& [width, height] : GrainedSizes) {
    const GreyImage g = Grained(width, height);
    const PaperLevel paper(g);
    for (const double slope : {0.0, 0.004, -0.03, 0.06, -0.2}) {
      const UprightInk turned = TurnUpright(g, paper, slope, 1);
      std::vector<std::uint8_t> expected;
      for (int v = 0; v < turned.Ink.Height; ++v)
        for (int u = 0; u < turned.Ink.Width; ++u) {
          const ImagePoint at = turned.Frame.ToImage(u, v);
          const double x = at.X - 0.5;
          const double y = at.Y - 0.5;
          if (x < 0 || y < 0 || static_cast<int>(x) + 1 >= g.Width || static_cast<int>(y) + 1 >= g.Height) {
            expected.push_back(0);
            continue;
          }
          const int x0 = static_cast<int>(x);
          const int y0 = static_cast<int>(y);
          const double fx = x - x0;
          const double fy = y - y0;
          const double grey = (g.At(x0, y0) * (1 - fx) + g.At(x0 + 1, y0) * fx) * (1 - fy) +
                              (g.At(x0, y0 + 1) * (1 - fx) + g.At(x0 + 1, y0 + 1) * fx) * fy;
          const double ink = 255.0 * paper.InkOfPixel(grey, static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
          expected.push_back(static_cast<std::uint8_t>(NearestInt(ink)));
        }
      EXPECT_EQ(turned.Ink.Ink, expected) << width << " x " << height << ", slope " << slope;
    }
  }
}

}  // namespace
}  // namespace marletcal
