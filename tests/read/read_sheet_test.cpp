// Sheets the virtual printer draws from the program's own print jobs, put
// through what a scanner or a phone does to them, read back: the value exact
// on a clean sheet, within a step on a distorted one, refused rather than
// wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "drawn_sheets.h"
#include "printer/jobs/pattern_rows.h"
#include "read/sheet_distortions.h"
#include "read/measuring/sheet_reading.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// What a case asks of the reading.
enum class Outcome {
  Exact,          // the value (or the residual) exactly
  WithinAStep,    // within one step
  ReadOrRefused,  // within one step, or refused for the rows not placed
  Refused,        // any refusal
};

using Distortion = std::function<GreyImage(const GreyImage&)>;

// One row of the table below. The test draws Sheet, passes the image through Distort, reads the
// result and holds it against Expected.
struct ReadCase {
  DrawnSheet Sheet;
  const char* Distorted;  // what was done to the sheet
  Distortion Distort;
  Outcome Expected;
};

// GoogleTest finds this by argument type, so it must stay in ReadCase's namespace. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << Describe(c.Sheet) << "; " << c.Distorted; }

// Clean sheets need a function too, as the test calls Distort in each case and an empty
// std::function would throw.
GreyImage AsScanned(const GreyImage& image) { return image; }

// The error goes into BidiError while ColourError stays at -2, so a reader that took the wrong one
// would be found out wherever the two differ.
DrawnSheet Calibration(int error, Language language = Language::English, Carriage width = Carriage::Narrow,
                       std::string font = "") {
  return {.Job = PrintJob::CalibrationPattern, .Language = language, .Width = width, .BidiError = error,
          .ColourError = -2, .ConfirmedValue = 0, .FontPath = std::move(font), .Model = Inks::Black, .TitleHead = ""};
}
// The other way round: the error goes into ColourError and BidiError stays at 6.
DrawnSheet Alignment(int error, Language language = Language::English) {
  return {.Job = PrintJob::ColourPattern, .Language = language, .Width = Carriage::Narrow, .BidiError = 6,
          .ColourError = error, .ConfirmedValue = 0, .FontPath = "", .Model = Inks::Black, .TitleHead = ""};
}
// The reading should give error minus confirmed: with 6 and 2 the lines are still 4 steps apart,
// with 6 and 6 they meet.
DrawnSheet CalibrationConfirmation(int error, int confirmed, Language language = Language::English) {
  return {.Job = PrintJob::CalibrationConfirmation, .Language = language, .Width = Carriage::Narrow,
          .BidiError = error, .ColourError = -2, .ConfirmedValue = confirmed, .FontPath = "", .Model = Inks::Black, .TitleHead = ""};
}
DrawnSheet AlignmentConfirmation(int error, int confirmed, Language language = Language::English) {
  return {.Job = PrintJob::ColourConfirmation, .Language = language, .Width = Carriage::Narrow, .BidiError = 6,
          .ColourError = error, .ConfirmedValue = confirmed, .FontPath = "", .Model = Inks::Black, .TitleHead = ""};
}
// As the program prints them, with the print title the job's screen leaves
// (the German one is the longest), on the colour model or the wide one.
constexpr const char* GermanCalibrationTitle = "Justierungsmuster - ";
// The umlaut is a single byte, so this is not UTF-8. The escape ends at the t; a letter from a to
// f after it would be taken as one more hex digit.
constexpr const char* GermanConfirmationTitle = "Best\x84tigung der Justierung - ";
constexpr const char* EnglishConfirmationTitle = "Calibration Confirmation - ";
// Works on its own copy and replaces the width the sheet was made with, so the Carriage given here
// is the one that counts.
DrawnSheet OnModel(DrawnSheet sheet, Inks model, Carriage width, const char* title) {
  sheet.Model = model;
  sheet.Width = width;
  sheet.TitleHead = title;
  return sheet;
}
// A page with neither pattern nor confirmation on it. It has no true value, so it can be expected
// only as Refused.
DrawnSheet TextPage() {
  return {.Job = PrintJob::TextPage, .Language = Language::English, .Width = Carriage::Narrow, .BidiError = 6,
          .ColourError = -2, .ConfirmedValue = 0, .FontPath = "", .Model = Inks::Black, .TitleHead = ""};
}

// The printer's error the sheet was drawn with: the value that straightens it.
int TrueValue(const DrawnSheet& d) { return IsCalibration(d.Job) ? d.BidiError : d.ColourError; }

// A dash for a value the reading does not have: a pattern has no residual, a confirmation no
// estimate.
std::string Shown(const std::optional<double>& v, const char* format = "%.1f") {
  if (!v) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, *v);
  return text;
}

// Adds nothing to the base; TEST_P and the instantiation below need a named suite to meet in.
class ReadSheetCase : public ::testing::TestWithParam<ReadCase> {};

// Draws, distorts and reads one case, prints its line of the table, then checks by what is
// expected. The early returns matter: past them the test uses the reading without asking again
// whether there is one.
TEST_P(ReadSheetCase, ReadsTheValueOrRefuses) {
  const ReadCase& c = GetParam();
  SCOPED_TRACE(Describe(c.Sheet) + "; " + c.Distorted);
  const GreyImage image = c.Distort(DrawSheet(c.Sheet));
  const SheetResult result = ReadSheet(image);
  // From here on the test relies on one of the two being set: where there is no reading it uses
  // the refusal.
  const auto* reading = std::get_if<SheetReading>(&result);
  const auto* refusal = std::get_if<SheetRefusal>(&result);

  // One line of the table of readings.
  std::string line = "| " + Describe(c.Sheet) + " | " + c.Distorted + " | ";
  // The text page's cell stays empty, as there is no value to find on it.
  if (c.Sheet.Job != PrintJob::TextPage) line += std::to_string(TrueValue(c.Sheet));
  line += " | ";
  if (reading) {
    line += reading->Value ? std::to_string(*reading->Value) : "-";
    line += " | " + Shown(reading->Estimate) + " | " + Shown(reading->Residual) + " | " + Shown(reading->Quality, "%.2f") +
            (reading->AtLimit ? " | at limit |" : " | |");
  } else {
    // The empty cells give a refusal as many columns as a reading: value, estimate, residual,
    // quality and limit.
    line += "refused: " + Word(refusal->Detail, Language::English) + " | | | | |";
  }
  // Printed before the checks, so that a case that fails still has its line in the table.
  std::printf("%s\n", line.c_str());

  if (c.Expected == Outcome::Refused) {
    EXPECT_TRUE(refusal) << "read a sheet that should be refused";
    return;
  }
  // A sheet with a row cut off may be refused for this reason and no other. If it was read
  // instead, it goes on to the checks below and must be right within a step.
  if (c.Expected == Outcome::ReadOrRefused && refusal) {
    EXPECT_EQ(refusal->Reason, RefusalReason::RowsNotPlaced) << Word(refusal->Detail, Language::English);
    return;
  }
  ASSERT_TRUE(reading) << "refused: " << Word(refusal->Detail, Language::English);
  EXPECT_EQ(reading->Pattern, PatternOf(c.Sheet.Job));
  // In steps. A quarter is less than half a step, so an estimate this close still rounds to the
  // true value: 6.2 gives 6. The value itself is compared without tolerance in the exact cases.
  const double tolerance = c.Expected == Outcome::Exact ? 0.25 : 1.0;
  const int truth = TrueValue(c.Sheet);
  if (IsPattern(c.Sheet.Job)) {
    const PatternRows& rows = c.Sheet.Job == PrintJob::CalibrationPattern ? CalibrationPatternRows : ColourPatternRows;
    // The rows may count down, as the calibration pattern does from 20 to -20, so the ends are
    // sorted before they serve as a range.
    const int highest = std::max(rows.First, rows.Last);
    const int lowest = std::min(rows.First, rows.Last);
    ASSERT_TRUE(reading->Value && reading->Estimate);
    EXPECT_FALSE(reading->Residual);
    // A row cut by the image's edge holds its place but has no offset.
    if (c.Expected == Outcome::ReadOrRefused) {
      // At most one row may be missing: of the calibration pattern's 21 rows, 20 will do and 19
      // will not.
      EXPECT_GE(reading->Rows.size() + 1, rows.Count());
    } else {
      EXPECT_EQ(reading->Rows.size(), rows.Count());
    }
    // The estimate is held against the error itself, not the printed range: for an error of 24 it
    // must be near 24 although the highest row is 20.
    EXPECT_NEAR(*reading->Estimate, truth, tolerance);
    // An error right at the end of the range, such as 20, is not at the limit; 24 and -23 are.
    EXPECT_EQ(reading->AtLimit, truth > highest || truth < lowest);
    if (c.Expected == Outcome::Exact) {
      // The value can only be one that the range holds, so 24 becomes 20, -23 becomes -20, and 11
      // on the alignment pattern becomes 8.
      EXPECT_EQ(*reading->Value, std::clamp(truth, lowest, highest));
    } else {
      EXPECT_LE(std::abs(*reading->Value - std::clamp(truth, lowest, highest)), 1);
    }
    ASSERT_TRUE(reading->ChosenRow);
    // The calibration rows are 2 apart, so half a step is 1 and a value of 7 may choose the row 6
    // or 8. The alignment rows are 1 apart; the integer division gives 0, and the chosen row must
    // carry the value itself.
    EXPECT_LE(std::abs(reading->Rows[*reading->ChosenRow].Value - *reading->Value), std::abs(rows.Step) / 2);
  } else {
    // Signed: an error of -3 confirmed at 5 leaves -8, one of 11 confirmed at 8 leaves 3.
    const double residual = truth - c.Sheet.ConfirmedValue;
    EXPECT_FALSE(reading->Value || reading->Estimate);
    ASSERT_TRUE(reading->Residual);
    EXPECT_NEAR(*reading->Residual, residual, tolerance);
    if (c.Expected == Outcome::Exact) {
      // Both numbers are whole, so a residual is 0 or at least 1 in size, and an exact reading, at
      // most 0.25 off, falls on the right side of one half. With a whole step of tolerance it
      // could fall on either side, so the distorted sheets are not asked.
      EXPECT_EQ(WithinHalfStep(*reading), residual == 0);
    }
  }
  EXPECT_GT(reading->Quality, 0.0);
}

// The printer's own resolution is 180 dpi; the other resolutions are scans of it.
GreyImage At(const GreyImage& image, double dpi) { return Resampled(image, dpi); }

// Nested calls work from the inside out: the sheet is scanned at its resolution first, then
// turned, then flipped. The pixel positions given to Cropped, CutAbove and CutBelow count on the
// sheet as drawn, at 180 dpi; after a change of resolution they would hit other rows.
const ReadCase Cases[] = {
    // Clean sheets: both patterns across their range and beyond it, the five
    // languages, both widths, another typeface.
    {Calibration(6), "as printed", AsScanned, Outcome::Exact},
    {Calibration(-13), "as printed", AsScanned, Outcome::Exact},
    {Calibration(20), "as printed", AsScanned, Outcome::Exact},
    {Calibration(24), "as printed", AsScanned, Outcome::Exact},
    {Calibration(-23), "as printed", AsScanned, Outcome::Exact},
    {Calibration(3, Language::German, Carriage::Wide), "as printed", AsScanned, Outcome::Exact},
    {Calibration(-7, Language::French), "as printed", AsScanned, Outcome::Exact},
    {Calibration(11, Language::Spanish, Carriage::Wide), "as printed", AsScanned, Outcome::Exact},
    {Calibration(-2, Language::Italian, Carriage::Narrow, OtherFontPath), "as printed", AsScanned, Outcome::Exact},
    {Calibration(17, Language::French, Carriage::Wide, OtherFontPath), "as printed", AsScanned, Outcome::Exact},
    {Alignment(-2), "as printed", AsScanned, Outcome::Exact},
    {Alignment(5, Language::German), "as printed", AsScanned, Outcome::Exact},
    {Alignment(-8, Language::Spanish), "as printed", AsScanned, Outcome::Exact},
    {Alignment(11, Language::French), "as printed", AsScanned, Outcome::Exact},
    {CalibrationConfirmation(6, 6), "as printed", AsScanned, Outcome::Exact},
    {CalibrationConfirmation(6, 2, Language::German), "as printed", AsScanned, Outcome::Exact},
    // The calibration jobs on the colour model and the wide one, under their
    // own titles, whose strokes stand on the column grid.
    {OnModel(Calibration(6, Language::German), Inks::Colour, Carriage::Narrow, GermanCalibrationTitle), "as printed", AsScanned,
     Outcome::Exact},
    {OnModel(Calibration(-13, Language::German), Inks::Colour, Carriage::Narrow, GermanCalibrationTitle), "as printed",
     AsScanned, Outcome::Exact},
    {OnModel(CalibrationConfirmation(6, 6, Language::German), Inks::Colour, Carriage::Narrow, GermanConfirmationTitle),
     "as printed", AsScanned, Outcome::Exact},
    {OnModel(CalibrationConfirmation(6, 2, Language::German), Inks::Colour, Carriage::Narrow, GermanConfirmationTitle),
     "as printed", AsScanned, Outcome::Exact},
    {OnModel(CalibrationConfirmation(-4, -4), Inks::Colour, Carriage::Narrow, EnglishConfirmationTitle), "as printed",
     AsScanned, Outcome::Exact},
    {OnModel(CalibrationConfirmation(6, 6, Language::German), Inks::Black, Carriage::Narrow, GermanConfirmationTitle),
     "as printed", AsScanned, Outcome::Exact},
    {OnModel(CalibrationConfirmation(6, 6, Language::German), Inks::Black, Carriage::Wide, GermanConfirmationTitle),
     "as printed", AsScanned, Outcome::Exact},
    {OnModel(CalibrationConfirmation(11, 8), Inks::Black, Carriage::Wide, EnglishConfirmationTitle), "as printed",
     AsScanned, Outcome::Exact},
    {AlignmentConfirmation(-2, -2), "as printed", AsScanned, Outcome::Exact},
    {AlignmentConfirmation(-2, 1, Language::Italian), "as printed", AsScanned, Outcome::Exact},

    // Scanned and photographed.
    {Calibration(6), "150 dpi", [](const GreyImage& g) { return At(g, 150); }, Outcome::WithinAStep},
    {Calibration(-9, Language::German), "300 dpi, turned 5 degrees",
     [](const GreyImage& g) { return Rotated(At(g, 300), 5); }, Outcome::WithinAStep},
    {Calibration(14), "200 dpi, turned -5 degrees, upside down",
     [](const GreyImage& g) { return UpsideDown(Rotated(At(g, 200), -5)); }, Outcome::WithinAStep},
    {Calibration(-1), "photo, sides leaning 10 degrees", [](const GreyImage& g) { return Keystoned(g, 10); },
     Outcome::WithinAStep},
    {Alignment(4, Language::Spanish), "photo at a slant, turned 3 degrees",
     [](const GreyImage& g) {
       // The corners go round from the top left to the bottom left, each moved in from the image's
       // own corner by a few pixels or left where it was.
       const double w = g.Width, h = g.Height;
       return Rotated(InPerspective(g, {ImagePoint{60, 0}, ImagePoint{w - 10, 40}, ImagePoint{w, h}, ImagePoint{0, h - 30}}), 3);
     },
     Outcome::WithinAStep},
    {Calibration(9, Language::German), "150 dpi photo at a slant, turned -3 degrees, upside down, light falling, JPEG 70",
     [](const GreyImage& g) {
       // The corners are measured on the scan, which at 150 dpi is only five sixths as wide and
       // high as the sheet drawn. The light comes after the turning, so it falls across the
       // finished photo, and JPEG comes last, as when a camera saves it.
       const GreyImage scan = At(g, 150);
       const double w = scan.Width, h = scan.Height;
       const GreyImage photo =
           Rotated(InPerspective(scan, {ImagePoint{50, 0}, ImagePoint{w - 20, 30}, ImagePoint{w, h}, ImagePoint{0, h - 20}}), -3);
       return JpegRoundTrip(WithLightGradient(UpsideDown(photo), 0.5, 20), 70);
     },
     Outcome::WithinAStep},
    {Alignment(3), "upside down", [](const GreyImage& g) { return UpsideDown(g); }, Outcome::WithinAStep},
    {Calibration(-5, Language::French, Carriage::Wide), "blurred 1.5 px, noise 12",
     [](const GreyImage& g) { return WithNoise(Blurred(g, 1.5), 12, 7); }, Outcome::WithinAStep},
    {Alignment(-6), "JPEG quality 50", [](const GreyImage& g) { return JpegRoundTrip(g, 50); },
     Outcome::WithinAStep},
    {Calibration(9), "light falling to 40% across", [](const GreyImage& g) { return WithLightGradient(g, 0.4, 30); },
     Outcome::WithinAStep},
    {Alignment(1, Language::Italian), "margins and title cropped",
     [](const GreyImage& g) { return Cropped(g, 40, 90, 40, 180); }, Outcome::WithinAStep},
    {Calibration(4), "600 dpi", [](const GreyImage& g) { return At(g, 600); }, Outcome::WithinAStep},
    {Calibration(-17, Language::Spanish), "1200 dpi, turned 2 degrees",
     [](const GreyImage& g) { return Rotated(At(g, 1200), 2); }, Outcome::WithinAStep},
    {Calibration(8, Language::German, Carriage::Wide), "300 dpi, turned -4 degrees",
     [](const GreyImage& g) { return Rotated(At(g, 300), -4); }, Outcome::WithinAStep},
    {Calibration(-11, Language::Italian, Carriage::Wide), "600 dpi without a resolution tag",
     [](const GreyImage& g) {
       // Cleared after resampling: the pixels stay at 600 dpi but the image no longer says so, and
       // the scale has to come from the print itself.
       GreyImage scan = At(g, 600);
       scan.DotsPerInch = 0;
       return scan;
     },
     Outcome::WithinAStep},
    {Alignment(-5, Language::French), "150 dpi, noise 20, JPEG quality 50",
     [](const GreyImage& g) { return JpegRoundTrip(WithNoise(At(g, 150), 20, 3), 50); }, Outcome::WithinAStep},
    {CalibrationConfirmation(-3, 5, Language::Spanish), "150 dpi, light falling to half from the top",
     [](const GreyImage& g) { return WithLightGradient(At(g, 150), 0.5, 90); }, Outcome::WithinAStep},
    {CalibrationConfirmation(6, 4), "300 dpi, turned 3 degrees, upside down",
     [](const GreyImage& g) { return UpsideDown(Rotated(At(g, 300), 3)); }, Outcome::WithinAStep},
    {OnModel(CalibrationConfirmation(6, 6, Language::German), Inks::Colour, Carriage::Narrow, GermanConfirmationTitle),
     "300 dpi, turned -2 degrees, JPEG quality 70",
     [](const GreyImage& g) { return JpegRoundTrip(Rotated(At(g, 300), -2), 70); }, Outcome::WithinAStep},
    {AlignmentConfirmation(-2, 0), "JPEG quality 60, blurred 1 px",
     [](const GreyImage& g) { return JpegRoundTrip(Blurred(g, 1), 60); }, Outcome::WithinAStep},

    // A row cut off: read right, or refused.
    {Calibration(6), "first row cut off", [](const GreyImage& g) { return CutAbove(g, 175); }, Outcome::ReadOrRefused},
    {Calibration(6), "last row cut off", [](const GreyImage& g) { return CutBelow(g, 1770); }, Outcome::ReadOrRefused},
    {Alignment(-2), "cut at the last row's bottom edge", [](const GreyImage& g) { return CutBelow(g, 1500); }, Outcome::ReadOrRefused},
    {Calibration(-8), "cut through the last row's second line",
     [](const GreyImage& g) { return CutBelow(g, 1820); }, Outcome::ReadOrRefused},
    {Calibration(12), "upside down, cut through the first row's first line",
     [](const GreyImage& g) { return UpsideDown(CutAbove(g, 125)); }, Outcome::ReadOrRefused},

    // Too little of the pattern, or none.
    {Calibration(6), "only three rows", [](const GreyImage& g) { return Cropped(g, 0, 100, 0, 1750); },
     Outcome::Refused},
    {Calibration(6), "a blank page", [](const GreyImage& g) { return Cropped(g, 0, 1950, 0, 0); }, Outcome::Refused},
    {TextPage(), "as printed", AsScanned, Outcome::Refused},
};

// Must stay below Cases: both are set up before main, and within one source file that happens from
// top to bottom.
INSTANTIATE_TEST_SUITE_P(Sheets, ReadSheetCase, ::testing::ValuesIn(Cases));

// A real run of the program, committed as it was sent: the colour model in
// German, the calibration pattern, then 6 typed and its confirmation, at the
// printer's own error of 6. Both sheets read, on either paper.
TEST(ReadSheetRoadStream, ReadsThePatternAndItsConfirmationAsTheProgramPrintedThem) {
  std::ifstream in(ROAD_STREAM_FILE, std::ios::binary);
  ASSERT_TRUE(in) << ROAD_STREAM_FILE;
  // Braces, because with parentheses this line would declare a function instead of a string.
  const std::string stream{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (const bool letter : {false, true}) {
    SCOPED_TRACE(letter ? "letter" : "A4");
    const std::vector<GreyImage> sheets = DrawStream(stream, letter);
    // Stops here on a wrong count, as both sheets are taken by index below.
    ASSERT_EQ(sheets.size(), 2u);

    const SheetResult pattern = ReadSheet(sheets[0]);
    // Points into the result, so the result must be a named variable that outlives the checks.
    const auto* read = std::get_if<SheetReading>(&pattern);
    ASSERT_TRUE(read) << Word(std::get<SheetRefusal>(pattern).Detail, Language::English);
    EXPECT_EQ(read->Pattern, SheetPattern::Calibration);
    // Value may be empty; an empty one is unequal to 6 and fails here without being dereferenced.
    EXPECT_EQ(read->Value, 6);

    const SheetResult confirmation = ReadSheet(sheets[1]);
    read = std::get_if<SheetReading>(&confirmation);
    ASSERT_TRUE(read) << Word(std::get<SheetRefusal>(confirmation).Detail, Language::English);
    EXPECT_EQ(read->Pattern, SheetPattern::CalibrationConfirmation);
    ASSERT_TRUE(read->Residual);
    // Printed error 6 against the confirmed 6, and exactly zero, with none of the tolerance the
    // drawn cases get.
    EXPECT_EQ(*read->Residual, 0.0);
    EXPECT_TRUE(WithinHalfStep(*read));
    EXPECT_EQ(read->Rows.size(), 4u);
  }
}

}  // namespace
}  // namespace marletcal::test
