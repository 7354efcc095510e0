#include "vprinter/stream_interpreter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "vprinter/byte_context.h"
#include "vprinter/connection_sink.h"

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


// Bytes kept after the position before a byte is read, so that a finding
// shows the bytes that follow it and knows whether the connection ends
// there; and kept before it, for the bytes that lead up to it.
constexpr std::size_t LookAhead = 24;
constexpr std::size_t LookBehind = 24;
constexpr std::size_t ContextReach = 8;

}  // namespace

// The window on the connection and the position in it, for one stretch of
// interpretation. Offsets are counted from the connection's first byte.
class StreamInterpreter::Reader {
 public:
  Reader(std::span<const std::uint8_t> window, std::size_t base, std::size_t at, bool ended, std::size_t connection,
         StreamSummary& summary)
      : window_(window),
        base_(base),
        end_(base + window.size()),
        slack_(ended ? 0 : LookAhead),
        at_(at),
        ended_(ended),
        connection_(connection),
        summary_(summary) {}

  std::size_t End() const { return end_; }
  // The next byte can be read: it and what follows are there, or the
  // connection has ended.
  bool Ready() const { return at_ < end_ && at_ + slack_ <= end_; }
  // Where the text that starts at `from` ends, or the bytes that can be read
  // now do.
  std::size_t TextEnd(std::size_t from) const {
    const std::size_t readable = end_ >= slack_ ? std::min(end_, end_ - slack_ + 1) : 0;
    std::size_t at = from - base_;
    while (at < readable - base_ && IsText(window_[at])) ++at;
    return base_ + at;
  }
  std::span<const std::uint8_t> Bytes(std::size_t from, std::size_t to) const {
    return window_.subspan(from - base_, to - from);
  }
  bool Waiting() const { return waiting_; }
  std::size_t At() const { return at_; }
  std::size_t Connection() const { return connection_; }
  std::uint8_t Take() { return ByteAt(at_++); }
  std::uint8_t ByteAt(std::size_t offset) const { return window_[offset - base_]; }
  void SkipTo(std::size_t offset) { at_ = offset; }

  // True when the command starting at `start` has its `length` bytes. If
  // more may come, false and the position goes back to the start to wait
  // for them; else it is reported as cut off and the rest of the
  // connection is used up.
  bool Has(std::size_t start, std::size_t length) {
    return start + length + slack_ <= end_ || Short(start, length);
  }

  // A finding at `offset`; its words are only made while findings are
  // listed, beyond that it is counted.
  template <typename Words>
  void Report(std::size_t offset, FindingKind kind, Words words) {
    Report(offset, kind, ContextReach, words);
  }

 private:
  // Has() when the command's bytes are not all there.
  bool Short(std::size_t start, std::size_t length);

  template <typename Words>
  void Report(std::size_t offset, FindingKind kind, std::size_t reach, const Words& words) {
    if (summary_.FindingsFull()) return summary_.CountFinding(kind);
    summary_.Add(StreamFinding{connection_, offset, kind, words(), BytesAround(window_, offset - base_, reach)});
  }

  std::span<const std::uint8_t> window_;
  std::size_t base_;
  std::size_t end_;
  std::size_t slack_;  // bytes that must follow a command before it is read
  std::size_t at_;
  bool ended_;
  bool waiting_ = false;
  std::size_t connection_;
  StreamSummary& summary_;
};

bool StreamInterpreter::Reader::Short(std::size_t start, std::size_t length) {
  if (!ended_) {
    waiting_ = true;
    at_ = start;
    return false;
  }
  const std::size_t arrived = end_ - start;
  // The bytes shown reach the end, where they are few.
  const std::size_t reach = std::max<std::size_t>(ContextReach, std::min<std::size_t>(arrived, 16));
  Report(start, FindingKind::CutOff, reach, [&] {
    return "command cut off by the end of the connection (" + std::to_string(arrived) + " of " +
           std::to_string(length) + " bytes)";
  });
  at_ = end_;
  return false;
}

StreamInterpreter::StreamInterpreter(PrintHead& head, StreamSummary& summary, SheetOutput& output,
                                     std::optional<int> fixedColumns)
    : head_(head), summary_(summary), output_(output), fixedColumns_(fixedColumns) {}

void StreamInterpreter::StartConnection() {
  summary_.StartConnection();
  window_.clear();
  base_ = at_ = end_ = 0;
  lineOverflowReported_ = false;
}

void StreamInterpreter::Feed(std::span<const std::uint8_t> bytes) {
  window_.insert(window_.end(), bytes.begin(), bytes.end());
  end_ += bytes.size();
  Interpret(false);
}

void StreamInterpreter::EndConnection() { Interpret(true); }

void StreamInterpreter::EndIdleConnection(std::chrono::seconds idle) {
  Interpret(true);
  if (summary_.FindingsFull()) return summary_.CountFinding(FindingKind::Idle);
  summary_.Add(StreamFinding{summary_.Connections, end_, FindingKind::Idle,
                             "connection closed by the printer: less than " + std::to_string(IdleFloorBytes) +
                                 " bytes in " + std::to_string(idle.count()) + " s",
                             BytesAround(window_, end_ - base_, ContextReach)});
}

void StreamInterpreter::InterpretConnection(std::span<const std::uint8_t> bytes) {
  StartConnection();
  Feed(bytes);
  EndConnection();
}

void StreamInterpreter::Interpret(bool ended) {
  Reader in(window_, base_, at_, ended, summary_.Connections, summary_);
  while (in.Ready()) {
    const std::size_t at = in.At();
    const std::uint8_t byte = in.Take();
    if (IsText(byte)) {
      // The whole run of text at once: text is most of a stream.
      const std::size_t end = in.TextEnd(at);
      Text(in, at, end);
      in.SkipTo(end);
      continue;
    }
    switch (byte) {
      case Esc:
        in.SkipTo(at);
        Escape(in);
        break;
      case CarriageReturn:
        head_.CarriageReturn();
        lineOverflowReported_ = false;
        break;
      case LineFeed:
        DeliverFed(head_.LineFeed(), at);
        break;
      case FormFeed:
        Deliver(head_.FormFeed(), at);
        lineOverflowReported_ = false;
        break;
      case CancelCondensed:
        break;  // printing is in pica already
      default:
        in.Report(at, FindingKind::ControlByte, [&] { return "control byte " + HexByte(byte) + " not understood"; });
        break;
    }
    if (in.Waiting()) break;
  }
  at_ = in.At();
  // What is read goes, but for the bytes a later finding may show.
  const std::size_t keepFrom = at_ > base_ + LookBehind ? at_ - LookBehind : base_;
  window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(keepFrom - base_));
  base_ = keepFrom;
}

void StreamInterpreter::Text(Reader& in, std::size_t start, std::size_t end) {
  const PrintHead::TextPrinted printed = head_.PrintText(in.Bytes(start, end));
  // What the head did not take, it did not take for one reason: the first
  // such byte is the one a finding names.
  const std::size_t at = start + printed.Count;
  switch (printed.Rest) {
    case PrintHead::Printed::Yes:
      return;
    case PrintHead::Printed::CarriageFull:
      if (lineOverflowReported_) return;
      lineOverflowReported_ = true;
      return in.Report(at, FindingKind::LineTooLong, [&] {
        return "line longer than the carriage (" + std::to_string(head_.CarriageColumns()) + " columns)";
      });
    case PrintHead::Printed::SheetFull:
      if (sheetFullReported_) return;
      sheetFullReported_ = true;
      return in.Report(at, FindingKind::SheetFull, [] {
        return "more than " + std::to_string(SheetGlyphLimit) + " characters on one sheet: the rest of it is not printed";
      });
  }
}

void StreamInterpreter::EndOfInput() {
  if (std::optional<PrinterSheet> sheet = head_.TakeUnejectedSheet()) Deliver(std::move(*sheet), 0);
}

void StreamInterpreter::DeliverFed(std::optional<PrinterSheet> sheet, std::size_t offset) {
  if (sheet) Deliver(std::move(*sheet), offset);
}

void StreamInterpreter::Deliver(PrinterSheet sheet, std::size_t offset) {
  sheetFullReported_ = false;
  const int columns =
      fixedColumns_.value_or(sheet.WidestColumns > NarrowCarriageColumns ? WideCarriageColumns : NarrowCarriageColumns);
  SheetDelivery delivered = output_.Deliver(sheet, columns);
  if (delivered.Error && !deliveryError_) deliveryError_ = delivered.Error;
  SummaryEntry entry;
  entry.What = SummaryEntry::Kind::Sheet;
  entry.Connection = summary_.Connections;
  entry.Offset = offset;
  entry.Sheet = sheet.Number;
  entry.Columns = columns;
  entry.Ejected = sheet.Ejected;
  entry.Picture = std::move(delivered.Picture);
  summary_.Add(std::move(entry));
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
      in.Report(start, FindingKind::Command, [&] { return "command ESC " + HexByte(letter) + " not understood"; });
      return;
  }
  if (!in.Has(start, 3)) return;
  const std::uint8_t parameter = in.Take();
  if (letter == 'J') return DeliverFed(head_.Advance(parameter), start);
  const std::optional<int> value = Digit(parameter, highest);
  if (!value) {
    in.Report(start + 2, FindingKind::Parameter, [&] { return std::string(name) + " " + HexByte(parameter) + " not understood"; });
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
    if (count != 3) return in.Report(start + 3, FindingKind::Length, [&] { return "character table command with " + std::to_string(count) + " bytes, not 3"; });
    if (!Digit(in.ByteAt(data), 3)) in.Report(data, FindingKind::Parameter, [&] { return "character table slot " + HexByte(in.ByteAt(data)) + " not understood"; });
    if (in.ByteAt(data + 1) != 1 || in.ByteAt(data + 2) != 0)
      in.Report(data + 1, FindingKind::Parameter, [&] { return "character table (" + HexByte(in.ByteAt(data + 1)) + ", " + HexByte(in.ByteAt(data + 2)) +
                              ") not known: only (01, 00), code page 437"; });
    return;
  }
  if (letter == 'G') {
    if (count != 1) return in.Report(start + 3, FindingKind::Length, [&] { return "graphics mode command with " + std::to_string(count) + " bytes, not 1"; });
    if (!Digit(in.ByteAt(data), 1)) in.Report(data, FindingKind::Parameter, [&] { return "graphics mode " + HexByte(in.ByteAt(data)) + " not understood"; });
    return;
  }
  in.Report(start, FindingKind::Command, [&] { return "command ESC ( " + HexByte(letter) + " not understood"; });
}

void StreamInterpreter::Extended(Reader& in) {
  const std::size_t start = in.At();
  if (!in.Has(start, ExtendedHeadBytes)) return;
  const std::size_t len = in.ByteAt(start + 3);
  if (!in.Has(start, ExtendedHeadBytes + len)) return;
  in.SkipTo(start + ExtendedHeadBytes + len);  // the printer finds the end by LEN
  if (in.ByteAt(start + 2) != 0) return in.Report(start + 2, FindingKind::Data, [&] { return "extended command byte 2 is " + HexByte(in.ByteAt(start + 2)) + ", not 00"; });
  if (in.ByteAt(start + 4) != 0) return in.Report(start + 4, FindingKind::Data, [&] { return "extended command byte 4 is " + HexByte(in.ByteAt(start + 4)) + ", not 00"; });
  if (len < 2) return in.Report(start + 3, FindingKind::Length, [&] { return "extended command LEN " + std::to_string(len) + " leaves no room for the code"; });

  const std::uint8_t code = in.ByteAt(start + 5);
  const std::uint8_t complement = in.ByteAt(start + 6);
  if (complement != static_cast<std::uint8_t>(255 - code))
    return in.Report(start + 6, FindingKind::Complement, [&] { return "complement byte " + HexByte(complement) + " does not match code " + HexByte(code) +
                                    " (expected " + HexByte(static_cast<std::uint8_t>(255 - code)) + ")"; });
  if (code > ColourRunCode) return in.Report(start + 5, FindingKind::Command, [&] { return "extended command code " + HexByte(code) + " not understood"; });
  const std::size_t expectedLen = code == BidiOffsetCode ? 6 : 5;
  if (len != expectedLen)
    return in.Report(start + 3, FindingKind::Length, [&] { return "extended command LEN " + std::to_string(len) + " does not fit code " +
                                    std::to_string(code) + " (expected " + std::to_string(expectedLen) + ")"; });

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
        return in.Report(i, FindingKind::Data, [&] { return "offset command data byte " + HexByte(in.ByteAt(i)) + ", not " + HexByte(expected); });
    }
    const std::int16_t v = OffsetValue(in.ByteAt(value), in.ByteAt(value + 1));
    const int limit = bidi ? BidiOffsetLimit : ColourOffsetLimit;
    if (v < -limit || v > limit)
      return in.Report(value, FindingKind::OffsetRange, [&] { return std::string(bidi ? "bidirectional" : "black/colour") + " offset " + std::to_string(v) +
                                  " outside -" + std::to_string(limit) + ".." + std::to_string(limit); });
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
      return in.Report(data, FindingKind::Data, [&] { return "run command data " + HexByte(in.ByteAt(data)) + " " + HexByte(in.ByteAt(data + 1)) +
                                 " not understood"; });
    const std::uint8_t which = in.ByteAt(data + 2);
    if (which != startValue && which != endValue)
      return in.Report(data + 2, FindingKind::Parameter, [&] { return "run command " + HexByte(which) + " is neither start nor end"; });
    entry.What = which == startValue ? SummaryEntry::Kind::RunStart : SummaryEntry::Kind::RunEnd;
    entry.Set = mono ? ModelSet::Mono : ModelSet::Colour;
  }
  summary_.Add(std::move(entry));
}

}  // namespace marletcal
