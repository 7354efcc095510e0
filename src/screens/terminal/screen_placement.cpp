/*
 * Centres the fixed-size screen in the terminal, maps clicks back through the same offsets, and
 * wraps the notice for a terminal that is too small. PlaceScreen's result feeds ClickOnScreen,
 * which gives no event when the screen does not fit.
 */
#include "screens/terminal/screen_placement.h"

#include <sstream>

namespace marletcal {

ScreenPlacement PlaceScreen(int terminalColumns, int terminalRows) {
  const bool fits = terminalColumns >= ScreenColumns && terminalRows >= ScreenRows;
  if (!fits) return ScreenPlacement{.Left = 0, .Top = 0, .Fits = false};
  // Integer division leaves the odd cell over: 83 x 30 gives Left 1 and Top 2, with 2 columns free
  // on the right and 3 rows below.
  return ScreenPlacement{
      .Left = (terminalColumns - ScreenColumns) / 2, .Top = (terminalRows - ScreenRows) / 2, .Fits = true};
}

std::optional<MouseEvent> ClickOnScreen(const ScreenPlacement& placement, int terminalColumn, int terminalRow) {
  if (!placement.Fits) return std::nullopt;
  const int column = terminalColumn - placement.Left;
  const int row = terminalRow - placement.Top;
  if (!CellBuffer::Contains(column, row)) return std::nullopt;
  return MouseEvent{column, row};
}

std::vector<std::string> TooSmallNotice(std::string_view text, int terminalColumns) {
  // At least 1, since with a width of 0 the cutting loop below would remove nothing and never end.
  const std::size_t width = static_cast<std::size_t>(terminalColumns > 1 ? terminalColumns : 1);
  std::vector<std::string> lines;
  std::istringstream words{std::string(text)};
  std::string word;
  std::string line;
  while (words >> word) {
    while (word.size() > width) {  // a word wider than the terminal is cut
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
      }
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (word.empty()) continue;
    // Greedy filling: at width 5, "abcdefgh ij" gives "abcde", "fgh" and "ij", because "fgh ij"
    // would take 6.
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= width) {
      line += ' ' + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace marletcal
