// The whole program headless, as main wires it, with a default Session, on a
// scripted terminal and a recording device: every text is read through
// BuildLanguage.
#pragma once

#include <string>
#include <string_view>

#include "flow/program_parts.h"
#include "printer/device_doubles.h"
#include "scripted_terminal.h"

namespace marletcal::test {

struct HeadlessDoubles {
  DeviceLog Log;
  ScriptedDevice Device{Log};
  RecordingTimer Timer{Log};
  ScriptedTerminal Terminal;
};

// The program as main wires it, with a default Session, on a scripted
// terminal and a recording device.
struct HeadlessProgram : HeadlessDoubles, ProgramParts {
  HeadlessProgram() : ProgramParts(Terminal, Device, Timer, {"/dev/lp0", 30}) {}

  // Runs until the script is used up.
  void Start() {
    try {
      Wizard.Run();
    } catch (const ScriptExhausted&) {
    }
  }
  void Continue() {
    try {
      Screens.Run();
    } catch (const ScriptExhausted&) {
    }
  }
  std::string Row(int row, int column = 0, int length = ScreenColumns) const {
    return Terminal.Row(row, column, length);
  }
  bool RowHolds(int row, int column, int length, std::string_view text) const {
    return Row(row, column, length).find(text) != std::string::npos;
  }
};

}  // namespace marletcal::test
