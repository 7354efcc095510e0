#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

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
class StreamInterpreter {
 public:
  // `fixedColumns`: the carriage width; without it each sheet is as wide as
  // its longest line needs (80 or 136 columns).
  StreamInterpreter(PrintHead& head, StreamSummary& summary, SheetOutput& output,
                    std::optional<int> fixedColumns = std::nullopt);

  void InterpretConnection(std::span<const std::uint8_t> bytes);
  // A sheet left in the printer when the input ends is delivered too.
  void EndOfInput();

  // Set when a sheet could not be delivered (a picture not written).
  const std::string& DeliveryError() const { return deliveryError_; }

 private:
  class Reader;

  void Deliver(PrinterSheet sheet, std::size_t offset);
  void Escape(Reader& in);
  void Extended(Reader& in);
  void Parenthesised(Reader& in);

  PrintHead& head_;
  StreamSummary& summary_;
  SheetOutput& output_;
  std::optional<int> fixedColumns_;
  std::string deliveryError_;
};

}  // namespace marletcal
