#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "catalogue/messages/language.h"
#include "screens/terminal/terminal_startup_error.h"
#include "screens/toolkit/terminal.h"

namespace marletcal {

// The real terminal, through ncursesw. Constructing it takes the terminal
// over (alternate screen, no echo, keys one at a time, left clicks reported,
// cursor hidden); destroying it gives everything back, and so does any signal
// that ends the program meanwhile. After a stop it takes the terminal back and
// draws everything again, as it does after a resize and on Ctrl+L. A frame
// hands the library only the cells that differ from the frame before. Throws TerminalStartupError when there is
// no usable terminal. The language is the program's: that of its
// messages and of the letters spelt where the terminal lacks them.
class NcursesTerminal final : public Terminal {
 public:
  explicit NcursesTerminal(Language language);  // on standard input and output
  NcursesTerminal(Language language, std::FILE* input, std::FILE* output);
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void Present(const CellBuffer& screen, std::optional<CursorPosition> cursor, Cell surround) override;
  InputEvent WaitForInput() override;
  std::optional<InputEvent> PollInput() override;
  void DiscardInput() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace marletcal
