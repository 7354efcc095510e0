#pragma once

#include <string>
#include <vector>

#include "read/decoding/grey_image.h"
#include "read/measuring/sheet_reading.h"
#include "support/language_printing.h"
#include "vprinter/sheet_raster.h"

namespace marletcal::test {

// A print job of the program, printed by the virtual printer and scanned in
// grey at the printer's own 180 dpi: the sheets the reader's tests read.
// TextPage: a page of prose, no pattern.
enum class PrintJob { CalibrationPattern, ColourPattern, CalibrationConfirmation, ColourConfirmation, TextPage };
enum class Carriage { Narrow, Wide };
// The model's inks: the black/colour jobs are printed on the colour model always.
enum class Inks { Black, Colour };

struct DrawnSheet {
  PrintJob Job = PrintJob::CalibrationPattern;
  marletcal::Language Language = Language::English;
  Carriage Width = Carriage::Narrow;
  int BidiError = 6;
  int ColourError = -2;
  int ConfirmedValue = 0;  // the value a confirmation prints
  std::string FontPath;    // empty: the virtual printer's own
  Inks Model = Inks::Black;
  // The print title ahead of the model name, in code page 437, as the job's
  // screen leaves it; empty: a short one.
  std::string TitleHead;
};

// How the printer laid its inks: each ink's strength (1 as it should be,
// 0.3 faint or nearly dry) and a nozzle that does not fire, which leaves
// every `DeadNozzleEvery`-th dot row white across every bar and letter.
struct InkFaults {
  double Black = 1;
  double Magenta = 1;
  int DeadNozzleEvery = 0;  // 0: every nozzle fires
};

// What a job prints: a pattern (else a confirmation), of the bidirectional
// calibration (else of the colour alignment), the pattern the reader names.
bool IsPattern(PrintJob job);
bool IsCalibration(PrintJob job);
SheetPattern PatternOf(PrintJob job);

std::string Describe(const DrawnSheet& sheet);
GreyImage DrawSheet(const DrawnSheet& sheet);
// The sheet in colour, as a colour scan or a phone sees it before it is
// turned into grey, printed with those faults.
SheetRaster DrawColourSheet(const DrawnSheet& sheet, const InkFaults& faults);

// Every sheet of a stream the program sent, printed by the virtual printer
// as it runs by default (its own errors and typeface, the width from the
// widest line) on A4 or, with `letter`, on letter paper.
std::vector<GreyImage> DrawStream(const std::string& stream, bool letter);

// Liberation Mono, a monospace face other than the printer's own.
inline constexpr const char* OtherFontPath = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";

}  // namespace marletcal::test
