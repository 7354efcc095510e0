// The views a phone or a scanner gives beyond a flat scan on white, each read
// right (within a step) or refused, never named wrong; those the reader is
// built for read.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "drawn_sheets.h"
#include "read/sheet_distortions.h"
#include "read/measuring/sheet_reading.h"
#include "vprinter/printer_sheet.h"

namespace marletcal::test {
namespace {

// Both kinds check a returned value equally strictly; they differ only in whether a refusal fails
// the test.
enum class Expect {
  Read,          // within a step
  ReadOrRefused  // within a step, or refused; never wrong
};

using Drawing = std::function<GreyImage(const DrawnSheet&)>;

// One row of the view table. Draw turns a sheet into a grey image first and Distort then changes
// that image, so a print fault belongs in Draw and a scan or camera fault in Distort. Rows that
// leave out the last field get DrawSheet.
struct ViewCase {
  const char* View;
  std::function<GreyImage(const GreyImage&)> Distort;
  Expect Expected;
  Drawing Draw = DrawSheet;  // the sheet as printed, scanned in grey
};

// For rows whose fault lies in the print itself, where Draw has already done all the work.
GreyImage AsIs(const GreyImage& image) { return image; }

// Printed on the colour model with these faults, scanned in colour (a
// file's grey) or in the scanner's own grey.
Drawing Printed(InkFaults faults, bool scannerGrey) {
  // The captures are copies because the returned function is stored in the table and runs long
  // after this call has ended.
  return [faults, scannerGrey](const DrawnSheet& sheet) {
    const SheetRaster raster = DrawColourSheet(sheet, faults);
    return scannerGrey ? ScannerGrey(raster, DotsPerInch) : GreyFromRaster(raster, DotsPerInch);
  };
}

// Only the stated resolution changes, never the pixels, so the tag can be made to lie: an image
// resampled to 300 and tagged 1200 claims four times its real density. The image comes in by
// value, which leaves the caller's own untouched.
GreyImage Tagged(GreyImage image, double dotsPerInch) {
  image.DotsPerInch = dotsPerInch;
  return image;
}

// Corner shifts, turn and lens stay at zero, so that only the ground and the sheet's share of the
// picture differ from a flat scan.
GreyImage OnGround(const GreyImage& sheet, Ground ground, double share, std::uint32_t seed) {
  return Photographed(sheet, {.CornerShift = {}, .Degrees = 0, .Lens = 0, .Around = ground, .SheetShare = share, .Seed = seed});
}

// The limit is a fraction, 0.04 for the row that says 4%. One seed serves both the corner shifts
// and the photograph, so a row is repeated by its single number.
GreyImage Corners(const GreyImage& sheet, double limit, std::uint32_t seed) {
  return Photographed(sheet, {.CornerShift = RandomCornerShifts(limit, seed), .Degrees = 0, .Lens = 0,
                              .Around = Ground::White, .SheetShare = 1, .Seed = seed});
}

// Both error fields get the same number, so the sheet carries it whichever of the two its job is
// judged by. The confirmed value matters to confirmation jobs only and stays 0 for patterns.
DrawnSheet Sheet(PrintJob job, int error, int confirmed = 0) {
  return {.Job = job, .Language = Language::English, .Width = Carriage::Narrow, .BidiError = error, .ColourError = error,
          .ConfirmedValue = confirmed, .FontPath = "", .Model = Inks::Black, .TitleHead = ""};
}

// Nested calls apply from the inside out: the 300 dpi row turned -9 degrees is resampled first and
// rotated afterwards. Seeds are written into the rows, so a failing row can be run again with the
// same input.
const ViewCase Views[] = {
    {"turned 10 degrees", [](const GreyImage& g) { return Rotated(g, 10); }, Expect::Read},
    {"turned -9 degrees, 300 dpi", [](const GreyImage& g) { return Rotated(Resampled(g, 300), -9); }, Expect::Read},
    {"a quarter turn", [](const GreyImage& g) { return QuarterTurned(g, 1); }, Expect::Read},
    {"three quarter turns, 3 degrees", [](const GreyImage& g) { return Rotated(QuarterTurned(g, 3), 3); }, Expect::Read},
    {"on a brown desk, 40% of the picture", [](const GreyImage& g) { return OnGround(g, Ground::BrownDesk, 0.4, 3); },
     Expect::Read},
    {"on a grey desk, 60%", [](const GreyImage& g) { return OnGround(g, Ground::GreyDesk, 0.6, 5); }, Expect::Read},
    {"on a dark lid", [](const GreyImage& g) { return OnGround(g, Ground::DarkLid, 0.8, 2); }, Expect::Read},
    {"on the scanner's black bed", [](const GreyImage& g) { return OnGround(g, Ground::ScannerBed, 0.7, 4); },
     Expect::Read},
    {"a hard shadow over the left half, light 50%",
     [](const GreyImage& g) { return WithShadow(g, {0.45, 1}, {0.55, 0}, 0.5, 2); }, Expect::Read},
    {"a hard shadow down the page, light 30%",
     [](const GreyImage& g) { return WithShadow(g, {0.3, 0}, {0.35, 1}, 0.3, 1); }, Expect::Read},
    {"light falling to 30% across", [](const GreyImage& g) { return WithLightGradient(g, 0.3, 10); }, Expect::Read},
    {"a crease down the page", [](const GreyImage& g) { return WithCrease(g, {0.6, 0}, {0.58, 1}, 0.5, 6); },
     Expect::ReadOrRefused},
    {"300 dpi tagged 1200", [](const GreyImage& g) { return Tagged(Resampled(g, 300), 1200); }, Expect::Read},
    {"300 dpi tagged 72", [](const GreyImage& g) { return Tagged(Resampled(g, 300), 72); }, Expect::Read},
    {"line art", [](const GreyImage& g) { return LineArt(g); }, Expect::ReadOrRefused},
    // The colour pattern's magenta lines at 30% fall below the sheet's
    // threshold and are refused; the confirmation's are read.
    {"weak magenta at 30%", AsIs, Expect::ReadOrRefused,
     Printed({.Black = 1, .Magenta = 0.3, .DeadNozzleEvery = 0}, false)},
    {"weak magenta at 30%, the scanner's grey", AsIs, Expect::ReadOrRefused,
     Printed({.Black = 1, .Magenta = 0.3, .DeadNozzleEvery = 0}, true)},
    {"full magenta, the scanner's grey", AsIs, Expect::Read, Printed({.Black = 1, .Magenta = 1, .DeadNozzleEvery = 0}, true)},
    {"a dead nozzle every 6 dot rows", AsIs, Expect::Read, Printed({.Black = 1, .Magenta = 1, .DeadNozzleEvery = 6}, false)},
    {"faint ink at 30%", AsIs, Expect::Read, Printed({.Black = 0.3, .Magenta = 0.3, .DeadNozzleEvery = 0}, false)},
    {"line art of the colour print", [](const GreyImage& g) { return LineArt(g); }, Expect::ReadOrRefused,
     Printed({.Black = 1, .Magenta = 1, .DeadNozzleEvery = 0}, true)},
    {"a barrel lens 3%, on a grey desk",
     [](const GreyImage& g) {
       // The sign of Lens chooses the bend, negative for this barrel and positive for the
       // pincushion in the next row.
       return Photographed(g, {.CornerShift = RandomCornerShifts(0.04, 21), .Degrees = 4, .Lens = -0.03,
                               .Around = Ground::GreyDesk, .SheetShare = 0.6, .Seed = 21});
     },
     Expect::ReadOrRefused},
    {"a pincushion lens 3%, turned -7 degrees",
     [](const GreyImage& g) {
       // Unlike the barrel row, this one has to be read; a refusal fails it.
       return Photographed(g, {.CornerShift = RandomCornerShifts(0.04, 22), .Degrees = -7, .Lens = 0.03,
                               .Around = Ground::BrownDesk, .SheetShare = 0.5, .Seed = 22});
     },
     Expect::Read},
    {"a hand over the bottom corner", [](const GreyImage& g) { return WithHand(g, {0.9, 0.97}, {0.6, 0.8}, 0.25); },
     Expect::ReadOrRefused},
    {"show-through of a page of text", [](const GreyImage& g) { return WithShowThrough(g, DrawSheet(Sheet(PrintJob::TextPage, 6)), 0.25); },
     Expect::Read},
    {"corners moved up to 4%", [](const GreyImage& g) { return Corners(g, 0.04, 11); }, Expect::ReadOrRefused},
    {"corners moved up to 8%", [](const GreyImage& g) { return Corners(g, 0.08, 12); }, Expect::ReadOrRefused},
    {"corners moved up to 15%", [](const GreyImage& g) { return Corners(g, 0.15, 13); }, Expect::ReadOrRefused},
    {"turned 20 degrees", [](const GreyImage& g) { return Rotated(g, 20); }, Expect::ReadOrRefused},
};


// Patterns are judged on the error itself, 7 and -3. Confirmations are judged on what is left
// after the confirmed value: 6 - 4 = 2 for the first and -2 - -2 = 0 for the second.
const DrawnSheet Sheets[] = {
    Sheet(PrintJob::CalibrationPattern, 7),
    Sheet(PrintJob::ColourPattern, -3),
    Sheet(PrintJob::CalibrationConfirmation, 6, 4),
    Sheet(PrintJob::ColourConfirmation, -2, -2),
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ViewCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.View; }

class SheetViewCase : public ::testing::TestWithParam<ViewCase> {};

// Each view is tried on all four sheets within one test, and the trace names the sheet and the
// view in any failure.
TEST_P(SheetViewCase, ReadsWithinAStepOrRefusesNeverWrong) {
  const ViewCase& c = GetParam();
  for (const DrawnSheet& sheet : Sheets) {
    SCOPED_TRACE(Describe(sheet) + "; " + c.View);
    const SheetResult result = ReadSheet(c.Distort(c.Draw(sheet)));
    const int truth = IsCalibration(sheet.Job) ? sheet.BidiError : sheet.ColourError;
    const bool pattern = sheet.Job == PrintJob::CalibrationPattern || sheet.Job == PrintJob::ColourPattern;
    const double expected = pattern ? truth : truth - sheet.ConfirmedValue;
    const auto* reading = std::get_if<SheetReading>(&result);
    std::string line = std::string("| ") + c.View + " | " + Describe(sheet) + " | " + std::to_string(int(expected)) + " | ";
    if (reading) {
      // A reading that lacks the wanted number becomes 99, far outside the tolerance around
      // expected values of -3 to 7, so it fails the check below instead of dereferencing an empty
      // optional.
      const double read = pattern ? reading->Estimate.value_or(99) : reading->Residual.value_or(99);
      char text[32];
      std::snprintf(text, sizeof text, "%.1f", read);
      line += text;
      EXPECT_EQ(reading->Pattern, PatternOf(sheet.Job));
      // This runs for ReadOrRefused rows too, which is what makes a wrong answer fail where a
      // refusal would pass.
      EXPECT_NEAR(read, expected, 1.0);
      if (pattern) {
        // The assertion guards the dereference below. When it fails it leaves the whole test body,
        // so the remaining sheets of this view are not tried.
        ASSERT_TRUE(reading->Value);
        EXPECT_LE(std::abs(*reading->Value - truth), 1);
      }
    } else {
      line += "refused: " + Word(std::get<SheetRefusal>(result).Detail, Language::English);
      EXPECT_EQ(c.Expected, Expect::ReadOrRefused) << Word(std::get<SheetRefusal>(result).Detail, Language::English);
    }
    // Printed for passing sheets as well, giving a table of view, sheet, expected value and the
    // value read or the refusal.
    std::printf("%s |\n", line.c_str());
  }
}

// No name generator is given, so GoogleTest numbers the cases by their place in the table; a row
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Views, SheetViewCase, ::testing::ValuesIn(Views));

}  // namespace
}  // namespace marletcal::test
