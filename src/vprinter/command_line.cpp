#include "vprinter/command_line.h"

#include <charconv>
#include <system_error>

namespace marletcal {
namespace {

template <typename Number>
std::optional<Number> NumberFrom(std::string_view text, int base = 10) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (error != std::errc{} || stop != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

Paper DefaultPaper(std::string_view buildLanguage) { return buildLanguage == "English" ? Paper::Letter : Paper::A4; }

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments, Paper defaultPaper) {
  ParsedCommandLine parsed;
  VprinterOptions options;
  options.Sheets = defaultPaper;
  bool modeGiven = false;
  auto fail = [&parsed](std::string message) {
    parsed.Error = std::move(message);
    return parsed;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      parsed.Help = true;
      return parsed;
    }
    if (argument == "--version") {
      parsed.Version = true;
      return parsed;
    }
    if (argument == "--no-render") {
      options.Render = false;
      continue;
    }
    const bool takesValue = argument == "--serve" || argument == "--mode" || argument == "--out" ||
                            argument == "--columns" || argument == "--bidi-error" ||
                            argument == "--colour-error" || argument == "--font" ||
                            argument == "--listen" || argument == "--paper";
    if (takesValue) {
      if (i + 1 >= arguments.size()) return fail(std::string(argument) + " needs a value");
      const std::string_view value = arguments[++i];
      if (argument == "--serve") {
        options.ServeFifo = value;
      } else if (argument == "--mode") {
        const auto mode = NumberFrom<unsigned>(value, 8);
        if (!mode || *mode > 0777) return fail("--mode wants octal permissions such as 0660, not '" + std::string(value) + "'");
        options.FifoMode = static_cast<mode_t>(*mode);
        modeGiven = true;
      } else if (argument == "--out") {
        options.OutputFolder = value;
      } else if (argument == "--columns") {
        const auto columns = NumberFrom<int>(value);
        if (!columns || (*columns != 80 && *columns != 136)) return fail("--columns is 80 or 136, not '" + std::string(value) + "'");
        options.Columns = columns;
      } else if (argument == "--listen") {
        options.Listen = ParseListenAddress(value);
        if (!options.Listen) return fail("--listen wants [HOST:]PORT such as 127.0.0.1:9100, not '" + std::string(value) + "'");
      } else if (argument == "--paper") {
        if (value != "a4" && value != "letter") return fail("--paper is a4 or letter, not '" + std::string(value) + "'");
        options.Sheets = value == "a4" ? Paper::A4 : Paper::Letter;
      } else if (argument == "--font") {
        options.FontPath = value;
      } else {
        const auto error = NumberFrom<int>(value);
        if (!error || *error < -100 || *error > 100)
          return fail(std::string(argument) + " wants a whole number of steps, not '" + std::string(value) + "'");
        (argument == "--bidi-error" ? options.Faults.BidiError : options.Faults.ColourError) = *error;
      }
      continue;
    }
    if (argument.size() > 1 && argument[0] == '-') return fail("unknown option " + std::string(argument));
    if (!options.InputFile.empty()) return fail("only one input file");
    options.InputFile = argument;
  }
  const int sources = (options.InputFile.empty() ? 0 : 1) + (options.ServeFifo.empty() ? 0 : 1) + (options.Listen ? 1 : 0);
  if (sources != 1) return fail("give one of a FILE to read, --serve FIFO or --listen [HOST:]PORT");
  if (modeGiven && options.ServeFifo.empty()) return fail("--mode belongs to --serve");
  parsed.Run = std::move(options);
  return parsed;
}

std::string HelpText(std::string_view defaultPaperName) {
  return R"(Usage: marletcal-vprinter [OPTIONS] FILE
       marletcal-vprinter [OPTIONS] --serve FIFO
       marletcal-vprinter [OPTIONS] --listen [HOST:]PORT

A virtual printer for marletcal: reads the printer byte stream, checks every
command, lists the jobs, run commands and offsets it received, and renders
each sheet as a PNG picture. "-" as FILE reads standard input.

  --serve FIFO        create the FIFO and serve it, one connection per writer,
                      until SIGINT or SIGTERM; the FIFO is removed at the end
  --mode MODE         permissions of the FIFO, octal (default 0660)
  --listen [HOST:]PORT  serve a raw TCP printer port (HOST default 127.0.0.1),
                      one connection after another, until SIGINT or SIGTERM
  --out DIR           folder for the pictures sheet-001.png ... (default .);
                      a picture already there is never overwritten
  --paper PAPER       a4 or letter: the length of a sheet (default: )" +
         std::string(defaultPaperName) + R"()
  --no-render         check and list only; write no pictures
  --columns N         carriage width, 80 or 136 (default: from the widest line)
  --bidi-error E      bidirectional error in steps (default 6): lines printed
                      right to left land E - offset steps off
  --colour-error C    black/colour error in steps (default -2): coloured lines
                      land C - offset steps off the black ones
  --font FILE         monospace font (default
                      /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
  --help, --version

Exit status: 0 every byte understood, 1 something was not (the first 1000
problems are listed with their byte offset and the bytes around them, the
rest counted by kind), 2 usage or system error, memory running out included.
)";
}

}  // namespace marletcal
