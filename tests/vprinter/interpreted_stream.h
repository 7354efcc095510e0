#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "printer/device_doubles.h"
#include "session/bytes.h"
#include "vprinter/fault_model.h"
#include "vprinter/print_head.h"
#include "vprinter/sheet_output.h"
#include "vprinter/stream_interpreter.h"
#include "vprinter/stream_summary.h"

namespace marletcal::test {

// Keeps every delivered sheet with the page width it was given.
class KeptSheets final : public SheetOutput {
 public:
  struct Kept {
    PrinterSheet Sheet;
    int Columns;
  };
  std::vector<Kept> Sheets;
  SheetDelivery Deliver(const PrinterSheet& sheet, int columns) override {
    Sheets.push_back({sheet, columns});
    return {};
  }
};

inline std::span<const std::uint8_t> AsBytes(const Bytes& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// The virtual printer over the given connections, input ended.
struct InterpretedStream {
  explicit InterpretedStream(const std::vector<Bytes>& connections, FaultModel faults = {},
                             std::optional<int> columns = std::nullopt, Paper paper = Paper::Letter)
      : Head(faults, columns.value_or(WideCarriageColumns), paper), Interpreter(Head, Summary, Output, columns) {
    for (const Bytes& c : connections) Interpreter.InterpretConnection(AsBytes(c));
    Interpreter.EndOfInput();
  }

  std::vector<std::string> Described() const {
    std::vector<std::string> lines;
    for (const SummaryEntry& e : Summary.Entries) lines.push_back(DescribeEntry(e));
    return lines;
  }

  PrintHead Head;
  StreamSummary Summary;
  KeptSheets Output;
  StreamInterpreter Interpreter;
};

// A capture device's stream cut where the device was opened: one piece per
// connection, as a FIFO reader sees them.
inline std::vector<Bytes> ConnectionsOf(const DeviceLog& log) {
  std::vector<std::size_t> starts;
  for (const DeviceLog::Event& e : log.Events)
    if (e.What == "open") starts.push_back(e.At);
  std::vector<Bytes> pieces;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : log.Stream.size();
    pieces.push_back(log.Stream.substr(starts[i], end - starts[i]));
  }
  return pieces;
}

}  // namespace marletcal::test
