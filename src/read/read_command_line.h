#pragma once

#include <optional>
#include <string>

namespace marletcal {

struct ReadOptions {
  std::string Input;  // a file, or "-" for standard input
  bool Json = false;
  std::string AnnotatePath;  // empty: no picture
};

enum class UsageProblem {
  NoScan,             // no file named
  MoreThanOneScan,
  UnknownOption,      // Subject: the option as given
  NeedsValue,         // Subject: the option
  NeedsFileName,      // Subject: the option, given an empty name or "-"
  AnnotateIsTheScan,  // Subject: the picture's path
};

// What is wrong with the command line; its words are the messages'.
struct UsageError {
  UsageProblem Problem = UsageProblem::NoScan;
  std::string Subject;
};

struct ParsedReadCommandLine {
  std::optional<ReadOptions> Run;
  bool Help = false;
  bool Version = false;
  UsageError Error;  // without Run, Help or Version
};

// marletcal-read [--json] [--annotate OUT.png] FILE|-, with getopt_long's
// conventions: --annotate=OUT.png too, and -- before a file whose name
// starts with a dash.
ParsedReadCommandLine ParseReadCommandLine(int argc, char* const argv[]);

}  // namespace marletcal
