#include <exception>
#include <iostream>

#include "catalogue/catalogue_reader.h"
#include "screens/create_forms.h"
#include "screens/terminal/ncurses_terminal.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/form.h"
#include "screens/toolkit/toolkit.h"
#include "session/program_end.h"

namespace marletcal {
namespace {

// Until the screen flow binds the handlers, the introduction screen stands in
// its design state and its Exit button (also Esc, its cancel key) ends the run.
void BindStartScreenUntilFlowExists(Toolkit& toolkit) {
  toolkit.FindForm("frmCalintro").Button("cmdQuit").OnClick = [] { throw ProgramEnd{0}; };
}

// Takes the terminal over, shows the start-up form and runs the event loop
// until a handler ends the program. The terminal is given back when this
// returns or unwinds.
[[noreturn]] void RunProgram() {
  NcursesTerminal terminal;
  Toolkit toolkit(terminal);
  CreateForms(toolkit);
  BindStartScreenUntilFlowExists(toolkit);
  toolkit.FindForm("frmCalintro").Show();
  toolkit.Run();
}

}  // namespace
}  // namespace marletcal

int main() {
  try {
    marletcal::RunProgram();
  } catch (const marletcal::ProgramEnd& end) {
    return end.ExitStatus;
  } catch (const marletcal::TerminalStartupError& error) {
    std::cerr << "marletcal: " << error.what() << '\n';
    return 1;
  } catch (const marletcal::CatalogueError& error) {
    std::cerr << "marletcal: internal error in the text catalogue: " << error.what() << '\n';
    return 2;
  }
}
