#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vprinter/fault_model.h"
#include "vprinter/printer_sheet.h"

namespace marletcal {

// The printer's mechanism: carriage, paper, ink and print direction. It puts
// characters on the current sheet as the commands arrive and holds them in a
// line buffer until the line is printed (carriage return, line feed, paper
// advance or eject), when the direction of the pass and the offsets in force
// decide where they land. A feed past the bottom of the paper goes on at the
// top of the next sheet, so a sheet is never longer than the paper.
class PrintHead {
 public:
  PrintHead(FaultModel faults, int carriageColumns, Paper paper);

  // Settings back to their defaults. The two offsets are calibration values
  // and survive it.
  void Initialise();
  void SetBidirectional(bool bidirectional);
  void SetColour(Ink ink);
  void SetBidiOffset(std::int16_t value);
  void SetColourOffset(std::int16_t value);

  // Nothing is printed when the carriage or the sheet is already full.
  enum class Printed { Yes, CarriageFull, SheetFull };
  Printed Print(std::uint8_t byte);
  void CarriageReturn();
  // The sheet the paper ran off, when the feed passed its bottom and
  // something was printed on it.
  std::optional<PrinterSheet> LineFeed();
  std::optional<PrinterSheet> Advance(int dots);
  // The sheet, ejected.
  PrinterSheet FormFeed();
  // The sheet still in the printer, if anything was printed on it.
  std::optional<PrinterSheet> TakeUnejectedSheet();

  int CarriageColumns() const { return carriageColumns_; }

 private:
  struct Pending {
    int Column;
    std::uint8_t Byte;
    Ink Colour;
  };

  void PrintLine();
  PrinterSheet StartNewSheet();

  FaultModel faults_;
  int carriageColumns_;
  int lengthDots_;
  // The lowest line top that still fits on the paper.
  int lastLineDot_;
  bool bidirectional_ = true;
  bool nextPassReversed_ = false;
  Ink colour_ = Ink::Black;
  std::int16_t bidiOffset_ = 0;
  std::int16_t colourOffset_ = 0;
  int column_ = 0;
  int lineDot_ = 0;
  std::vector<Pending> line_;
  PrinterSheet sheet_;
  std::size_t sheetsStarted_ = 1;
};

}  // namespace marletcal
