#include "vprinter/print_head.h"

#include <algorithm>
#include <utility>

namespace marletcal {

PrintHead::PrintHead(FaultModel faults, int carriageColumns, Paper paper, Characters kept)
    : faults_(faults),
      placed_(kept == Characters::Placed),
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

PrintHead::TextPrinted PrintHead::PrintText(std::span<const std::uint8_t> text) {
  const std::size_t carriageRoom = column_ < carriageColumns_ ? static_cast<std::size_t>(carriageColumns_ - column_) : 0;
  const std::size_t sheetRoom = SheetGlyphLimit - std::min(SheetGlyphLimit, sheetCharacters_);
  const std::size_t count = std::min({text.size(), carriageRoom, sheetRoom});
  if (placed_) {
    const std::size_t first = sheet_.Glyphs.size();
    sheet_.Glyphs.resize(first + count);
    PlacedGlyph* glyph = sheet_.Glyphs.data() + first;
    int x = column_ * CellDots;
    for (const std::uint8_t byte : text.first(count)) {
      *glyph++ = {x, lineDot_, byte, colour_};
      x += CellDots;
    }
  }
  sheetCharacters_ += count;
  lineCharacters_ += count;
  column_ += static_cast<int>(count);
  if (count == text.size()) return {count, Printed::Yes};
  return {count, column_ >= carriageColumns_ ? Printed::CarriageFull : Printed::SheetFull};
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
  if (sheetCharacters_ == 0) return std::nullopt;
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
  if (lineCharacters_ == 0) return;
  const bool reversed = bidirectional_ && nextPassReversed_;
  const int passShift = reversed ? (faults_.BidiError - bidiOffset_) * StepDots : 0;
  const int colourShift = (faults_.ColourError - colourOffset_) * StepDots;
  if (placed_ && (passShift != 0 || colourShift != 0)) {
    for (auto g = sheet_.Glyphs.end() - static_cast<std::ptrdiff_t>(lineCharacters_); g != sheet_.Glyphs.end(); ++g)
      g->X += passShift + (g->Colour == Ink::Black ? 0 : colourShift);
  }
  // The line's characters stand in consecutive cells up to the carriage's
  // position: the column is moved only after the line is printed.
  sheet_.WidestColumns = std::max(sheet_.WidestColumns, column_);
  sheet_.LowestDot = std::max(sheet_.LowestDot, lineDot_ + LineFeedDots);
  lineCharacters_ = 0;
  if (bidirectional_) nextPassReversed_ = !nextPassReversed_;
}

PrinterSheet PrintHead::StartNewSheet() {
  PrinterSheet done = std::move(sheet_);
  sheet_ = PrinterSheet{};
  // Sheets of a stream are much alike: room for as many as the last took.
  sheet_.Glyphs.reserve(done.Glyphs.size());
  sheetCharacters_ = 0;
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
  if (sheetCharacters_ == 0) return std::nullopt;
  return StartNewSheet();
}

}  // namespace marletcal
