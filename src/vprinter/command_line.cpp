#include "vprinter/command_line.h"

#include "vprinter/vprinter_messages.h"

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

Paper DefaultPaper(std::string_view buildLanguage) { return buildLanguage == "English" ? Paper::Letter : Paper::A4; }

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments, Paper defaultPaper,
                                   std::string_view language) {
  const VprinterMessages& said = VprinterMessagesIn(language);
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
      if (!word.starts_with("--")) return fail(FilledIn(said.UnknownOption, {{"OPTION", "-" + std::string(1, static_cast<char>(optopt))}}));
      if (word.find('=') != std::string_view::npos) {
        for (const option& o : LongOptions)
          if (o.name != nullptr && o.has_arg == no_argument && Written(word) == std::string("--") + o.name)
            return fail(FilledIn(said.TakesNoValue, {{"OPTION", Written(word)}}));
      }
      return fail(FilledIn(said.UnknownOption, {{"OPTION", Written(word)}}));
    }
    if (found == ':') return fail(FilledIn(said.NeedsValue, {{"OPTION", Written(word)}}));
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
        if (!mode || *mode > 0777) return fail(FilledIn(said.BadMode, {{"VALUE", value}}));
        options.FifoMode = static_cast<mode_t>(*mode);
        modeGiven = true;
        break;
      }
      case Out:
        options.OutputFolder = value;
        break;
      case Columns: {
        const auto columns = NumberFrom<int>(value);
        if (!columns || (*columns != 80 && *columns != 136)) return fail(FilledIn(said.BadColumns, {{"VALUE", value}}));
        options.Columns = columns;
        break;
      }
      case Listen:
        options.Listen = ParseListenAddress(value);
        if (!options.Listen) return fail(FilledIn(said.BadListen, {{"VALUE", value}}));
        break;
      case IdleTimeout: {
        const auto seconds = NumberFrom<int>(value);
        if (!seconds || *seconds < 1 || *seconds > MaxIdleTimeout.count())
          return fail(FilledIn(said.BadIdleTimeout, {{"MAX", std::to_string(MaxIdleTimeout.count())}, {"VALUE", value}}));
        options.IdleTimeout = std::chrono::seconds(*seconds);
        idleTimeoutGiven = true;
        break;
      }
      case PaperOption:
        if (value != "a4" && value != "letter") return fail(FilledIn(said.BadPaper, {{"VALUE", value}}));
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
          return fail(FilledIn(said.BadSteps, {{"OPTION", name}, {"VALUE", value}}));
        (found == BidiError ? options.Faults.BidiError : options.Faults.ColourError) = *error;
        break;
      }
      default:
        return fail(FilledIn(said.UnknownOption, {{"OPTION", Written(word)}}));
    }
  }
  // What is left, after the options or after "--", is the input file.
  for (int i = optind; i < argc; ++i) {
    if (!options.InputFile.empty()) return fail(std::string(said.OneInputFile));
    options.InputFile = argv[static_cast<std::size_t>(i)];
  }
  const int sources = (options.InputFile.empty() ? 0 : 1) + (options.ServeFifo.empty() ? 0 : 1) + (options.Listen ? 1 : 0);
  if (sources != 1) return fail(std::string(said.OneSource));
  if (modeGiven && options.ServeFifo.empty()) return fail(std::string(said.ModeWithoutServe));
  if (idleTimeoutGiven && !options.Listen) return fail(std::string(said.IdleTimeoutWithoutListen));
  parsed.Run = std::move(options);
  return parsed;
}

std::string HelpText(std::string_view defaultPaperName, std::string_view language) {
  return FilledIn(VprinterMessagesIn(language).Help, {{"PAPER", defaultPaperName}});
}

}  // namespace marletcal
