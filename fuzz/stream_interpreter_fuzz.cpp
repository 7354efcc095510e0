// Any byte string as a printer stream: fed in pieces (the first byte picks
// their size) and checked without pictures, its characters only counted, it
// is read exactly as in one piece with them placed; the summary keeps no more
// than its limit, and no sheet is longer than its paper or holds more than
// a sheet's characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_failure.h"
#include "vprinter/print_head.h"
#include "vprinter/sheet_output.h"
#include "vprinter/stream_interpreter.h"
#include "vprinter/stream_summary.h"

namespace marletcal::fuzz {
namespace {

// Checks every sheet as it is delivered, and counts them.
class CheckedSheets final : public SheetOutput {
 public:
  std::size_t Delivered = 0;
  SheetDelivery Deliver(const PrinterSheet& sheet, int columns) override {
    Require(sheet.LowestDot + 2 * SheetMarginDots <= sheet.LengthDots, "a sheet longer than its paper");
    Require(sheet.Glyphs.size() <= SheetGlyphLimit, "a sheet holds more than its characters");
    Require(columns == NarrowCarriageColumns || columns == WideCarriageColumns, "a page of another width");
    for (const PlacedGlyph& g : sheet.Glyphs) Require(g.Y >= 0 && g.Y < sheet.LowestDot, "a character off its line");
    ++Delivered;
    return {};
  }
};

struct Reading {
  std::string Printed;
  std::size_t Sheets = 0;
};

Reading Read(std::span<const std::uint8_t> stream, std::size_t piece, Paper paper, PrintHead::Characters kept) {
  PrintHead head({}, WideCarriageColumns, paper, kept);
  StreamSummary summary;
  CheckedSheets sheets;
  StreamInterpreter interpreter(head, summary, sheets);
  // Two connections: the printer's state carries over, a command does not.
  const std::size_t cut = stream.size() / 2;
  std::string printed;
  for (const auto connection : {stream.first(cut), stream.subspan(cut)}) {
    interpreter.StartConnection();
    for (std::size_t at = 0; at < connection.size(); at += piece)
      interpreter.Feed(connection.subspan(at, std::min(piece, connection.size() - at)));
    interpreter.EndConnection();
    Require(interpreter.ConnectionBytes() == connection.size(), "bytes lost or counted twice");
    printed += FormatConnection(summary, summary.Connections, connection.size());
  }
  interpreter.EndOfInput();
  Require(summary.Findings.size() <= ListedLimit && summary.Entries.size() <= ListedLimit, "more kept than the limit");
  Require(summary.FindingCount() >= summary.Findings.size(), "findings counted short");
  return {printed + FormatTotals(summary), sheets.Delivered};
}

}  // namespace
}  // namespace marletcal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marletcal;
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const Paper paper = data[0] & 0x80 ? Paper::A4 : Paper::Letter;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);
  const fuzz::Reading whole = fuzz::Read(stream, stream.size() + 1, paper, PrintHead::Characters::Placed);
  const fuzz::Reading pieces = fuzz::Read(stream, piece, paper, PrintHead::Characters::Counted);
  fuzz::Require(whole.Printed == pieces.Printed, "pieces read otherwise than the whole");
  fuzz::Require(whole.Sheets == pieces.Sheets, "pieces give other sheets");
  return 0;
}
