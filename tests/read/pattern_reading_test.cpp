// The pattern stage on rows whose offsets are given: which pattern, which way
// up, where the crossing lies against the printed range, and when the rows
// cannot be trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "printer/jobs/pattern_rows.h"
#include "read/measuring/pattern_reading.h"

namespace marletcal {
namespace {

// The rows a pattern prints for a printer whose error is `crossing`, top to
// bottom of the image: row i lies i pitches down and its lines stand
// (crossing - value) steps apart.
std::vector<MeasuredRow> Rows(const PatternRows& pattern, double crossing, bool upsideDown = false) {
  std::vector<MeasuredRow> rows;
  for (std::size_t i = 0; i < pattern.Count(); ++i)
    rows.push_back({.Offset = crossing - pattern.ValueAt(i), .Outline = {}, .Top = 0, .Height = 60});
  if (upsideDown) std::reverse(rows.begin(), rows.end());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Top = 83.0 * static_cast<double>(i);
  return rows;
}

// The row at the image's top or bottom cut through by the image's edge: lower
// than the others, its offset anything.
std::vector<MeasuredRow> CutAtTop(std::vector<MeasuredRow> rows) {
  rows.front().Height = 35;
  rows.front().Top += 25;
  rows.front().Offset = 99;
  return rows;
}
std::vector<MeasuredRow> CutAtBottom(std::vector<MeasuredRow> rows) {
  rows.back().Height = 40;
  rows.back().Offset = -99;
  return rows;
}

struct FitCase {
  const char* Name;
  std::vector<MeasuredRow> Rows;
  SheetPattern Pattern;
  int Value;
  double Estimate;
  bool AtLimit;
  int ChosenValue;
};

TEST(PatternReading, TheCrossingAgainstThePrintedRange) {
  const FitCase cases[] = {
      {"between two rows", Rows(CalibrationPatternRows, 6.6), SheetPattern::Calibration, 7, 6.6, false, 6},
      {"just inside the top end", Rows(CalibrationPatternRows, 20.4), SheetPattern::Calibration, 20, 20.4, false, 20},
      {"past the top end", Rows(CalibrationPatternRows, 20.6), SheetPattern::Calibration, 20, 20.6, true, 20},
      {"past the bottom end, upside down", Rows(CalibrationPatternRows, -26, true), SheetPattern::Calibration, -20,
       -26, true, -20},
      {"colour, upside down", Rows(ColourPatternRows, -2.3, true), SheetPattern::Alignment, -2, -2.3, false, -2},
      {"colour, past the top end", Rows(ColourPatternRows, 8.7), SheetPattern::Alignment, 8, 8.7, true, 8},
      // A row cut by the image's edge holds its place.
      {"the last row cut", CutAtBottom(Rows(CalibrationPatternRows, -3)), SheetPattern::Calibration, -3, -3, false, -2},
      {"upside down, the last row cut", CutAtTop(Rows(ColourPatternRows, 5, true)), SheetPattern::Alignment, 5, 5,
       false, 5},
      {"upside down, the first row cut", CutAtBottom(Rows(CalibrationPatternRows, 11, true)),
       SheetPattern::Calibration, 11, 11, false, 12},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const SheetResult result = ReadPatternRows(c.Rows);
    const auto* reading = std::get_if<SheetReading>(&result);
    ASSERT_TRUE(reading) << Word(std::get<SheetRefusal>(result).Detail, Language::English);
    EXPECT_EQ(reading->Pattern, c.Pattern);
    EXPECT_EQ(reading->Value, c.Value);
    ASSERT_TRUE(reading->Estimate);
    EXPECT_NEAR(*reading->Estimate, c.Estimate, 1e-9);
    EXPECT_EQ(reading->AtLimit, c.AtLimit);
    EXPECT_NEAR(reading->Quality, 1.0, 1e-9);
    // Top to bottom as printed, whichever way up the image was, the cut row
    // left out.
    const PatternRows& printed = c.Pattern == SheetPattern::Calibration ? CalibrationPatternRows : ColourPatternRows;
    for (std::size_t i = 1; i < reading->Rows.size(); ++i)
      EXPECT_EQ(reading->Rows[i].Value - reading->Rows[i - 1].Value, printed.Step);
    ASSERT_TRUE(reading->ChosenRow);
    EXPECT_EQ(reading->Rows[*reading->ChosenRow].Value, c.ChosenValue);
  }
}

struct RefusalCase {
  const char* Name;
  std::vector<MeasuredRow> Rows;
  RefusalReason Reason;
};

// The row cut off: the others close up.
std::vector<MeasuredRow> Without(std::vector<MeasuredRow> rows, std::size_t index) {
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Top = 83.0 * static_cast<double>(i);
  return rows;
}

// The row not found where it lies: a gap of two pitches.
std::vector<MeasuredRow> Gap(std::vector<MeasuredRow> rows, std::size_t index) {
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
  return rows;
}

std::vector<MeasuredRow> WithOffset(std::vector<MeasuredRow> rows, std::size_t index, double offset) {
  rows[index].Offset = offset;
  return rows;
}

std::vector<MeasuredRow> Scaled(std::vector<MeasuredRow> rows, double factor) {
  for (MeasuredRow& row : rows) row.Offset *= factor;
  return rows;
}

TEST(PatternReading, RowsThatCannotBeTrustedAreRefused) {
  const std::vector<MeasuredRow> calibration = Rows(CalibrationPatternRows, 6);
  const RefusalCase cases[] = {
      {"nothing", {}, RefusalReason::NoPattern},
      {"four rows", std::vector<MeasuredRow>(calibration.begin(), calibration.begin() + 4), RefusalReason::TooFewRows},
      // Without its end row the rows could be 20..-18 or 18..-20.
      {"the last row missing", Without(calibration, 20), RefusalReason::RowsNotPlaced},
      {"the first row missing", Without(calibration, 0), RefusalReason::RowsNotPlaced},
      {"a row missing between others", Gap(calibration, 10), RefusalReason::RowsNotPlaced},
      {"one row off by two steps", WithOffset(calibration, 5, calibration[5].Offset + 2), RefusalReason::PoorFit},
      {"offsets growing by neither pattern's step", Scaled(calibration, 1.5), RefusalReason::PoorFit},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const SheetResult result = ReadPatternRows(c.Rows);
    const auto* refusal = std::get_if<SheetRefusal>(&result);
    ASSERT_TRUE(refusal) << "read as " << std::get<SheetReading>(result).Value.value_or(-99);
    EXPECT_EQ(refusal->Reason, c.Reason) << Word(refusal->Detail, Language::English);
    EXPECT_TRUE(refusal->Detail.Said);
  }
}

}  // namespace
}  // namespace marletcal
