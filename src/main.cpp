#include <cstdio>
#include <memory>
#include <string>

#include "catalogue/catalogue_reader.h"
#include "catalogue/messages/messages.h"
#include "flow/program_parts.h"
#include "printer/transport/destination_forms.h"
#include "printer/transport/printer_destination.h"
#include "printer/transport/steady_settle_timer.h"
#include "screens/terminal/locale_letters.h"
#include "screens/terminal/ncurses_terminal.h"
#include "screens/terminal/terminal_startup_error.h"
#include "session/build_config.h"
#include "session/printer_device_path.h"
#include "session/program_end.h"

namespace marletcal {
namespace {

// A line of the program's own on standard error, in letters the locale shows.
void Tell(const std::string& utf8) {
  std::fprintf(stderr, "marletcal: %s\n", InLocaleLetters(utf8, BuildLanguage == Language::German).c_str());
}

int TimeOutSeconds() {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(PrinterNoProgressTimeOut).count());
}

// Takes the terminal over, loads and shows frmCalintro and runs the event loop
// until a handler ends the run. The terminal is given back when the run
// unwinds; the device outlives it, so that its failures can be told after.
int RunProgram(PrinterDevice& device) {
  try {
    SteadySettleTimer settleTimer;
    NcursesTerminal terminal(BuildLanguage);
    ProgramParts program(terminal, device, settleTimer, {PrinterDevicePath, TimeOutSeconds()});
    program.Wizard.Run();
  } catch (const ProgramEnd& end) {
    return end.ExitStatus;
  } catch (const TerminalStartupError& error) {
    std::fprintf(stderr, "marletcal: %s\n", error.what());
    return 1;
  } catch (const CatalogueError& error) {
    Tell(Text(Message::CatalogueUnreadable, BuildLanguage, {error.what()}));
    return 2;
  }
}

// The build's destination form, found at compile time: only its device is
// compiled in, so only a build for a form printed through libcups links it
// and the libraries behind it (with --as-needed); a build for a port or a
// socket would load them for nothing, some 4 MB at every start. The configure
// step takes only destinations a form takes.
using BuildDestinationForm = DestinationFormAt<DestinationFormIndex(PrinterDevicePath)>;

// Once per distinct cause, after the terminal is restored, in the build's
// language.
void TellPrinterFailures(const PrinterDevice& device) {
  for (const PrinterFailure& failure : device.Failures().Seen()) {
    const std::string line = DescribeFailure(PrinterDevicePath, failure, TimeOutSeconds(), BuildLanguage,
                                             BuiltAsPackage ? BuildOrigin::Package : BuildOrigin::Source);
    Tell(line);
  }
}

}  // namespace
}  // namespace marletcal

// No iostreams: their start-up costs memory and time for a few error lines.
int main() {
  using namespace marletcal;
  // The configure step accepts only destinations that parse.
  const std::optional<PrinterDestination> destination = ParsePrinterDestination(PrinterDevicePath);
  if (!destination) {
    Tell(Text(Message::NotADestination, BuildLanguage, {PrinterDevicePath}));
    return 2;
  }
  const std::unique_ptr<PrinterDevice> device =
      BuildDestinationForm::MakeDevice(*destination, PrinterNoProgressTimeOut);
  const int status = RunProgram(*device);
  TellPrinterFailures(*device);
  return status;
}
