// The sheets as phones and scanners give them, a seeded sweep: every view
// over values across both patterns' ranges and beyond them, and both kinds of
// confirmation. Each sheet is read within one step or refused, never wrong
// (off by two or more, the other pattern, the other confirmation); inside
// the views' limits few are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "drawn_sheets.h"
#include "printer/jobs/pattern_rows.h"
#include "read/decoding/image_decoding.h"
#include "read/reporting/reading_messages.h"
#include "read/sheet_distortions.h"
#include "read/measuring/sheet_reading.h"
#include "read/test_image_files.h"

namespace marletcal::test {
namespace {

// Crosses the table of sheets with the table of views and reads each resulting picture, so that a
// change in the reader shows up as a row in a printed table and as a failed expectation. A view
// has two halves: its Printing decides how the sheet is drawn, and its Taken function turns the
// drawn grey image into the picture handed to ReadSheet. Judge then compares the answer with the
// errors the sheet was drawn with. Drawing and reading run on several threads over slots laid out
// beforehand, and the random parts come from a seed made of the case's indices, so thread timing
// changes no result.
DrawnSheet Sheet(PrintJob job, int bidi, int colour, int confirmed, Language language,
                 Carriage width = Carriage::Narrow) {
  return {.Job = job, .Language = language, .Width = width, .BidiError = bidi, .ColourError = colour,
          .ConfirmedValue = confirmed, .FontPath = "", .Model = Inks::Black, .TitleHead = ""};
}

// Both ends of each range, odd calibration values between two rows, values
// beyond the printed rows, and confirmations of a right and a wrong value.
const DrawnSheet Sheets[] = {
    Sheet(PrintJob::CalibrationPattern, 20, -2, 0, Language::English),
    Sheet(PrintJob::CalibrationPattern, -20, -2, 0, Language::German),
    Sheet(PrintJob::CalibrationPattern, 7, -2, 0, Language::French),
    Sheet(PrintJob::CalibrationPattern, -13, -2, 0, Language::Italian, Carriage::Wide),
    Sheet(PrintJob::CalibrationPattern, 24, -2, 0, Language::Spanish),
    Sheet(PrintJob::ColourPattern, 6, 8, 0, Language::German),
    Sheet(PrintJob::ColourPattern, 6, -8, 0, Language::English),
    Sheet(PrintJob::ColourPattern, 6, -11, 0, Language::French),
    Sheet(PrintJob::CalibrationConfirmation, 3, -2, 5, Language::Italian),
    Sheet(PrintJob::ColourConfirmation, 6, -2, -2, Language::English),
};

// How the sheet came off the printer and into the scanner's grey.
struct Printing {
  InkFaults Faults;
  bool ScannerGreyMode = false;  // else a colour file's grey
  bool ShowThrough = false;      // a page of text printed on the back
  // Printing is part of the key of the map of drawn images. A field left out of both ties would
  // make printings that differ only in it compare equal, and their views would share one image.
  bool operator<(const Printing& o) const {
    return std::tie(Faults.Black, Faults.Magenta, Faults.DeadNozzleEvery, ScannerGreyMode, ShowThrough) <
           std::tie(o.Faults.Black, o.Faults.Magenta, o.Faults.DeadNozzleEvery, o.ScannerGreyMode, o.ShowThrough);
  }
};

// The random parts of a view, from its seed.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  // Divides a 32-bit draw by 2^32, so the fraction runs from 0 up to but not including 1. It works
  // on the engine's raw output, which the standard fixes for a seed, whereas
  // uniform_real_distribution may differ between libraries.
  double Between(double low, double high) {
    return low + (high - low) * (static_cast<double>(engine_()) / 4294967296.0);
  }
  // Takes a draw from the same engine as Between, so adding or moving a call shifts all the values
  // drawn after it.
  std::uint32_t Seed() { return static_cast<std::uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

using Take = std::function<GreyImage(const GreyImage& printed, Dice& dice)>;

// Which sheets a view is taken of.
enum class Of {
  EverySheet,
  MagentaSheets,  // where the magenta ink is what the view is about
};

// One row of the table: Print is applied when the sheet is drawn, before Taken sees it, so views
// with equal Print share a drawing.
struct View {
  const char* Name;
  bool WithinLimits;  // else beyond them: still never wrong, but not counted in the share refused
  Printing Print;
  Take Taken;
  Of Sheets = Of::EverySheet;
};

// A phone's picture: the sheet at `dpi` on the picture, in the view, with
// the 72 dpi tag phones write.
GreyImage Phone(const GreyImage& printed, double dpi, PhotoView view) {
  // Replaces the Scale of 1 that Slanted leaves. A sheet drawn at 300 dpi and wanted at 150 gets
  // 0.5.
  view.Scale = dpi / printed.DotsPerInch;
  GreyImage photo = Photographed(printed, view);
  // Set after the picture is taken, so the tag disagrees with the 120 or 150 dpi the views ask for
  // and the reader can't find the scale from it.
  photo.DotsPerInch = 72;
  return photo;
}

// Any view within `corners` of each corner and `degrees` of upright.
PhotoView Slanted(Dice& dice, double corners, double degrees, Ground ground, double share) {
  // Initialisers in braces run from left to right: the corners' seed, the angle, then the
  // picture's seed. Reordering them changes the pictures. With `degrees` at 0 the angle is 0 but
  // still uses up a draw.
  return PhotoView{.CornerShift = RandomCornerShifts(corners, dice.Seed()), .Degrees = dice.Between(-degrees, degrees),
                   .Lens = 0, .Around = ground, .SheetShare = share, .Seed = dice.Seed(), .Scale = 1};
}

// `dpi` is the real resolution and `tag` the one the image claims; the mistagged views pass two
// different numbers.
GreyImage Scan(const GreyImage& printed, double dpi, double tag) {
  GreyImage scan = Resampled(printed, dpi);
  scan.DotsPerInch = tag;
  return scan;
}

// The picture as the phone stores it, turned, with the Exif tag that turns it
// back, written as a JPEG and decoded as the program decodes a file.
GreyImage ThroughExif(const GreyImage& upright, int quarters) {
  // Indexed by `quarters`, which must be 0 to 3. With 1 the picture is stored turned by -1, and
  // tag 6 asks for the quarter turn clockwise that brings it upright again.
  const int tags[] = {1, 6, 3, 8};  // shown after a quarter turn clockwise: 6
  const FileBytes bytes = JpegBytes(RasterFromGrey(QuarterTurned(upright, -quarters)),
                                    {.Samples = SampleLayout::Grey, .ExifOrientation = tags[quarters]}, 92);
  // The stream reads straight from `bytes`, which must therefore outlive it. fmemopen takes a
  // pointer to non-const, hence the cast; mode "rb" writes nothing.
  std::FILE* stream = ::fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "rb");
  ImageInput input(stream, true, AsIs("photo"));
  DecodeResult decoded = DecodeImage(input);
  if (auto* image = std::get_if<GreyImage>(&decoded)) return std::move(*image);
  // The JPEG was written a few lines up, so failing to decode it is a broken test and must not be
  // tallied as the reader refusing a sheet.
  throw std::logic_error(Word(std::get<DecodeFailure>(decoded).What, Language::English));
}

constexpr InkFaults SoundInks{.Black = 1, .Magenta = 1, .DeadNozzleEvery = 0};
constexpr Printing AsPrinted{.Faults = SoundInks, .ScannerGreyMode = false, .ShowThrough = false};
constexpr Printing InkFault(InkFaults faults) {
  return {.Faults = faults, .ScannerGreyMode = false, .ShowThrough = false};
}

// A view's position here goes into its cases' seeds. A row put in the middle gives every later
// view new random pictures, while one added at the end leaves the others as they were.
const View Views[] = {
    {"corners within 8%, white desk", true, AsPrinted,
     [](const GreyImage& g, Dice& d) { return Phone(g, 150, Slanted(d, 0.08, 0, Ground::White, 0.9)); }},
    {"corners within 8%, turned within 10 degrees, grey desk", true, AsPrinted,
     [](const GreyImage& g, Dice& d) { return Phone(g, 150, Slanted(d, 0.08, 10, Ground::GreyDesk, 0.7)); }},
    {"a quarter, half or three quarter turn, no Exif tag", true, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       // Between stays below 3, so the cast gives 0, 1 or 2 and the turn is 1 to 3 quarters, never
       // none: a draw of 2.7 becomes 3.
       const int quarters = 1 + static_cast<int>(d.Between(0, 3));
       return QuarterTurned(Phone(g, 150, Slanted(d, 0.04, 5, Ground::GreyDesk, 0.8)), quarters);
     }},
    {"a quarter, half or three quarter turn, by the Exif tag, JPEG without a resolution tag", true, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       const int quarters = 1 + static_cast<int>(d.Between(0, 3));
       return ThroughExif(Phone(g, 150, Slanted(d, 0.04, 5, Ground::BrownDesk, 0.8)), quarters);
     }},
    {"barrel lens 3%, corners within 4%", true, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       // Slanted sets no lens, so the bend is put in afterwards; negative is the barrel, positive
       // the pincushion.
       PhotoView view = Slanted(d, 0.04, 3, Ground::GreyDesk, 1);
       view.Lens = -0.03;
       return Phone(g, 150, view);
     }},
    {"pincushion lens 3%, corners within 4%", true, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       PhotoView view = Slanted(d, 0.04, 3, Ground::GreyDesk, 1);
       view.Lens = 0.03;
       return Phone(g, 150, view);
     }},
    {"brown desk, sheet 60% of the picture, corners within 6%", true, AsPrinted,
     [](const GreyImage& g, Dice& d) { return Phone(g, 150, Slanted(d, 0.06, 6, Ground::BrownDesk, 0.6)); }},
    {"grey desk, sheet 40% of the picture, corners within 6%", true, AsPrinted,
     [](const GreyImage& g, Dice& d) { return Phone(g, 120, Slanted(d, 0.06, 6, Ground::GreyDesk, 0.4)); }},
    {"200 dpi scan on a dark lid, turned within 3 degrees", true, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       // Goes round Phone, so Scale stays at 1 and the scan is not given a phone's 72 dpi tag.
       return Photographed(Scan(g, 200, 200), Slanted(d, 0, 3, Ground::DarkLid, 0.85));
     }},
    {"150 dpi scan, lid open on the black bed, turned within 3 degrees", true, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       return Photographed(Scan(g, 150, 150), Slanted(d, 0, 3, Ground::ScannerBed, 0.7));
     }},
    {"a hand over the sheet's side, brown desk", true, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       const GreyImage photo = Phone(g, 150, Slanted(d, 0.04, 4, Ground::BrownDesk, 0.7));
       // Drawn once for both points, so they share their second coordinate.
       const double along = d.Between(0.3, 0.7);
       return WithHand(photo, {0.97, along}, {0.5, along}, 0.16);
     }},
    {"light falling to 30% across, corners within 4%", true, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       // The photo is a statement of its own so that its draws come before the light's angle;
       // inside one call's arguments their order would be up to the compiler.
       const GreyImage photo = Phone(g, 150, Slanted(d, 0.04, 4, Ground::GreyDesk, 0.8));
       return WithLightGradient(photo, 0.3, d.Between(0, 360));
     }},
    {"a hard shadow edge over a corner, light 50%", true, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       const GreyImage photo = Phone(g, 150, Slanted(d, 0.04, 4, Ground::GreyDesk, 0.8));
       return WithShadow(photo, {1, d.Between(0.4, 0.6)}, {d.Between(0.4, 0.6), 0}, 0.5, 2);
     }},
    {"a crease across, corners within 4%", true, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       const GreyImage photo = Phone(g, 150, Slanted(d, 0.04, 4, Ground::White, 0.9));
       const double at = d.Between(0.35, 0.65);
       return WithCrease(photo, {0, at}, {1, at + d.Between(-0.05, 0.05)}, 0.35, 4);
     }},
    {"the other side showing through, 150 dpi scan", true,
     {.Faults = SoundInks, .ScannerGreyMode = false, .ShowThrough = true},
     [](const GreyImage& g, Dice&) { return Scan(g, 150, 150); }},
    {"a nozzle not firing, one dot row in six, 200 dpi scan", true,
     InkFault({.Black = 1, .Magenta = 1, .DeadNozzleEvery = 6}),
     [](const GreyImage& g, Dice&) { return Scan(g, 200, 200); }},
    {"magenta at 30%, colour scan at 150 dpi", true, InkFault({.Black = 1, .Magenta = 0.3, .DeadNozzleEvery = 0}),
     [](const GreyImage& g, Dice&) { return Scan(g, 150, 150); }, Of::MagentaSheets},
    {"magenta at 30%, the scanner's grey at 150 dpi", true,
     {.Faults = {.Black = 1, .Magenta = 0.3, .DeadNozzleEvery = 0}, .ScannerGreyMode = true, .ShowThrough = false},
     [](const GreyImage& g, Dice&) { return Scan(g, 150, 150); }, Of::MagentaSheets},
    {"the scanner's grey, magenta nearly as dark as black, 150 dpi", true,
     {.Faults = SoundInks, .ScannerGreyMode = true, .ShowThrough = false},
     [](const GreyImage& g, Dice&) { return Scan(g, 150, 150); }, Of::MagentaSheets},
    {"line art (1-bit), 300 dpi", true, AsPrinted,
     [](const GreyImage& g, Dice&) { return LineArt(Scan(g, 300, 300)); }},
    {"both inks at 30%, colour scan at 150 dpi", true, InkFault({.Black = 0.3, .Magenta = 0.3, .DeadNozzleEvery = 0}),
     [](const GreyImage& g, Dice&) { return Scan(g, 150, 150); }},
    {"300 dpi scan tagged 1200 dpi", true, AsPrinted, [](const GreyImage& g, Dice&) { return Scan(g, 300, 1200); }},
    {"300 dpi scan tagged 72 dpi", true, AsPrinted, [](const GreyImage& g, Dice&) { return Scan(g, 300, 72); }},
    // Beyond the limits: the right value or a refusal.
    {"beyond: corners within 15%, turned within 20 degrees", false, AsPrinted,
     [](const GreyImage& g, Dice& d) { return Phone(g, 150, Slanted(d, 0.15, 20, Ground::GreyDesk, 0.7)); }},
    {"beyond: half the sheet in shadow, light 35%", false, AsPrinted,
     [](const GreyImage& g, Dice& d) {
       const GreyImage photo = Phone(g, 150, Slanted(d, 0.04, 4, Ground::GreyDesk, 0.8));
       // The edge starts at 0.4 to 0.6 and ends within 0.1 of that, so its far end lies between
       // 0.3 and 0.7.
       const double at = d.Between(0.4, 0.6);
       return WithShadow(photo, {at, 0}, {at + d.Between(-0.1, 0.1), 1}, 0.35, 2);
     }},
};

// The order is used as an index: into the names in Judge, into Tally's four counts and so into the
// columns of the printed table. A change here must be made in all of them.
enum class Outcome { Right, WithinAStep, Refused, Wrong };

struct Judged {
  // Wrong until shown otherwise, so a reading of the other pattern, or one without a value, counts
  // as wrong with no branch of its own.
  Outcome Result = Outcome::Wrong;
  std::string Line;  // the case's line of the table
  // Starts true because a reading has no detail to word; only the refusal branch can clear it.
  bool DetailWorded = true;  // a refusal's detail is a message, worded in German
};

// What the reading says against what was printed: a pattern's value to type
// (the printer's error, held to the printed rows), a confirmation's offset
// left over (the error less the value confirmed).
Judged Judge(const DrawnSheet& d, const SheetResult& result) {
  const int error = IsCalibration(d.Job) ? d.BidiError : d.ColourError;
  // A sheet 3 off with 5 confirmed should read -2. For a pattern this is replaced below.
  double truth = error - d.ConfirmedValue;
  if (IsPattern(d.Job)) {
    const PatternRows& rows = d.Job == PrintJob::CalibrationPattern ? CalibrationPatternRows : ColourPatternRows;
    // The rows may run from high to low, and std::clamp needs its bounds in order, hence the min
    // and max. If the rows ended at 20, an error of 24 would be expected to read as 20.
    truth = std::clamp(error, std::min(rows.First, rows.Last), std::max(rows.First, rows.Last));
  }
  char expected[32];
  std::snprintf(expected, sizeof expected, "%+.0f", truth);
  Judged judged;
  std::string read;
  if (const auto* refusal = std::get_if<SheetRefusal>(&result)) {
    judged.Result = Outcome::Refused;
    read = "refused: " + Word(refusal->Detail, Language::English);
    // German text equal to the English is taken as a missing translation, so a message spelled
    // alike in both languages would fail here too.
    judged.DetailWorded = refusal->Detail.Said &&
                          Word(refusal->Detail, Language::German) != Word(refusal->Detail, Language::English);
  } else {
    const auto& reading = std::get<SheetReading>(result);
    // A pattern is answered by Value and a confirmation by Residual; both become an optional
    // double so that one comparison serves them.
    const std::optional<double> value =
        IsPattern(d.Job) ? (reading.Value ? std::optional<double>(*reading.Value) : std::nullopt) : reading.Residual;
    char text[64];
    std::snprintf(text, sizeof text, "%s %+.2f, quality %.2f", IsPattern(d.Job) ? "value" : "residual",
                  value.value_or(NAN), reading.Quality);
    read = text;
    // Tested before the value: the right number read off the wrong pattern is still wrong.
    if (reading.Pattern != PatternOf(d.Job)) {
      read += ", the other pattern";
    } else if (value) {
      const double off = std::abs(*value - truth);
      // Against a truth of -2, a reading of -1.6 is right, -1.0 is within a step and -0.9 is
      // wrong.
      judged.Result = off < 0.5 ? Outcome::Right : off <= 1.0 ? Outcome::WithinAStep : Outcome::Wrong;
    }
  }
  const char* names[] = {"right", "within one step", "refused", "WRONG"};
  judged.Line = Describe(d) + " | " + expected + " | " + read + " | " + names[static_cast<int>(judged.Result)];
  return judged;
}

struct Tally {
  int Cases = 0;
  int Counts[4] = {};
  void Add(Outcome outcome) {
    ++Cases;
    ++Counts[static_cast<int>(outcome)];
  }
};

bool HasMagenta(const DrawnSheet& d) {
  return d.Job == PrintJob::ColourPattern || d.Job == PrintJob::ColourConfirmation;
}

// `work(i)` for each i below `count`, on a few threads.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  // Each increment hands out a different index, so no index is worked on twice and a thread that
  // gets quick cases simply takes more of them.
  std::atomic<std::size_t> next{0};
  // Declared after `next`, so destroyed before it. A jthread joins as it is destroyed, which is
  // why the function returns only once all the work is done and `next` outlives its users.
  std::vector<std::jthread> workers;
  // hardware_concurrency may return 0 when it can't tell, which still gives one worker; 2 gives
  // two and 16 gives four.
  for (unsigned w = 0; w < std::min(4u, std::max(1u, std::thread::hardware_concurrency())); ++w) {
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < count; i = next++) work(i);
    });
  }
}

TEST(ReadSweep, EveryViewReadWithinAStepOrRefusedNeverWrong) {
  struct Case {
    std::size_t View;
    std::size_t Sheet;
  };
  std::vector<Case> cases;
  // 22 views take all ten sheets and the three magenta views the four colour sheets, which makes
  // 232 cases.
  for (std::size_t v = 0; v < std::size(Views); ++v)
    for (std::size_t s = 0; s < std::size(Sheets); ++s)
      if (Views[v].Sheets == Of::EverySheet || HasMagenta(Sheets[s])) cases.push_back({v, s});

  // Each sheet printed once a printing; the font is loaded before the
  // threads share it.
  const GreyImage otherSide = DrawSheet(Sheet(PrintJob::TextPage, 6, -2, 0, Language::English));
  std::map<std::pair<std::size_t, Printing>, GreyImage> printed;
  // The keys go in here on one thread, with empty images, and repeats are ignored: 52 drawings
  // serve the 232 cases. The workers below only fill in values, so the map itself never changes
  // under them and needs no lock.
  for (const Case& c : cases) printed.try_emplace({c.Sheet, Views[c.View].Print});
  // A map's entries stay where they are, so these pointers hold; they give the workers something
  // to index.
  std::vector<std::pair<const std::pair<std::size_t, Printing>, GreyImage>*> toPrint;
  for (auto& entry : printed) toPrint.push_back(&entry);
  InParallel(toPrint.size(), [&](std::size_t i) {
    const auto& [sheet, printing] = toPrint[i]->first;
    const SheetRaster raster = DrawColourSheet(Sheets[sheet], printing.Faults);
    const GreyImage grey = printing.ScannerGreyMode ? ScannerGrey(raster, 180) : GreyFromRaster(raster, 180);
    toPrint[i]->second = printing.ShowThrough ? WithShowThrough(grey, otherSide, 0.12) : grey;
  });

  // Full length from the start, so each worker writes its own element and nothing is reallocated.
  std::vector<Judged> judged(cases.size());
  InParallel(cases.size(), [&](std::size_t i) {
    const Case& c = cases[i];
    // View 2 with sheet 3 gets 2004, whatever thread takes it. Seeds stay distinct while there are
    // at most 1000 sheets.
    Dice dice(static_cast<std::uint32_t>(1000 * c.View + c.Sheet + 1));
    const View& view = Views[c.View];
    // `at` can be called from several threads at once, where operator[] might insert; a key not
    // drawn above would throw.
    judged[i] = Judge(Sheets[c.Sheet], ReadSheet(view.Taken(printed.at({c.Sheet, view.Print}), dice)));
  });

  std::vector<Tally> tallies(std::size(Views));
  Tally inside;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const View& view = Views[cases[i].View];
    std::printf("| %s | %s |\n", view.Name, judged[i].Line.c_str());
    // Checked here, after the threads are done, so the table keeps the order of the cases. EXPECT
    // rather than ASSERT lets the rest of it print after a failure.
    EXPECT_NE(judged[i].Result, Outcome::Wrong) << view.Name << " | " << judged[i].Line;
    EXPECT_TRUE(judged[i].DetailWorded) << "a detail the messages do not know: " << judged[i].Line;
    tallies[cases[i].View].Add(judged[i].Result);
    // The views beyond the limits are held to the two checks above but stay out of the share
    // refused.
    if (view.WithinLimits) inside.Add(judged[i].Result);
  }
  std::printf("\n| view | cases | right | within one step | refused | wrong |\n|---|---|---|---|---|---|\n");
  auto row = [](const char* name, const Tally& t) {
    std::printf("| %s | %d | %d | %d | %d | %d |\n", name, t.Cases, t.Counts[0], t.Counts[1], t.Counts[2], t.Counts[3]);
  };
  for (std::size_t v = 0; v < std::size(Views); ++v) row(Views[v].Name, tallies[v]);
  row("all within the limits", inside);
  // The cast keeps this from being an integer division. Of the 212 cases within the limits ten may
  // be refused (0.047); an eleventh (0.052) fails the test.
  const double refused = static_cast<double>(inside.Counts[static_cast<int>(Outcome::Refused)]) / inside.Cases;
  EXPECT_LT(refused, 0.05) << "share of the sheets within the limits refused";
}

}  // namespace
}  // namespace marletcal::test
