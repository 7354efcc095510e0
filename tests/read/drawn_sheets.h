#pragma once

#include <string>

#include "read/grey_image.h"

namespace marletcal::test {

// A print job of the program, printed by the virtual printer and scanned in
// grey at the printer's own 180 dpi: the sheets the reader's tests read.
// TextPage: a page of prose, no pattern.
enum class PrintJob { CalibrationPattern, ColourPattern, CalibrationConfirmation, ColourConfirmation, TextPage };
enum class Carriage { Narrow, Wide };

struct DrawnSheet {
  PrintJob Job = PrintJob::CalibrationPattern;
  const char* Language = "English";
  Carriage Width = Carriage::Narrow;
  int BidiError = 6;
  int ColourError = -2;
  int ConfirmedValue = 0;  // the value a confirmation prints
  std::string FontPath;    // empty: the virtual printer's own
};

std::string Describe(const DrawnSheet& sheet);
GreyImage DrawSheet(const DrawnSheet& sheet);

// Liberation Mono, a monospace face other than the printer's own.
inline constexpr const char* OtherFontPath = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";

}  // namespace marletcal::test
