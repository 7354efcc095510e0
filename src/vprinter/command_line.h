#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "vprinter/fault_model.h"

namespace marletcal {

inline constexpr std::string_view DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct VprinterOptions {
  std::string InputFile;           // read this file as one connection, or
  std::string ServeFifo;           // serve this FIFO, connection after connection
  mode_t FifoMode = 0660;
  std::string OutputFolder = ".";
  bool Render = true;
  std::optional<int> Columns;      // the carriage; otherwise from the widest line
  FaultModel Faults;
  std::string FontPath{DefaultFontPath};
};

// What the command line asks for: a run with its options, the help text, or
// a usage error.
struct ParsedCommandLine {
  std::optional<VprinterOptions> Run;
  bool Help = false;
  bool Version = false;
  std::string Error;
};

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments);
std::string HelpText();

}  // namespace marletcal
