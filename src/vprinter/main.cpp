// marletcal-vprinter: a virtual printer that checks and pictures the byte
// streams marletcal sends.
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "session/build_config.h"
#include "vprinter/command_line.h"
#include "vprinter/fifo_server.h"
#include "vprinter/input_file.h"
#include "vprinter/print_head.h"
#include "vprinter/rendered_sheets.h"
#include "vprinter/stream_interpreter.h"
#include "vprinter/stream_summary.h"

namespace marletcal {
namespace {

constexpr int ExitUnderstood = 0;
constexpr int ExitNotUnderstood = 1;
constexpr int ExitTrouble = 2;

int Trouble(const std::string& message) {
  std::cerr << "marletcal-vprinter: " << message << '\n';
  return ExitTrouble;
}

int RunVirtualPrinter(const VprinterOptions& options) {
  std::unique_ptr<SheetOutput> output;
  if (options.Render) {
    auto rendered = std::make_unique<RenderedSheets>(options.OutputFolder, options.FontPath);
    if (const std::string error = rendered->Error(); !error.empty()) return Trouble(error);
    output = std::move(rendered);
  } else {
    output = std::make_unique<DiscardedSheets>();
  }
  PrintHead head(options.Faults, options.Columns.value_or(WideCarriageColumns));
  StreamSummary summary;
  StreamInterpreter interpreter(head, summary, *output, options.Columns);

  const auto interpret = [&](std::span<const std::uint8_t> bytes) {
    interpreter.InterpretConnection(bytes);
    std::cout << FormatConnection(summary, summary.Connections, bytes.size()) << std::flush;
  };

  if (!options.ServeFifo.empty()) {
    FifoServer server(options.ServeFifo, options.FifoMode);
    if (!server.Error().empty()) return Trouble(server.Error());
    std::cout << "serving " << options.ServeFifo << "; stop with Ctrl+C or SIGTERM\n" << std::flush;
    if (const std::string error = server.Serve(interpret); !error.empty()) return Trouble(error);
  } else {
    const auto bytes = ReadInputFile(options.InputFile);
    if (!bytes) return Trouble("cannot read " + options.InputFile);
    interpret(*bytes);
  }

  const std::size_t before = summary.Entries.size();
  interpreter.EndOfInput();
  for (std::size_t i = before; i < summary.Entries.size(); ++i) {
    std::cout << "at the end of the input: " << DescribeEntry(summary.Entries[i]) << '\n';
    if (!summary.Entries[i].Picture.empty()) std::cout << "    picture: " << summary.Entries[i].Picture << '\n';
  }
  std::cout << FormatTotals(summary) << std::flush;
  if (!interpreter.DeliveryError().empty()) return Trouble(interpreter.DeliveryError());
  return summary.Findings.empty() ? ExitUnderstood : ExitNotUnderstood;
}

}  // namespace
}  // namespace marletcal

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const marletcal::ParsedCommandLine parsed = marletcal::ParseCommandLine(arguments);
  if (parsed.Help) {
    std::cout << marletcal::HelpText();
    return 0;
  }
  if (parsed.Version) {
    std::cout << "marletcal-vprinter " << marletcal::VersionNumber << '\n';
    return 0;
  }
  if (!parsed.Run) {
    std::cerr << "marletcal-vprinter: " << parsed.Error << "\nTry 'marletcal-vprinter --help'.\n";
    return 2;
  }
  return marletcal::RunVirtualPrinter(*parsed.Run);
}
