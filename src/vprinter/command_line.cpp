#include "vprinter/command_line.h"

#include <getopt.h>

#include <array>
#include <charconv>
#include <system_error>
#include <vector>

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

// What getopt_long hands back for each long option.
enum Option : int {
  Help = 'h',
  Serve = 256,
  Mode,
  Listen,
  IdleTimeout,
  Out,
  PaperOption,
  NoRender,
  Columns,
  BidiError,
  ColourError,
  Font,
  Version,
};

constexpr std::array<option, 14> LongOptions = {{
    {"serve", required_argument, nullptr, Serve},
    {"mode", required_argument, nullptr, Mode},
    {"listen", required_argument, nullptr, Listen},
    {"idle-timeout", required_argument, nullptr, IdleTimeout},
    {"out", required_argument, nullptr, Out},
    {"paper", required_argument, nullptr, PaperOption},
    {"no-render", no_argument, nullptr, NoRender},
    {"columns", required_argument, nullptr, Columns},
    {"bidi-error", required_argument, nullptr, BidiError},
    {"colour-error", required_argument, nullptr, ColourError},
    {"font", required_argument, nullptr, Font},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {nullptr, 0, nullptr, 0},
}};

// The option as the user wrote it, without a value after '='.
std::string Written(std::string_view argument) { return std::string(argument.substr(0, argument.find('='))); }

}  // namespace

Paper DefaultPaper(Language buildLanguage) { return buildLanguage == Language::English ? Paper::Letter : Paper::A4; }

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments, Paper defaultPaper) {
  ParsedCommandLine parsed;
  VprinterOptions options;
  options.Sheets = defaultPaper;
  bool modeGiven = false;
  bool idleTimeoutGiven = false;
  auto fail = [&parsed](std::string message) {
    parsed.Error = std::move(message);
    return parsed;
  };

  // getopt_long wants argv as the C library knows it: a program name first,
  // then writable strings.
  std::vector<std::string> words{"marletcal-vprinter"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  optind = 0;  // a fresh scan, also on a second call
  opterr = 0;  // the messages are this program's own
  while (true) {
    const int found = getopt_long(argc, argv.data(), ":h", LongOptions.data(), nullptr);
    if (found == -1) break;
    // The option getopt_long just read is the word before optind.
    const char* last = argv[static_cast<std::size_t>(optind - 1)];
    const std::string_view word = last != nullptr ? std::string_view(last) : "";
    if (found == '?') {
      if (!word.starts_with("--")) return fail("unknown option -" + std::string(1, static_cast<char>(optopt)));
      if (word.find('=') != std::string_view::npos) {
        for (const option& o : LongOptions)
          if (o.name != nullptr && o.has_arg == no_argument && Written(word) == std::string("--") + o.name)
            return fail(Written(word) + " takes no value");
      }
      return fail("unknown option " + Written(word));
    }
    if (found == ':') return fail(Written(word) + " needs a value");
    const std::string_view value = optarg != nullptr ? std::string_view(optarg) : "";
    switch (found) {
      case Help:
        parsed.Help = true;
        return parsed;
      case Version:
        parsed.Version = true;
        return parsed;
      case NoRender:
        options.Render = false;
        break;
      case Serve:
        options.ServeFifo = value;
        break;
      case Mode: {
        const auto mode = NumberFrom<unsigned>(value, 8);
        if (!mode || *mode > 0777) return fail("--mode wants octal permissions such as 0660, not '" + std::string(value) + "'");
        options.FifoMode = static_cast<mode_t>(*mode);
        modeGiven = true;
        break;
      }
      case Out:
        options.OutputFolder = value;
        break;
      case Columns: {
        const auto columns = NumberFrom<int>(value);
        if (!columns || (*columns != 80 && *columns != 136)) return fail("--columns is 80 or 136, not '" + std::string(value) + "'");
        options.Columns = columns;
        break;
      }
      case Listen:
        options.Listen = ParseListenAddress(value);
        if (!options.Listen) return fail("--listen wants [HOST:]PORT such as 127.0.0.1:9100, not '" + std::string(value) + "'");
        break;
      case IdleTimeout: {
        const auto seconds = NumberFrom<int>(value);
        if (!seconds || *seconds < 1 || *seconds > MaxIdleTimeout.count())
          return fail("--idle-timeout wants whole seconds from 1 to " + std::to_string(MaxIdleTimeout.count()) +
                      ", not '" + std::string(value) + "'");
        options.IdleTimeout = std::chrono::seconds(*seconds);
        idleTimeoutGiven = true;
        break;
      }
      case PaperOption:
        if (value != "a4" && value != "letter") return fail("--paper is a4 or letter, not '" + std::string(value) + "'");
        options.Sheets = value == "a4" ? Paper::A4 : Paper::Letter;
        break;
      case Font:
        options.FontPath = value;
        break;
      case BidiError:
      case ColourError: {
        const std::string name = found == BidiError ? "--bidi-error" : "--colour-error";
        const auto error = NumberFrom<int>(value);
        if (!error || *error < -100 || *error > 100)
          return fail(name + " wants a whole number of steps, not '" + std::string(value) + "'");
        (found == BidiError ? options.Faults.BidiError : options.Faults.ColourError) = *error;
        break;
      }
      default:
        return fail("unknown option " + Written(word));
    }
  }
  // What is left, after the options or after "--", is the input file.
  for (int i = optind; i < argc; ++i) {
    if (!options.InputFile.empty()) return fail("only one input file");
    options.InputFile = argv[static_cast<std::size_t>(i)];
  }
  const int sources = (options.InputFile.empty() ? 0 : 1) + (options.ServeFifo.empty() ? 0 : 1) + (options.Listen ? 1 : 0);
  if (sources != 1) return fail("give one of a FILE to read, --serve FIFO or --listen [HOST:]PORT");
  if (modeGiven && options.ServeFifo.empty()) return fail("--mode belongs to --serve");
  if (idleTimeoutGiven && !options.Listen) return fail("--idle-timeout belongs to --listen");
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
  --idle-timeout S    close a --listen connection that brings less than 1 KiB
                      in S seconds (default 60), as a problem, and take the
                      next one
  --out DIR           folder for the pictures sheet-001.png ... (default .);
                      one that already holds a sheet is refused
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

An option's value follows it as the next word or after '=' (--listen=9100);
"--" ends the options, so that a FILE may begin with '-'.

Exit status: 0 every byte understood, 1 something was not (the first 1000
problems are listed with their byte offset and the bytes around them, the
rest counted by kind), 2 usage or system error, memory running out included.
)";
}

}  // namespace marletcal
