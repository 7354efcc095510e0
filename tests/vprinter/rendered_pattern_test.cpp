// The rendered patterns, measured from their pixels: the faults the options
// set show where the patterns are meant to find them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interpreted_stream.h"
#include "printer/byte_tables.h"
#include "printer/golden_streams.h"
#include "sheet_pixels.h"
#include "vprinter/command_line.h"
#include "vprinter/glyph_rasteriser.h"
#include "vprinter/sheet_renderer.h"

namespace marletcal::test {
namespace {

// The first bar of a label line stands in its second cell, the next one in
// its tenth: the left margin and six and a half cells hold the first bar and
// nothing else, shifted as far as the cases here shift it (-48 to +80 pixels).
constexpr int FirstBarRegion = 45 + 13 * 18 / 2;
// Rows at the top of a pattern row's ink reach only the first line's bars
// (they rise above the letters), rows at its bottom only the second line's.
constexpr int BarOnlyRows = 5;

class RenderedPattern : public ::testing::Test {
 protected:
  const GlyphRasteriser font = SheetFont(std::string(DefaultFontPath));

  SheetRaster RenderOnly(const Bytes& stream, FaultModel faults) {
    InterpretedStream printed({stream}, faults);
    EXPECT_TRUE(printed.Summary.Findings.empty());
    EXPECT_EQ(printed.Output.Sheets.size(), 1u);
    return RenderSheet(printed.Output.Sheets.at(0).Sheet, printed.Output.Sheets.at(0).Columns, font);
  }

  // For each pattern row: how far the second line's first bar stands right
  // of the first line's, in pixels.
  std::vector<double> RowMisalignment(const SheetRaster& sheet, const InkTest& first, const InkTest& second,
                                      std::size_t rows) {
    const auto bands = InkBands(sheet, AnyInk);
    EXPECT_EQ(bands.size(), rows + 1) << "the title and the rows";
    std::vector<double> shifts;
    for (std::size_t i = 1; i < bands.size(); ++i) {
      const auto [top, bottom] = bands[i];
      const auto upper = InkCentreX(sheet, top, top + BarOnlyRows, 0, FirstBarRegion, first);
      const auto lower = InkCentreX(sheet, bottom - BarOnlyRows, bottom, 0, FirstBarRegion, second);
      EXPECT_TRUE(upper && lower) << "row " << i;
      shifts.push_back(upper && lower ? *lower - *upper : 1e9);
    }
    return shifts;
  }

  static std::size_t Straightest(const std::vector<double>& shifts) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < shifts.size(); ++i)
      if (std::abs(shifts[i]) < std::abs(shifts[best])) best = i;
    return best;
  }
};

TEST_F(RenderedPattern, TheFontIsThere) { ASSERT_FALSE(font.Error()) << Worded(font.Error(), Language::English); }

struct BidiCase {
  int Error;
  std::size_t StraightRow;  // index into CalibrationRows
};

class CalibrationPatternPixels : public RenderedPattern, public ::testing::WithParamInterface<BidiCase> {};

TEST_P(CalibrationPatternPixels, OnlyTheRowWithTheErrorsValueHasStraightBars) {
  const BidiCase c = GetParam();
  ASSERT_EQ(CalibrationRows[c.StraightRow].Value, c.Error);
  const JobFrame frame{SessionStartMono, GermanNarrowLabel, "Justierungsmuster - Marlet 180+", 24};
  const SheetRaster sheet = RenderOnly(CalibrationPatternStream(frame), FaultModel{c.Error, -2});

  const std::vector<double> shifts = RowMisalignment(sheet, AnyInk, AnyInk, 21);
  ASSERT_EQ(shifts.size(), 21u);
  EXPECT_EQ(Straightest(shifts), c.StraightRow);
  EXPECT_LT(std::abs(shifts[c.StraightRow]), 0.5);
  for (std::size_t i = 0; i < shifts.size(); ++i) {
    if (i != c.StraightRow) {
      EXPECT_GE(std::abs(shifts[i]), 3.0) << "row " << CalibrationRows[i].Value;
    }
  }
  // Rows above the straight one carry larger offsets: over-corrected, their
  // second line stands left; below it, right.
  if (c.StraightRow > 0) {
    EXPECT_LT(shifts.front(), 0.0);
  }
  if (c.StraightRow + 1 < shifts.size()) {
    EXPECT_GT(shifts.back(), 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Errors, CalibrationPatternPixels,
                         ::testing::Values(BidiCase{6, 7}, BidiCase{-4, 12}, BidiCase{20, 0}));

struct ColourCase {
  int Error;
  std::size_t StraightRow;  // index into ColourRows
};

class ColourPatternPixels : public RenderedPattern, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourPatternPixels, OnlyTheRowWithTheErrorsValueHasItsBlackAndMagentaBarsInLine) {
  const ColourCase c = GetParam();
  ASSERT_EQ(ColourRows[c.StraightRow].Value, c.Error);
  const JobFrame frame{SessionStartColour, GermanNarrowLabel, "Schwarz/Farbe-Ausrichtungsmuster - Marlet TINTA", 16};
  const SheetRaster sheet = RenderOnly(ColourPatternStream(frame), FaultModel{6, c.Error});

  const std::vector<double> shifts = RowMisalignment(sheet, BlackInk, MagentaInk, 17);
  ASSERT_EQ(shifts.size(), 17u);
  EXPECT_EQ(Straightest(shifts), c.StraightRow);
  EXPECT_LT(std::abs(shifts[c.StraightRow]), 0.5);
  for (std::size_t i = 0; i < shifts.size(); ++i) {
    if (i != c.StraightRow) {
      EXPECT_GE(std::abs(shifts[i]), 1.5) << "row " << ColourRows[i].Value;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Errors, ColourPatternPixels, ::testing::Values(ColourCase{-2, 10}, ColourCase{5, 3}));

// The first bar of each of the eight label lines of a confirmation sheet.
std::vector<double> ConfirmationBars(const SheetRaster& sheet, const InkTest& ink) {
  const auto bands = InkBands(sheet, AnyInk);
  EXPECT_EQ(bands.size(), 2u) << "the title and the eight lines";
  std::vector<double> bars;
  if (bands.size() != 2) return bars;
  // Each line's middle rows hold only its own bar in the region.
  const int top = bands[1].first;
  for (int line = 0; line < 8; ++line) {
    const int middle = top + line * 30 + 15;
    const auto x = InkCentreX(sheet, middle - 6, middle + 6, 0, FirstBarRegion, ink);
    EXPECT_TRUE(x) << "line " << line;
    bars.push_back(x.value_or(-1));
  }
  return bars;
}

TEST_F(RenderedPattern, TheCalibrationConfirmationIsStraightOnlyWithTheRightValue) {
  const JobFrame frame{"", GermanNarrowLabel, "Best\x84tigung der Justierung - Marlet 180+", 20};
  const Bytes right = CalibrationConfirmationStream(frame, CalibrationRows[7]);  // 6
  const Bytes wrong = CalibrationConfirmationStream(frame, CalibrationRows[9]);  // 2

  const std::vector<double> straight = ConfirmationBars(RenderOnly(right, FaultModel{6, -2}), AnyInk);
  ASSERT_EQ(straight.size(), 8u);
  for (double x : straight) EXPECT_NEAR(x, straight[0], 0.5);

  // Off by 4 steps of 2 dots: every second line, printed right to left,
  // stands 8 pixels right.
  const std::vector<double> zigzag = ConfirmationBars(RenderOnly(wrong, FaultModel{6, -2}), AnyInk);
  ASSERT_EQ(zigzag.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(zigzag[i] - zigzag[0], i % 2 ? 8.0 : 0.0, 0.5) << i;
}

TEST_F(RenderedPattern, TheColourConfirmationIsStraightOnlyWithTheRightValue) {
  const JobFrame frame{"", GermanNarrowLabel, "Best\x84tigung der Ausrichtung von Schwarz/Farbe - Marlet TINTA", 10};
  const Bytes right = ColourConfirmationStream(frame, ColourRows[10]);  // -2
  const Bytes wrong = ColourConfirmationStream(frame, ColourRows[8]);   // 0

  const std::vector<double> straight = ConfirmationBars(RenderOnly(right, FaultModel{6, -2}), AnyInk);
  ASSERT_EQ(straight.size(), 8u);
  for (double x : straight) EXPECT_NEAR(x, straight[0], 0.5);

  // Off by -2 steps: the magenta lines (every second) stand 4 pixels left.
  const std::vector<double> apart = ConfirmationBars(RenderOnly(wrong, FaultModel{6, -2}), AnyInk);
  ASSERT_EQ(apart.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(apart[i] - apart[0], i % 2 ? -4.0 : 0.0, 0.5) << i;
}

// The colours as printed, and the page as wide as the carriage.
TEST_F(RenderedPattern, BlackAndMagentaInkOnAPageAsWideAsTheCarriage) {
  const JobFrame frame{"", GermanNarrowLabel, "Best\x84tigung der Ausrichtung von Schwarz/Farbe - Marlet TINTA", 10};
  const SheetRaster sheet = RenderOnly(ColourConfirmationStream(frame, ColourRows[10]), FaultModel{});
  EXPECT_EQ(sheet.Width(), 80 * 18 + 2 * 45);
  EXPECT_EQ(sheet.Height(), 11 * 180);
  int black = 0;
  int magenta = 0;
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) {
      const Rgb p = sheet.At(x, y);
      black += p == Rgb{0, 0, 0} ? 1 : 0;
      magenta += p == Rgb{230, 0, 126} ? 1 : 0;
    }
  EXPECT_GT(black, 1000);
  EXPECT_GT(magenta, 1000);

  const JobFrame wide{SessionStartMono, GermanWideLabel, "Justierungsmuster - Marlet 2200 /Breit", 49};
  InterpretedStream printed({CalibrationPatternStream(wide)});
  ASSERT_EQ(printed.Output.Sheets.size(), 1u);
  EXPECT_EQ(RenderSheet(printed.Output.Sheets[0].Sheet, printed.Output.Sheets[0].Columns, font).Width(),
            136 * 18 + 2 * 45);
}

}  // namespace
}  // namespace marletcal::test
