#include <cstdio>
#include <string>

#include "catalogue/catalogue_reader.h"
#include "flow/program_parts.h"
#include "printer/linux_printer_device.h"
#include "printer/steady_settle_timer.h"
#include "screens/terminal/ncurses_terminal.h"
#include "screens/terminal/terminal_startup_error.h"
#include "session/printer_device_path.h"
#include "session/program_end.h"

namespace marletcal {
namespace {

// Takes the terminal over, loads and shows frmCalintro and runs the event loop
// until a handler ends the run. Everything here is given back (terminal,
// device) when the run unwinds.
[[noreturn]] void RunProgram() {
  LinuxPrinterDevice device{std::string(PrinterDevicePath), PrinterNoProgressTimeOut};
  SteadySettleTimer settleTimer;
  NcursesTerminal terminal;
  ProgramParts program(terminal, device, settleTimer);
  program.Wizard.Run();
}

}  // namespace
}  // namespace marletcal

// No iostreams: their start-up costs memory and time for two error lines.
int main() {
  try {
    marletcal::RunProgram();
  } catch (const marletcal::ProgramEnd& end) {
    return end.ExitStatus;
  } catch (const marletcal::TerminalStartupError& error) {
    std::fprintf(stderr, "marletcal: %s\n", error.what());
    return 1;
  } catch (const marletcal::CatalogueError& error) {
    std::fprintf(stderr, "marletcal: internal error in the text catalogue: %s\n", error.what());
    return 2;
  }
}
