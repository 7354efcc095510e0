#include "screens/terminal/terminal_colours.h"

#include <array>

namespace marletcal {
namespace {

constexpr std::array<int, 8> PcToTerminalOrder = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

int PcToTerminalColour(int pcColour) {
  const int dark = PcToTerminalOrder[static_cast<std::size_t>(pcColour & 7)];
  return (pcColour & 8) != 0 ? dark + 8 : dark;
}

CellStyle StyleFor(std::uint8_t attr, int terminalColours) {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x0F;
  if (terminalColours >= 16)
    return CellStyle{.Foreground = PcToTerminalColour(foreground), .Background = PcToTerminalColour(background)};
  const bool bright = (foreground & 8) != 0;
  if (terminalColours >= 8)  // a bright background has no equivalent here: shown dark
    return CellStyle{.Foreground = PcToTerminalColour(foreground & 7),
                     .Background = PcToTerminalColour(background & 7),
                     .Bold = bright};
  // No colours: keep light areas (buttons, frames on grey) apart from dark ones.
  return CellStyle{.Foreground = -1, .Background = -1, .Bold = bright, .Reverse = (background & 7) == 7};
}

}  // namespace marletcal
