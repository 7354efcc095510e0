// marletcal-vprinter: a virtual printer that checks and pictures the byte
// streams marletcal sends.
#include <cstdio>
#include <algorithm>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "catalogue/messages/messages.h"
#include "session/build_config.h"
#include "vprinter/command_line.h"
#include "vprinter/fifo_server.h"
#include "vprinter/input_file.h"
#include "vprinter/print_head.h"
#include "vprinter/rendered_sheets.h"
#include "vprinter/socket_server.h"
#include "vprinter/stream_interpreter.h"
#include "vprinter/stream_summary.h"

namespace marletcal {
namespace {

// The exit status tells a stream without findings (0) from one with findings (1) and from a run
// that failed (2). Trouble outranks findings: a run with both ends with 2.
constexpr int ExitUnderstood = 0;
constexpr int ExitNotUnderstood = 1;
constexpr int ExitTrouble = 2;

int Trouble(const VprinterError& error) {
  std::cerr << "marletcal-vprinter: " << Worded(error, BuildLanguage) << '\n';
  return ExitTrouble;
}

// Each connection into the interpreter as it arrives, and its part of the
// summary printed once it has ended.
// The pictures it names are written by then.
class InterpretedConnections final : public ConnectionSink {
 public:
  // Keeps references only, so the interpreter, the summary and the output must outlive this
  // object.
  InterpretedConnections(StreamInterpreter& interpreter, StreamSummary& summary, SheetOutput& output)
      : interpreter_(interpreter), summary_(summary), output_(output) {}
  void Start() override { interpreter_.StartConnection(); }
  void Data(std::span<const std::uint8_t> bytes) override { interpreter_.Feed(bytes); }
  // The interpreter closes the connection first, so that what it adds to the summary in doing so
  // is part of what is printed.
  void End() override {
    interpreter_.EndConnection();
    Summarise();
  }
  void EndIdle(std::chrono::seconds idle) override {
    interpreter_.EndIdleConnection(idle);
    Summarise();
  }
  // A picture that could not be written is named nowhere.
  void FlushSheets() {
    // Looks through the entries of all connections so far, not just the latest, and blanks each
    // picture name found among the failed ones.
    SheetOutput::Flushed flushed = output_.Flush();
    for (SummaryEntry& entry : summary_.Entries)
      if (std::find(flushed.FailedPictures.begin(), flushed.FailedPictures.end(), entry.Picture) !=
          flushed.FailedPictures.end())
        entry.Picture.clear();
    // Only the first error is kept; those of later flushes are dropped.
    if (!outputError_) outputError_ = std::move(flushed.Error);
  }
  // The first sheet that could not be written, if any.
  const VprinterError& OutputError() const {
    // An error the interpreter met on delivery takes precedence over one found by a flush.
    return interpreter_.DeliveryError() ? interpreter_.DeliveryError() : outputError_;
  }

 private:
  // The flush has to come before the formatting, which would otherwise name pictures that turn out
  // not to have been written.
  void Summarise() {
    FlushSheets();
    std::cout << FormatConnection(summary_, summary_.Connections, interpreter_.ConnectionBytes()) << std::flush;
  }

  StreamInterpreter& interpreter_;
  StreamSummary& summary_;
  SheetOutput& output_;
  VprinterError outputError_;
};

// Picks the source by what is set: the FIFO first, then the TCP port, and the input file when
// neither is given. A server that could not be set up returns its error before the line saying
// that it serves is printed.
VprinterError Serve(const VprinterOptions& options, ConnectionSink& sink) {
  if (!options.ServeFifo.empty()) {
    FifoServer server(options.ServeFifo, options.FifoMode);
    if (server.Error()) return server.Error();
    // Flushed at once, because Serve returns only at a stop signal or an error and the line would
    // otherwise sit in the buffer when the output is not a terminal.
    std::cout << "serving " << options.ServeFifo << "; stop with Ctrl+C or SIGTERM\n" << std::flush;
    return server.Serve(sink);
  }
  if (options.Listen) {
    SocketServer server(*options.Listen, options.IdleTimeout);
    if (server.Error()) return server.Error();
    std::cout << "listening on " << server.Where() << "; stop with Ctrl+C or SIGTERM\n" << std::flush;
    return server.Serve(sink);
  }
  return ReadInputFile(options.InputFile, sink);
}

// Builds the chain from sheet output to print head to interpreter, runs the source to its end,
// then reports what is left over and the totals. The objects are declared in the order in which
// they refer to each other, so each is destroyed before those it uses.
int RunVirtualPrinter(const VprinterOptions& options) {
  std::unique_ptr<SheetOutput> output;
  if (options.Render) {
    // Held by its own type until Error() has been asked; only a working renderer becomes the
    // output.
    auto rendered =
        std::make_unique<RenderedSheets>(options.OutputFolder, options.FontPath, std::thread::hardware_concurrency());
    if (const VprinterError& error = rendered->Error()) return Trouble(error);
    output = std::move(rendered);
  } else {
    output = std::make_unique<DiscardedSheets>();
  }
  // Without a given width the head gets the wide carriage, while the interpreter below gets the
  // optional itself and can tell that none was given. Without rendering the head only counts
  // characters, as no picture will need their places.
  PrintHead head(options.Faults, options.Columns.value_or(WideCarriageColumns), options.Sheets,
                 options.Render ? PrintHead::Characters::Placed : PrintHead::Characters::Counted);
  StreamSummary summary;
  StreamInterpreter interpreter(head, summary, *output, options.Columns);
  InterpretedConnections connections(interpreter, summary, *output);
  // An error that ends the serving skips the end-of-input entries and the totals.
  if (const VprinterError error = Serve(options, connections)) return Trouble(error);

  // Marks where the entries of the connections end. With 5 entries before EndOfInput and 7 after
  // it, the loop prints entries 5 and 6, which no connection's summary has shown. The flush in
  // between clears the names of failed pictures before they are printed.
  const std::size_t before = summary.Entries.size();
  interpreter.EndOfInput();
  connections.FlushSheets();
  for (std::size_t i = before; i < summary.Entries.size(); ++i) {
    std::cout << "at the end of the input: " << DescribeEntry(summary.Entries[i]) << '\n';
    if (!summary.Entries[i].Picture.empty()) std::cout << "    picture: " << summary.Entries[i].Picture << '\n';
  }
  std::cout << FormatTotals(summary) << std::flush;
  // Checked after the totals, so a failed picture does not cost the user the summary.
  if (connections.OutputError()) return Trouble(connections.OutputError());
  return summary.FindingCount() == 0 ? ExitUnderstood : ExitNotUnderstood;
}

}  // namespace
}  // namespace marletcal

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const marletcal::Paper paper = marletcal::DefaultPaper(marletcal::BuildLanguage);
    const marletcal::ParsedCommandLine parsed = marletcal::ParseCommandLine(arguments, paper, marletcal::BuildLanguage);
    if (parsed.Help) {
      std::cout << marletcal::HelpText(paper == marletcal::Paper::A4 ? "a4" : "letter", marletcal::BuildLanguage);
      return 0;
    }
    if (parsed.Version) {
      std::cout << "marletcal-vprinter " << marletcal::VersionNumber << '\n';
      return 0;
    }
    // Neither help nor version nor a run: a usage error, with the same status as other trouble.
    if (!parsed.Run) {
      std::cerr << "marletcal-vprinter: " << parsed.Error << '\n'
                << marletcal::Text(marletcal::Message::VprinterTryHelp, marletcal::BuildLanguage) << '\n';
      return 2;
    }
    return marletcal::RunVirtualPrinter(*parsed.Run);
  } catch (const std::bad_alloc&) {
    // What is left of the summary may not fit either: only the reason.
    static constexpr std::string_view Program = "marletcal-vprinter: ";
    const std::string_view reason = marletcal::Text(marletcal::Message::OutOfMemory, marletcal::BuildLanguage);
    // Written with C stdio straight from string views, so no string has to be built when memory
    // has run out.
    std::fwrite(Program.data(), 1, Program.size(), stderr);
    std::fwrite(reason.data(), 1, reason.size(), stderr);
    std::fputc('\n', stderr);
    return 2;
  }
}
