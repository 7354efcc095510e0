#include "vprinter/print_head.h"

#include <algorithm>
#include <utility>

namespace marletcal {

PrintHead::PrintHead(FaultModel faults, int carriageColumns, Paper paper)
    : faults_(faults),
      carriageColumns_(carriageColumns),
      lengthDots_(PaperLengthDots(paper)),
      lastLineDot_(lengthDots_ - 2 * SheetMarginDots - LineFeedDots) {
  sheet_.Number = 1;
  sheet_.LengthDots = lengthDots_;
}

void PrintHead::Initialise() {
  PrintLine();
  bidirectional_ = true;
  nextPassReversed_ = false;
  colour_ = Ink::Black;
}

void PrintHead::SetBidirectional(bool bidirectional) {
  PrintLine();
  bidirectional_ = bidirectional;
  nextPassReversed_ = false;
}

void PrintHead::SetColour(Ink ink) { colour_ = ink; }
void PrintHead::SetBidiOffset(std::int16_t value) { bidiOffset_ = value; }
void PrintHead::SetColourOffset(std::int16_t value) { colourOffset_ = value; }

PrintHead::Printed PrintHead::Print(std::uint8_t byte) {
  if (column_ >= carriageColumns_) return Printed::CarriageFull;
  if (sheet_.Glyphs.size() + line_.size() >= SheetGlyphLimit) return Printed::SheetFull;
  line_.push_back({column_, byte, colour_});
  ++column_;
  return Printed::Yes;
}

void PrintHead::CarriageReturn() {
  PrintLine();
  column_ = 0;
}

std::optional<PrinterSheet> PrintHead::LineFeed() { return Advance(LineFeedDots); }

std::optional<PrinterSheet> PrintHead::Advance(int dots) {
  PrintLine();
  lineDot_ += dots;
  if (lineDot_ <= lastLineDot_) return std::nullopt;
  // Past the bottom: the paper goes on by the rest of the feed on the next
  // sheet. A feed is at most 255 dots, less than a sheet.
  lineDot_ = std::max(0, lineDot_ - (lastLineDot_ + LineFeedDots));
  if (sheet_.Glyphs.empty()) return std::nullopt;
  const int continued = lineDot_;
  PrinterSheet done = StartNewSheet();
  lineDot_ = continued;
  done.Ejected = true;
  return done;
}

// The head prints the buffered line in one pass. In bidirectional mode the
// passes alternate, and a pass right to left lands off by the bidirectional
// error the offset does not cancel; coloured ink lands off by the black/colour
// error the offset does not cancel.
void PrintHead::PrintLine() {
  if (line_.empty()) return;
  const bool reversed = bidirectional_ && nextPassReversed_;
  const int passShift = reversed ? (faults_.BidiError - bidiOffset_) * StepDots : 0;
  const int colourShift = (faults_.ColourError - colourOffset_) * StepDots;
  for (const Pending& p : line_) {
    const int x = p.Column * CellDots + passShift + (p.Colour == Ink::Black ? 0 : colourShift);
    sheet_.Glyphs.push_back({x, lineDot_, p.Byte, p.Colour});
    sheet_.WidestColumns = std::max(sheet_.WidestColumns, p.Column + 1);
  }
  sheet_.LowestDot = std::max(sheet_.LowestDot, lineDot_ + LineFeedDots);
  line_.clear();
  if (bidirectional_) nextPassReversed_ = !nextPassReversed_;
}

PrinterSheet PrintHead::StartNewSheet() {
  PrinterSheet done = std::move(sheet_);
  sheet_ = PrinterSheet{};
  sheet_.Number = ++sheetsStarted_;
  sheet_.LengthDots = lengthDots_;
  lineDot_ = 0;
  return done;
}

PrinterSheet PrintHead::FormFeed() {
  PrintLine();
  column_ = 0;
  PrinterSheet done = StartNewSheet();
  done.Ejected = true;
  return done;
}

std::optional<PrinterSheet> PrintHead::TakeUnejectedSheet() {
  PrintLine();
  if (sheet_.Glyphs.empty()) return std::nullopt;
  return StartNewSheet();
}

}  // namespace marletcal
