#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vprinter/print_head.h"
#include "vprinter/sheet_output.h"
#include "vprinter/stream_summary.h"

namespace marletcal {

inline constexpr int NarrowCarriageColumns = 80;
inline constexpr int WideCarriageColumns = 136;

// Reads the printer byte stream as the printer does: each command drives the
// print head, every run command, offset and ejected sheet goes into the
// summary, and every byte that is not understood becomes a finding with its
// offset. The printer's state carries over from one connection to the next;
// a command never does.
//
// A connection is fed in pieces as it arrives and interpreted as far as it
// can be; only an unfinished command and a few bytes either side of the
// position (for the findings' context) are kept, so memory does not grow
// with the stream.
class StreamInterpreter {
 public:
  // `fixedColumns`: the carriage width; without it each sheet is as wide as
  // its longest line needs (80 or 136 columns).
  StreamInterpreter(PrintHead& head, StreamSummary& summary, SheetOutput& output,
                    std::optional<int> fixedColumns = std::nullopt);

  void StartConnection();
  void Feed(std::span<const std::uint8_t> bytes);
  // The rest of the connection: a command it cuts off is a finding.
  void EndConnection();
  // The rest of a connection the printer closed because it brought too
  // little for `idle`: that is a finding too, at the end of what came.
  void EndIdleConnection(std::chrono::seconds idle);
  // The bytes of the current (or the last) connection so far.
  std::size_t ConnectionBytes() const { return end_; }

  // A whole connection at once.
  void InterpretConnection(std::span<const std::uint8_t> bytes);
  // A sheet left in the printer when the input ends is delivered too.
  void EndOfInput();

  // Set when a sheet could not be delivered (a picture not written).
  const VprinterError& DeliveryError() const { return deliveryError_; }

 private:
  class Reader;

  void Interpret(bool ended);
  void Deliver(PrinterSheet sheet, std::size_t offset);
  void DeliverFed(std::optional<PrinterSheet> sheet, std::size_t offset);
  // The text bytes from `start` to `end`.
  void Text(Reader& in, std::size_t start, std::size_t end);
  void Escape(Reader& in);
  void Extended(Reader& in);
  void Parenthesised(Reader& in);

  PrintHead& head_;
  StreamSummary& summary_;
  SheetOutput& output_;
  std::optional<int> fixedColumns_;
  VprinterError deliveryError_;

  // The connection's bytes from offset base_ on; at_ is the next to read.
  std::vector<std::uint8_t> window_;
  std::size_t base_ = 0;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool lineOverflowReported_ = false;
  bool sheetFullReported_ = false;
};

}  // namespace marletcal
