#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/toolkit/terminal.h"

namespace marletcal {

// Where the 80 x 25 screen stands in a terminal of the given size: centred,
// the odd cell going to the right and bottom.
struct ScreenPlacement {
  int Left = 0;
  int Top = 0;
  bool Fits = false;  // the terminal has at least 80 x 25 cells
  friend bool operator==(const ScreenPlacement&, const ScreenPlacement&) = default;
};

ScreenPlacement PlaceScreen(int terminalColumns, int terminalRows);

// A click at a terminal cell, in screen cells; none outside the screen.
std::optional<MouseEvent> ClickOnScreen(const ScreenPlacement& placement, int terminalColumn, int terminalRow);

// The notice shown while the terminal is too small, wrapped at word breaks to
// the terminal's width (a word wider than that is cut).
std::vector<std::string> TooSmallNotice(std::string_view text, int terminalColumns);

}  // namespace marletcal
