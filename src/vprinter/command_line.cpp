/*
 * Turns the words of the command line into a ParsedCommandLine, leaving the splitting to
 * getopt_long. Each option's value is checked as it is read, and the first bad one ends the parse
 * with a message in the requested language. Rules that span several options, such as exactly one
 * input source, wait until all words are read. The scan works through the C library's globals
 * optind, opterr, optopt and optarg, so two parses must not run at the same time.
 */
#include "vprinter/command_line.h"

#include <getopt.h>

#include <array>
#include <charconv>
#include <system_error>
#include <vector>

#include "catalogue/messages/messages.h"

namespace marletcal {
namespace {

template <typename Number>
std::optional<Number> NumberFrom(std::string_view text, int base = 10) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  // from_chars stops at the first character it cannot use, so the test of stop against end refuses
  // trailing text such as "80x". A number too large for the type comes back as an error.
  if (error != std::errc{} || stop != end || text.empty()) return std::nullopt;
  return value;
}

// What getopt_long hands back for each long option.
enum Option : int {
  Help = 'h',
  // Numbers from 256 up lie above every character code, so no long option can be confused with the
  // 'h', '?' or ':' that getopt_long returns. Help shares 'h' so that -h and --help reach the same
  // case.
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

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments, Paper defaultPaper,
                                   Language language) {
  ParsedCommandLine parsed;
  VprinterOptions options;
  options.Sheets = defaultPaper;
  bool modeGiven = false;
  bool idleTimeoutGiven = false;
  // The error in the language asked for, filled in.
  auto fail = [&parsed, language](Message message, std::initializer_list<std::string_view> values = {}) {
    parsed.Error = Text(message, language, values);
    return parsed;
  };

  // getopt_long wants argv as the C library knows it: a program name first,
  // then writable strings.
  std::vector<std::string> words{"marletcal-vprinter"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers are taken only once words is complete: adding a string later could move the
  // others and leave argv dangling.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  optind = 0;  // a fresh scan, also on a second call
  opterr = 0;  // the messages are this program's own
  while (true) {
    // The leading colon makes a missing value come back as ':' instead of '?', which keeps the two
    // errors apart.
    const int found = getopt_long(argc, argv.data(), ":h", LongOptions.data(), nullptr);
    if (found == -1) break;
    // The option getopt_long just read is the word before optind.
    const char* last = argv[static_cast<std::size_t>(optind - 1)];
    const std::string_view word = last != nullptr ? std::string_view(last) : "";
    if (found == '?') {
      if (!word.starts_with("--")) return fail(Message::UnknownOption, {"-" + std::string(1, static_cast<char>(optopt))});
      if (word.find('=') != std::string_view::npos) {
        // '?' also stands for a value given to an option that takes none. "--no-render=1" is cut
        // to "--no-render", found in the table and reported as taking no value; "--foo=1" is not
        // found and counts as an unknown option.
        for (const option& o : LongOptions)
          if (o.name != nullptr && o.has_arg == no_argument && Written(word) == std::string("--") + o.name)
            return fail(Message::VprinterTakesNoValue, {Written(word)});
      }
      return fail(Message::UnknownOption, {Written(word)});
    }
    if (found == ':') return fail(Message::OptionNeedsValue, {Written(word)});
    const std::string_view value = optarg != nullptr ? std::string_view(optarg) : "";
    switch (found) {
      case Help:
        parsed.Help = true;
        // Returns at once, so the words after it are not examined and no input source is required.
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
        // Read in base 8: "640" gives 0640, "800" fails because 8 is not an octal digit, and
        // "1777" is above the limit.
        if (!mode || *mode > 0777) return fail(Message::VprinterBadMode, {value});
        options.FifoMode = static_cast<mode_t>(*mode);
        modeGiven = true;
        break;
      }
      case Out:
        options.OutputFolder = value;
        break;
      case Columns: {
        const auto columns = NumberFrom<int>(value);
        if (!columns || (*columns != 80 && *columns != 136)) return fail(Message::VprinterBadColumns, {value});
        options.Columns = columns;
        break;
      }
      case Listen:
        options.Listen = ParseListenAddress(value);
        if (!options.Listen) return fail(Message::VprinterBadListen, {value});
        break;
      case IdleTimeout: {
        const auto seconds = NumberFrom<int>(value);
        if (!seconds || *seconds < 1 || *seconds > MaxIdleTimeout.count())
          return fail(Message::VprinterBadIdleTimeout, {value, std::to_string(MaxIdleTimeout.count())});
        options.IdleTimeout = std::chrono::seconds(*seconds);
        idleTimeoutGiven = true;
        break;
      }
      case PaperOption:
        if (value != "a4" && value != "letter") return fail(Message::VprinterBadPaper, {value});
        options.Sheets = value == "a4" ? Paper::A4 : Paper::Letter;
        break;
      case Font:
        options.FontPath = value;
        break;
      case BidiError:
      case ColourError: {
        // Both options share the range -100 to 100, ends included; found picks the name for the
        // message and then the field to fill.
        const std::string name = found == BidiError ? "--bidi-error" : "--colour-error";
        const auto error = NumberFrom<int>(value);
        if (!error || *error < -100 || *error > 100)
          return fail(Message::VprinterBadSteps, {name, value});
        (found == BidiError ? options.Faults.BidiError : options.Faults.ColourError) = *error;
        break;
      }
      default:
        return fail(Message::UnknownOption, {Written(word)});
    }
  }
  // What is left, after the options or after "--", is the input file.
  for (int i = optind; i < argc; ++i) {
    // getopt_long moves plain words behind the options by default, so "job.bin --paper a4" also
    // leaves job.bin at optind.
    if (!options.InputFile.empty()) return fail(Message::VprinterOneInputFile);
    options.InputFile = argv[static_cast<std::size_t>(i)];
  }
  // Counts the sources given: a file together with --listen makes 2, none at all makes 0, and both
  // are refused.
  const int sources = (options.InputFile.empty() ? 0 : 1) + (options.ServeFifo.empty() ? 0 : 1) + (options.Listen ? 1 : 0);
  if (sources != 1) return fail(Message::VprinterOneSource);
  if (modeGiven && options.ServeFifo.empty()) return fail(Message::VprinterModeWithoutServe);
  if (idleTimeoutGiven && !options.Listen) return fail(Message::VprinterIdleTimeoutWithoutListen);
  // Run is filled only here, after every check has passed; the returns for help, version and
  // errors leave it unset.
  parsed.Run = std::move(options);
  return parsed;
}

std::string HelpText(std::string_view defaultPaperName, Language language) {
  return Text(Message::VprinterHelp, language, {defaultPaperName});
}

}  // namespace marletcal
