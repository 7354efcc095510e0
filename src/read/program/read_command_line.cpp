/*
 * Turns the arguments into the options of a run, a request for help or the version, or an error
 * worded in the caller's language. Options are taken in the order given, and the first that
 * settles the outcome ends the parsing. The operand and the picture's path are checked after them,
 * and Run is filled in last.
 */
#include "read/program/read_command_line.h"

#include <getopt.h>
#include <sys/stat.h>

#include <string_view>

#include "catalogue/messages/messages.h"

namespace marletcal {

ParsedReadCommandLine ParseReadCommandLine(int argc, char* const argv[], Language language) {
  // Codes from 1000 up cannot collide with the characters getopt_long returns, such as 'h', ':'
  // and '?'.
  enum : int { Json = 1000, Annotate, Version };
  static constexpr option Long[] = {
      {"json", no_argument, nullptr, Json},         {"annotate", required_argument, nullptr, Annotate},
      {"help", no_argument, nullptr, 'h'},          {"version", no_argument, nullptr, Version},
      {nullptr, 0, nullptr, 0},
  };
  ParsedReadCommandLine parsed;
  ReadOptions options;
  // getopt_long keeps its place in the C library: start it afresh, and let it
  // print nothing, the messages being ours.
  optind = 0;
  opterr = 0;
  for (;;) {
    // The leading colon makes a missing value come back as ':' instead of '?', so that it gets a
    // message of its own.
    const int c = ::getopt_long(argc, argv, ":h", Long, nullptr);
    if (c == -1) break;
    // The option at fault: a short one by its letter, a long one as written.
    auto given = [&] {
      // --annotate without its value leaves its code in optopt and is named from the table. An
      // unknown long option leaves 0 there and is taken from argv, so --foo=3 is reported as
      // --foo.
      for (const option& o : Long) {
        if (o.name != nullptr && o.val == optopt && optopt >= Json) return std::string("--") + o.name;
      }
      if (optopt > 0 && optopt < 128) return std::string("-") + static_cast<char>(optopt);
      const std::string written = argv[optind - 1];
      return written.substr(0, written.find('='));
    };
    switch (c) {
      case Json: options.Json = true; break;
      case Annotate:
        // An empty AnnotatePath means no picture, so an empty name has to be refused here or the
        // option would be silently dropped.
        if (optarg[0] == '\0' || std::string_view(optarg) == "-") {
          // Standard output carries the result.
          parsed.Error = Text(Message::ReadAnnotateNeedsName, language);
          return parsed;
        }
        options.AnnotatePath = optarg;
        break;
      case 'h': parsed.Help = true; return parsed;
      case Version: parsed.Version = true; return parsed;
      case ':': parsed.Error = Text(Message::OptionNeedsValue, language, {given()}); return parsed;
      default: parsed.Error = Text(Message::UnknownOption, language, {given()}); return parsed;
    }
  }
  if (optind >= argc) {
    parsed.Error = Text(Message::ReadNoScan, language);
    return parsed;
  }
  if (optind + 1 < argc) {
    parsed.Error = Text(Message::ReadOneScan, language);
    return parsed;
  }
  options.Input = argv[optind];
  // The picture replaces its file: never the scan itself.
  struct stat input {};
  struct stat picture {};
  // Device and inode are compared instead of names, which also catches a link or another spelling
  // of the same path. A picture that does not exist yet fails its stat and is accepted.
  if (!options.AnnotatePath.empty() && options.Input != "-" && ::stat(options.Input.c_str(), &input) == 0 &&
      ::stat(options.AnnotatePath.c_str(), &picture) == 0 && input.st_dev == picture.st_dev &&
      input.st_ino == picture.st_ino) {
    parsed.Error = Text(Message::ReadAnnotateIsScan, language, {options.AnnotatePath});
    return parsed;
  }
  // Set only once every check has passed, so a caller that finds Run filled needs to look at no
  // error.
  parsed.Run = std::move(options);
  return parsed;
}

std::string_view ReadHelpText(Language language) { return Text(Message::ReadHelp, language); }

}  // namespace marletcal
