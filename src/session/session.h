#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/catalogue_reader.h"
#include "session/build_config.h"
#include "session/printer_commands.h"

namespace marletcal {

// All state of one run of the program. Starts zeroed: every flag false, every
// number 0, every text empty. One object per run, owned by main.
struct Session {
  // The language the catalogue is read in; the program uses BuildLanguage,
  // tests may read any of the five.
  marletcal::Language Language = BuildLanguage;

  std::string ModelName;
  std::array<std::string, 7> ModelTable;
  std::string OffsetLabel;
  bool SkipSessionEnd = false;
  PrinterCommands Cmd;

  bool CalPatternPending = false;
  bool ColourPatternPending = false;
  bool PrinterInitDone = false;

  std::int16_t CalOffset = 0;
  std::int16_t ColourOffset = 0;
  std::int16_t RowOffset = 0;

  // Left behind by the screen-text loaders.
  std::string PrintTitle;
  std::string FooterLine;
  std::string VersionText;

  // The not-responding dialog's line naming the destination and why it
  // failed, in code page 437; set each time before the dialog is shown.
  std::string PrinterCause;

  // The one reading position of the catalogue, shared by all its users.
  CatalogueReader Reader;
};

}  // namespace marletcal
