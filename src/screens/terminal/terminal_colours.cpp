#include "screens/terminal/terminal_colours.h"

#include <array>
#include <cstdint>

namespace marletcal {
namespace {

constexpr std::array<int, 8> PcToTerminalOrder = {0, 4, 2, 6, 1, 5, 3, 7};

struct Rgb {
  int Red, Green, Blue;
};

// The PC's own text colours, in its order.
constexpr std::array<Rgb, 16> PcRgb = {{{0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00},
                                        {0x00, 0xAA, 0xAA}, {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA},
                                        {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA}, {0x55, 0x55, 0x55},
                                        {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
                                        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55},
                                        {0xFF, 0xFF, 0xFF}}};

// Entries 16-255 of a 256-colour palette are alike on every terminal: a
// 6 x 6 x 6 cube of these levels, then 24 greys from 8 to 238. The first
// sixteen are each terminal's own (xterm's white is #E5E5E5, beside #FFFFFF
// for bright white); only xterm's black (0) and bright white (15) are taken,
// where they are the PC's exactly, for their shorter codes.
constexpr std::array<int, 6> CubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int XtermBlack = 0;
constexpr int XtermBrightWhite = 15;

constexpr Rgb PaletteRgb(int entry) {
  if (entry >= 232) {
    const int grey = 8 + 10 * (entry - 232);
    return {grey, grey, grey};
  }
  const int cube = entry - 16;
  return {CubeLevels[static_cast<std::size_t>(cube / 36)], CubeLevels[static_cast<std::size_t>(cube / 6 % 6)],
          CubeLevels[static_cast<std::size_t>(cube % 6)]};
}

constexpr int Distance(Rgb a, Rgb b) {
  const int red = a.Red - b.Red;
  const int green = a.Green - b.Green;
  const int blue = a.Blue - b.Blue;
  return red * red + green * green + blue * blue;
}

constexpr std::array<int, 16> PcToPalette = [] {
  std::array<int, 16> entries{};
  for (std::size_t pc = 0; pc < entries.size(); ++pc) {
    int best = 16;
    for (int entry = 17; entry < 256; ++entry)
      if (Distance(PaletteRgb(entry), PcRgb[pc]) < Distance(PaletteRgb(best), PcRgb[pc])) best = entry;
    if (best == 16) best = XtermBlack;          // #000000
    if (best == 231) best = XtermBrightWhite;  // #FFFFFF
    entries[pc] = best;
  }
  return entries;
}();

}  // namespace

int PcToTerminalColour(int pcColour) {
  const int dark = PcToTerminalOrder[static_cast<std::size_t>(pcColour & 7)];
  return (pcColour & 8) != 0 ? dark + 8 : dark;
}

int PcToPaletteEntry(int pcColour) { return PcToPalette[static_cast<std::size_t>(pcColour & 15)]; }

CellStyle StyleFor(std::uint8_t attr, int terminalColours) {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x0F;
  if (terminalColours >= 256)
    return CellStyle{.Foreground = PcToPaletteEntry(foreground), .Background = PcToPaletteEntry(background)};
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
