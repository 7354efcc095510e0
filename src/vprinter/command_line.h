#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "catalogue/messages/language.h"
#include "vprinter/fault_model.h"
#include "vprinter/printer_sheet.h"
#include "vprinter/socket_server.h"

namespace marletcal {

inline constexpr std::string_view DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// How long a --listen connection may bring (next to) nothing before it is
// closed, unless --idle-timeout says otherwise; and the most it may say.
inline constexpr std::chrono::seconds DefaultIdleTimeout{60};
inline constexpr std::chrono::seconds MaxIdleTimeout{86400};

struct VprinterOptions {
  std::string InputFile;           // read this file as one connection, or
  std::string ServeFifo;           // serve this FIFO, connection after connection, or
  std::optional<ListenAddress> Listen;  // serve this TCP port, connection after connection
  std::chrono::seconds IdleTimeout = DefaultIdleTimeout;  // of a --listen connection
  mode_t FifoMode = 0660;
  std::string OutputFolder = ".";
  bool Render = true;
  std::optional<int> Columns;      // the carriage; otherwise from the widest line
  FaultModel Faults;
  Paper Sheets = Paper::A4;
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

// The paper of a build: US Letter for the English one, A4 for the others.
Paper DefaultPaper(Language buildLanguage);

// `defaultPaper`: the paper when --paper is not given; the errors are in that
// language.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments, Paper defaultPaper,
                                   Language language = Language::English);
std::string HelpText(std::string_view defaultPaperName, Language language = Language::English);

}  // namespace marletcal
