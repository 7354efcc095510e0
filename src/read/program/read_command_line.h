#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/messages/language.h"

namespace marletcal {

struct ReadOptions {
  std::string Input;  // a file, or "-" for standard input
  bool Json = false;
  std::string AnnotatePath;  // empty: no picture
};

struct ParsedReadCommandLine {
  std::optional<ReadOptions> Run;
  bool Help = false;
  bool Version = false;
  std::string Error;  // a usage error, for "marletcal-read: ..."
};

// marletcal-read [--json] [--annotate OUT.png] FILE|-, with getopt_long's
// conventions: --annotate=OUT.png too, and -- before a file whose name
// starts with a dash. The errors are in that language.
ParsedReadCommandLine ParseReadCommandLine(int argc, char* const argv[], Language language = Language::English);

std::string_view ReadHelpText(Language language = Language::English);

}  // namespace marletcal
