#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vprinter/fault_model.h"
#include "vprinter/printer_sheet.h"

namespace marletcal {

// The printer's mechanism: carriage, paper, ink and print direction. It puts
// characters on the current sheet as the commands arrive, at their cells;
// the line is printed (carriage return, line feed, paper advance or eject)
// when the direction of the pass and the offsets in force decide where they
// land. A feed past the bottom of the paper goes on at the
// top of the next sheet, so a sheet is never longer than the paper.
class PrintHead {
 public:
  // What a sheet keeps of its characters: each placed, for a picture, or
  // only their count, for checking (a sheet delivered then has no glyphs).
  enum class Characters { Placed, Counted };
  PrintHead(FaultModel faults, int carriageColumns, Paper paper, Characters kept = Characters::Placed);

  // Settings back to their defaults. The two offsets are calibration values
  // and survive it.
  void Initialise();
  void SetBidirectional(bool bidirectional);
  void SetColour(Ink ink);
  void SetBidiOffset(std::int16_t value);
  void SetColourOffset(std::int16_t value);

  // Nothing is printed when the carriage or the sheet is already full.
  enum class Printed { Yes, CarriageFull, SheetFull };
  // Text, as far as the carriage and the sheet take it: the first Count
  // bytes are printed, and the rest, if any, not, for the reason Rest.
  struct TextPrinted {
    std::size_t Count = 0;
    Printed Rest = Printed::Yes;
  };
  TextPrinted PrintText(std::span<const std::uint8_t> text);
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
  void PrintLine();
  PrinterSheet StartNewSheet();

  FaultModel faults_;
  bool placed_;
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
  // The characters on the sheet, and the last of them the line not yet
  // printed: placed at their cells, the pass moves them.
  std::size_t sheetCharacters_ = 0;
  std::size_t lineCharacters_ = 0;
  PrinterSheet sheet_;
  std::size_t sheetsStarted_ = 1;
};

}  // namespace marletcal
