#pragma once

#include <cstdint>

namespace marletcal {

// The terminal's number for a PC text colour 0-15: the PC counts blue, green,
// cyan, red, magenta, brown, white; terminals count red, green, yellow, blue,
// magenta, cyan, white. Bright colours stay 8 above their dark ones.
int PcToTerminalColour(int pcColour);

// The entry of a 256-colour palette that comes closest to a PC text colour
// 0-15 as the PC shows it (light grey #AAAAAA, bright white #FFFFFF, ...).
int PcToPaletteEntry(int pcColour);

// How one cell attribute is shown on a terminal with the given number of
// colours. Foreground and Background are terminal colour numbers, or -1 on a
// terminal without colours.
struct CellStyle {
  int Foreground = -1;
  int Background = -1;
  bool Bold = false;     // bright foreground on an 8-colour terminal
  bool Reverse = false;  // light background on a terminal without colours
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

CellStyle StyleFor(std::uint8_t attr, int terminalColours);

}  // namespace marletcal
