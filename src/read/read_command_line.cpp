/*
 * Turns the arguments into one ParsedReadCommandLine that holds a request for help or the version,
 * the options to run with, or an error text. Options gather in a local ReadOptions while
 * getopt_long walks the arguments; then the single file name is checked, and the options move into
 * Run only after the last check has passed. Help, version and the first error end the parse at
 * once. The parse resets and uses getopt's global variables, so two threads must not run it
 * together.
 */
#include "read/read_command_line.h"

#include <getopt.h>
#include <sys/stat.h>

#include <string_view>

namespace marletcal {

ParsedReadCommandLine ParseReadCommandLine(int argc, char* const argv[]) {
  // Long options start at 1000, above any character code, so they cannot be mistaken for 'h', ':'
  // or '?', and given() can tell them from letters by optopt >= Json.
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
    // The leading colon makes getopt_long return ':' for a missing value, and not '?' as for an
    // unknown option.
    const int c = ::getopt_long(argc, argv, ":h", Long, nullptr);
    if (c == -1) break;
    // The option at fault: a short one by its letter, a long one as written.
    auto given = [&] {
      for (const option& o : Long) {
        if (o.name != nullptr && o.val == optopt && optopt >= Json) return std::string("--") + o.name;
      }
      if (optopt > 0 && optopt < 128) return std::string("-") + static_cast<char>(optopt);
      // For an unknown long option optopt is 0, so the text comes from the argument just passed:
      // --foo=3 is reported as --foo.
      const std::string written = argv[optind - 1];
      return written.substr(0, written.find('='));
    };
    switch (c) {
      case Json: options.Json = true; break;
      case Annotate:
        // An empty AnnotatePath means no picture, so an empty argument is refused here rather than
        // silently dropped.
        if (optarg[0] == '\0' || std::string_view(optarg) == "-") {
          // Standard output carries the result.
          parsed.Error = "--annotate needs a file name";
          return parsed;
        }
        options.AnnotatePath = optarg;
        break;
      case 'h': parsed.Help = true; return parsed;
      case Version: parsed.Version = true; return parsed;
      case ':': parsed.Error = given() + " needs a value"; return parsed;
      default: parsed.Error = "unknown option " + given(); return parsed;
    }
  }
  if (optind >= argc) {
    parsed.Error = "give the scan to read: a PNG, JPEG, TIFF or PNM file, or - for standard input";
    return parsed;
  }
  if (optind + 1 < argc) {
    parsed.Error = "only one scan at a time";
    return parsed;
  }
  options.Input = argv[optind];
  // The picture replaces its file: never the scan itself.
  struct stat input {};
  struct stat picture {};
  // Device and inode are compared, not names, so ./scan.png or a link to scan.png counts as the
  // scan too. A picture file that does not exist yet fails stat and is accepted.
  if (!options.AnnotatePath.empty() && options.Input != "-" && ::stat(options.Input.c_str(), &input) == 0 &&
      ::stat(options.AnnotatePath.c_str(), &picture) == 0 && input.st_dev == picture.st_dev &&
      input.st_ino == picture.st_ino) {
    parsed.Error = "--annotate " + options.AnnotatePath + " is the scan itself; name another file for the picture";
    return parsed;
  }
  parsed.Run = std::move(options);
  return parsed;
}

std::string ReadHelpText() {
  return R"(Usage: marletcal-read [--json] [--annotate OUT.png] FILE

Reads a scan or a photo of a printed calibration or black/colour alignment
pattern, or of either confirmation, and names the value that lines up the
rows: the value to type, the estimate between the rows, and the quality of
the fit; for a confirmation the offset that remains. FILE is a PNG, JPEG,
TIFF or PNM image, grey or colour, at 150 to 1200 dpi; "-" reads standard
input, e.g.  scanimage --resolution 600 --mode Gray --format=png | marletcal-read -

  --json              the reading as one line of JSON, for scripts
  --annotate OUT.png  also write the sheet with the rows found, each row's
                      offset and the chosen row marked
  --help, --version

Exit status: 0 the sheet was read, 1 it could not be (the reason is given:
no pattern found, too few rows, a row cut off, a fit too poor to trust, or
not an image), 2 usage or system error.
)";
}

}  // namespace marletcal
