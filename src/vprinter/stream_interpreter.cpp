#include "vprinter/stream_interpreter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "vprinter/byte_context.h"

namespace marletcal {
namespace {

// The printer's own reading of the command codes, kept apart from the program's command set on purpose.
constexpr std::uint8_t Esc = 0x1B;
constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t LineFeed = 0x0A;
constexpr std::uint8_t FormFeed = 0x0C;
constexpr std::uint8_t CancelCondensed = 0x12;

// The extended command: ESC | 00 LEN 00 CODE ~CODE DATA; LEN counts from CODE on.
constexpr std::size_t ExtendedHeadBytes = 5;
constexpr std::uint8_t BidiOffsetCode = 0;
constexpr std::uint8_t ColourOffsetCode = 1;
constexpr std::uint8_t MonoRunCode = 2;
constexpr std::uint8_t ColourRunCode = 3;

// The offset ranges the printer's adjustment reaches.
constexpr int BidiOffsetLimit = 20;
constexpr int ColourOffsetLimit = 8;

std::string HexByte(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(byte));
  return text;
}

// A parameter given as a small number or as its digit character.
std::optional<int> Digit(std::uint8_t byte, int highest) {
  if (byte <= highest) return byte;
  if (byte >= '0' && byte <= '0' + highest) return byte - '0';
  return std::nullopt;
}

bool IsText(std::uint8_t byte) { return (byte >= 0x20 && byte <= 0x7E) || byte >= 0x80; }

std::int16_t OffsetValue(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace

// The bytes of one connection and the position in them.
class StreamInterpreter::Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, std::size_t connection, StreamSummary& summary)
      : bytes_(bytes), connection_(connection), summary_(summary) {}

  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::size_t At() const { return at_; }
  std::size_t Connection() const { return connection_; }
  std::uint8_t Take() { return bytes_[at_++]; }
  std::uint8_t ByteAt(std::size_t offset) const { return bytes_[offset]; }
  void SkipTo(std::size_t offset) { at_ = offset; }

  // True when the command starting at `start` has its `length` bytes; else
  // it is reported as cut off and the rest of the connection is used up.
  bool Has(std::size_t start, std::size_t length) {
    if (start + length <= bytes_.size()) return true;
    const std::size_t arrived = bytes_.size() - start;
    // The bytes shown reach the end, where they are few.
    const std::size_t reach = std::max<std::size_t>(8, std::min<std::size_t>(arrived, 16));
    summary_.Findings.push_back({connection_, start,
                                 "command cut off by the end of the connection (" + std::to_string(arrived) + " of " +
                                     std::to_string(length) + " bytes)",
                                 BytesAround(bytes_, start, reach)});
    at_ = bytes_.size();
    return false;
  }

  void Report(std::size_t offset, std::string what) {
    summary_.Findings.push_back({connection_, offset, std::move(what), BytesAround(bytes_, offset)});
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::size_t connection_;
  StreamSummary& summary_;
};

StreamInterpreter::StreamInterpreter(PrintHead& head, StreamSummary& summary, SheetOutput& output,
                                     std::optional<int> fixedColumns)
    : head_(head), summary_(summary), output_(output), fixedColumns_(fixedColumns) {}

void StreamInterpreter::InterpretConnection(std::span<const std::uint8_t> bytes) {
  Reader in(bytes, ++summary_.Connections, summary_);
  bool lineOverflowReported = false;
  while (!in.AtEnd()) {
    const std::size_t at = in.At();
    const std::uint8_t byte = in.Take();
    if (IsText(byte)) {
      if (!head_.Print(byte) && !lineOverflowReported) {
        in.Report(at, "line longer than the carriage (" + std::to_string(head_.CarriageColumns()) + " columns)");
        lineOverflowReported = true;
      }
      continue;
    }
    switch (byte) {
      case Esc:
        in.SkipTo(at);
        Escape(in);
        break;
      case CarriageReturn:
        head_.CarriageReturn();
        lineOverflowReported = false;
        break;
      case LineFeed:
        head_.LineFeed();
        break;
      case FormFeed:
        Deliver(head_.FormFeed(), at);
        lineOverflowReported = false;
        break;
      case CancelCondensed:
        break;  // printing is in pica already
      default:
        in.Report(at, "control byte " + HexByte(byte) + " not understood");
        break;
    }
  }
}

void StreamInterpreter::EndOfInput() {
  if (std::optional<PrinterSheet> sheet = head_.TakeUnejectedSheet()) Deliver(std::move(*sheet), 0);
}

void StreamInterpreter::Deliver(PrinterSheet sheet, std::size_t offset) {
  const int columns =
      fixedColumns_.value_or(sheet.WidestColumns > NarrowCarriageColumns ? WideCarriageColumns : NarrowCarriageColumns);
  SheetDelivery delivered = output_.Deliver(sheet, columns);
  if (!delivered.Error.empty() && deliveryError_.empty()) deliveryError_ = delivered.Error;
  SummaryEntry entry;
  entry.What = SummaryEntry::Kind::Sheet;
  entry.Connection = summary_.Connections;
  entry.Offset = offset;
  entry.Value = static_cast<int>(sheet.Number);
  entry.Columns = columns;
  entry.Ejected = sheet.Ejected;
  entry.Picture = std::move(delivered.Picture);
  summary_.Entries.push_back(std::move(entry));
}

void StreamInterpreter::Escape(Reader& in) {
  const std::size_t start = in.At();
  if (!in.Has(start, 2)) return;
  const std::uint8_t letter = in.ByteAt(start + 1);
  if (letter == '|') return Extended(in);
  if (letter == '(') return Parenthesised(in);

  in.SkipTo(start + 2);
  switch (letter) {
    case '@':
      head_.Initialise();
      return;
    case 'P':
      return;  // 10 characters per inch: the only pitch the sheets are drawn in
    default:
      break;
  }
  // The commands with one parameter byte.
  const char* name = nullptr;
  int highest = 255;
  switch (letter) {
    case 'x': name = "print quality"; highest = 1; break;
    case 'k': name = "typeface"; highest = 11; break;
    case 't': name = "character table slot"; highest = 3; break;
    case 'U': name = "print direction"; highest = 1; break;
    case 'r': name = "colour"; highest = 6; break;
    case 'J': name = "paper advance"; break;
    default:
      in.Report(start, "command ESC " + HexByte(letter) + " not understood");
      return;
  }
  if (!in.Has(start, 3)) return;
  const std::uint8_t parameter = in.Take();
  if (letter == 'J') return head_.Advance(parameter);
  const std::optional<int> value = Digit(parameter, highest);
  if (!value) {
    in.Report(start + 2, std::string(name) + " " + HexByte(parameter) + " not understood");
    return;
  }
  if (letter == 'U') head_.SetBidirectional(*value == 0);
  if (letter == 'r') head_.SetColour(static_cast<Ink>(*value));
}

// ESC ( c, a two-byte count (low byte first), then that many bytes.
void StreamInterpreter::Parenthesised(Reader& in) {
  const std::size_t start = in.At();
  if (!in.Has(start, 5)) return;
  const std::uint8_t letter = in.ByteAt(start + 2);
  const std::size_t count =
      static_cast<std::size_t>(in.ByteAt(start + 3)) | (static_cast<std::size_t>(in.ByteAt(start + 4)) << 8);
  if (!in.Has(start, 5 + count)) return;
  in.SkipTo(start + 5 + count);
  const std::size_t data = start + 5;
  if (letter == 't') {
    if (count != 3) return in.Report(start + 3, "character table command with " + std::to_string(count) + " bytes, not 3");
    if (!Digit(in.ByteAt(data), 3)) in.Report(data, "character table slot " + HexByte(in.ByteAt(data)) + " not understood");
    if (in.ByteAt(data + 1) != 1 || in.ByteAt(data + 2) != 0)
      in.Report(data + 1, "character table (" + HexByte(in.ByteAt(data + 1)) + ", " + HexByte(in.ByteAt(data + 2)) +
                              ") not known: only (01, 00), code page 437");
    return;
  }
  if (letter == 'G') {
    if (count != 1) return in.Report(start + 3, "graphics mode command with " + std::to_string(count) + " bytes, not 1");
    if (!Digit(in.ByteAt(data), 1)) in.Report(data, "graphics mode " + HexByte(in.ByteAt(data)) + " not understood");
    return;
  }
  in.Report(start, "command ESC ( " + HexByte(letter) + " not understood");
}

void StreamInterpreter::Extended(Reader& in) {
  const std::size_t start = in.At();
  if (!in.Has(start, ExtendedHeadBytes)) return;
  const std::size_t len = in.ByteAt(start + 3);
  if (!in.Has(start, ExtendedHeadBytes + len)) return;
  in.SkipTo(start + ExtendedHeadBytes + len);  // the printer finds the end by LEN
  if (in.ByteAt(start + 2) != 0) return in.Report(start + 2, "extended command byte 2 is " + HexByte(in.ByteAt(start + 2)) + ", not 00");
  if (in.ByteAt(start + 4) != 0) return in.Report(start + 4, "extended command byte 4 is " + HexByte(in.ByteAt(start + 4)) + ", not 00");
  if (len < 2) return in.Report(start + 3, "extended command LEN " + std::to_string(len) + " leaves no room for the code");

  const std::uint8_t code = in.ByteAt(start + 5);
  const std::uint8_t complement = in.ByteAt(start + 6);
  if (complement != static_cast<std::uint8_t>(255 - code))
    return in.Report(start + 6, "complement byte " + HexByte(complement) + " does not match code " + HexByte(code) +
                                    " (expected " + HexByte(static_cast<std::uint8_t>(255 - code)) + ")");
  if (code > ColourRunCode) return in.Report(start + 5, "extended command code " + HexByte(code) + " not understood");
  const std::size_t expectedLen = code == BidiOffsetCode ? 6 : 5;
  if (len != expectedLen)
    return in.Report(start + 3, "extended command LEN " + std::to_string(len) + " does not fit code " +
                                    std::to_string(code) + " (expected " + std::to_string(expectedLen) + ")");

  const std::size_t data = start + 7;
  SummaryEntry entry;
  entry.Connection = in.Connection();
  entry.Offset = start;
  if (code == BidiOffsetCode || code == ColourOffsetCode) {
    // DATA 00 00 lo hi (bidirectional) or 80 lo hi (black/colour).
    const bool bidi = code == BidiOffsetCode;
    const std::size_t value = bidi ? data + 2 : data + 1;
    for (std::size_t i = data; i < value; ++i) {
      const std::uint8_t expected = bidi ? 0x00 : 0x80;
      if (in.ByteAt(i) != expected)
        return in.Report(i, "offset command data byte " + HexByte(in.ByteAt(i)) + ", not " + HexByte(expected));
    }
    const std::int16_t v = OffsetValue(in.ByteAt(value), in.ByteAt(value + 1));
    const int limit = bidi ? BidiOffsetLimit : ColourOffsetLimit;
    if (v < -limit || v > limit)
      return in.Report(value, std::string(bidi ? "bidirectional" : "black/colour") + " offset " + std::to_string(v) +
                                  " outside -" + std::to_string(limit) + ".." + std::to_string(limit));
    if (bidi) head_.SetBidiOffset(v);
    else head_.SetColourOffset(v);
    entry.What = bidi ? SummaryEntry::Kind::BidiOffset : SummaryEntry::Kind::ColourOffset;
    entry.Value = v;
  } else {
    // DATA 01 07 n (mono set) or 81 13 n (colour set); n says start or end.
    const bool mono = code == MonoRunCode;
    const std::uint8_t first = mono ? 0x01 : 0x81;
    const std::uint8_t second = mono ? 0x07 : 0x13;
    const std::uint8_t startValue = mono ? 0x01 : 0x00;
    const std::uint8_t endValue = mono ? 0x00 : 0x02;
    if (in.ByteAt(data) != first || in.ByteAt(data + 1) != second)
      return in.Report(data, "run command data " + HexByte(in.ByteAt(data)) + " " + HexByte(in.ByteAt(data + 1)) +
                                 " not understood");
    const std::uint8_t which = in.ByteAt(data + 2);
    if (which != startValue && which != endValue)
      return in.Report(data + 2, "run command " + HexByte(which) + " is neither start nor end");
    entry.What = which == startValue ? SummaryEntry::Kind::RunStart : SummaryEntry::Kind::RunEnd;
    entry.Set = mono ? ModelSet::Mono : ModelSet::Colour;
  }
  summary_.Entries.push_back(std::move(entry));
}

}  // namespace marletcal
