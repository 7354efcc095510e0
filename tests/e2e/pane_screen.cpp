/*
 * Turns the text of a captured tmux pane into a grid of cells that the tests can query and
 * compare. Parse walks the capture once: colour sequences go through ApplySgr into a Pen, and each
 * glyph is stored with the Pen's colours at that moment, translated by PcColour. The Pen holds the
 * terminal's raw numbers, so bold and colour may arrive in either order. At, Text, the comparison
 * and Dump then work on the finished grid.
 */
#include "pane_screen.h"

#include <array>
#include <stdexcept>

namespace marletcal::e2e {
namespace {

// Terminal colour order (black red green yellow blue magenta cyan white)
// back to the PC's (black blue green cyan red magenta brown white).
constexpr std::array<int, 8> TerminalToPc = {0, 4, 2, 6, 1, 5, 3, 7};

// The 256-colour palette's entries nearest the PC's sixteen colours, as a
// 256-colour terminal gets them.
constexpr std::array<int, 16> PaletteForPc = {0, 19, 34, 37, 124, 127, 130, 248,
                                              240, 63, 83, 87, 203, 207, 227, 15};

struct Pen {
  int Foreground = -1;  // terminal colour 0-15 or 256-colour index, -1 default
  int Background = -1;
  bool Bold = false;
};

// Bold brightens only colours 0-7: terminal red 1 gives 4, with bold 12. Terminal 9 gives
// TerminalToPc[1] + 8 = 12 as well, and so does palette entry 203, found at index 12 of
// PaletteForPc.
int PcColour(int terminal, bool bold) {
  if (terminal < 0) return -1;
  if (terminal < 8) return TerminalToPc[static_cast<std::size_t>(terminal)] + (bold ? 8 : 0);
  if (terminal < 16) return TerminalToPc[static_cast<std::size_t>(terminal - 8)] + 8;
  for (std::size_t pc = 0; pc < PaletteForPc.size(); ++pc)
    if (PaletteForPc[pc] == terminal) return static_cast<int>(pc);
  // The added 100 keeps an unknown colour clear of 0-15, so it cannot pass for a PC colour in a
  // comparison.
  return 100 + terminal;  // not one of the sixteen: never expected
}

// Splits the parameters at the semicolons, then applies them from left to right: "1;31" sets bold
// and foreground 1. Codes without a branch here leave the pen as it is.
void ApplySgr(std::string_view parameters, Pen& pen) {
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  for (const char c : parameters) {
    if (c == ';') {
      numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    }
  }
  // The last number has no semicolon after it. An empty list yields a single 0, so a bare ESC[m
  // resets the pen.
  numbers.push_back(any ? value : 0);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    if (n == 0) {
      pen = Pen{};
    } else if (n == 1) {
      pen.Bold = true;
    } else if (n == 22) {
      pen.Bold = false;
    } else if (n >= 30 && n <= 37) {
      pen.Foreground = n - 30;
    } else if (n == 39) {
      pen.Foreground = -1;
    } else if (n >= 40 && n <= 47) {
      pen.Background = n - 40;
    } else if (n == 49) {
      pen.Background = -1;
    } else if (n >= 90 && n <= 97) {
      pen.Foreground = n - 90 + 8;
    } else if (n >= 100 && n <= 107) {
      pen.Background = n - 100 + 8;
    } else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
      (n == 38 ? pen.Foreground : pen.Background) = numbers[i + 2];
      // Steps over the operands, which would otherwise be read as codes of their own: the final 1
      // of "38;5;1" would switch bold on.
      i += 2;
    } else if ((n == 38 || n == 48) && i + 4 < numbers.size() && numbers[i + 1] == 2) {
      (n == 38 ? pen.Foreground : pen.Background) = 1000;  // true colour: never expected
      i += 4;
    }
  }
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A stray continuation byte counts as one, so Parse moves forward on malformed input too.
  return 1;
}

}  // namespace

PaneScreen PaneScreen::Parse(std::string_view captured, int columns, int rows) {
  PaneScreen screen;
  screen.columns_ = columns;
  screen.rows_ = rows;
  // Cells the capture never reaches, as after a short line, stay blanks in the default colours.
  screen.cells_.assign(static_cast<std::size_t>(columns * rows), PaneCell{});
  // The pen lives outside the row loop: a newline moves the position but keeps the colours in
  // force.
  Pen pen;
  int row = 0;
  int column = 0;
  std::size_t i = 0;
  while (i < captured.size() && row < rows) {
    const char c = captured[i];
    if (c == '\n') {
      ++row;
      column = 0;
      ++i;
      continue;
    }
    if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7E)) ++end;
      // Only sequences ending in 'm' change the pen; others are skipped and take up no cell. An
      // unfinished one puts i past the end, which stops the loop.
      if (end < captured.size() && captured[end] == 'm') ApplySgr(captured.substr(i + 2, end - i - 2), pen);
      i = end + 1;
      continue;
    }
    const std::size_t length = Utf8Length(static_cast<unsigned char>(c));
    // Glyphs beyond the right edge are dropped, not wrapped; only a newline starts the next row.
    // Each code point fills one cell.
    if (column < columns) {
      PaneCell& cell = screen.cells_[static_cast<std::size_t>(row * columns + column)];
      cell.Glyph = std::string(captured.substr(i, length));
      cell.Foreground = PcColour(pen.Foreground, pen.Bold);
      cell.Background = PcColour(pen.Background, false);
    }
    ++column;
    i += length;
  }
  return screen;
}

const PaneCell& PaneScreen::At(int column, int row) const {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) throw std::out_of_range("pane cell");
  return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

std::string PaneScreen::Text(int row, int column, int length) const {
  std::string text;
  // A negative length means up to the right edge, and a longer one is cut off there. A start
  // column or row outside the grid throws from At once a cell is read.
  const int end = length < 0 ? columns_ : std::min(columns_, column + length);
  for (int c = column; c < end; ++c) text += At(c, row).Glyph;
  return text;
}

bool operator==(const PaneScreen& a, const PaneScreen& b) {
  if (a.columns_ != b.columns_ || a.rows_ != b.rows_) return false;
  for (std::size_t i = 0; i < a.cells_.size(); ++i) {
    const PaneCell& x = a.cells_[i];
    const PaneCell& y = b.cells_[i];
    if (x.Glyph != y.Glyph || x.Background != y.Background) return false;
    if (x.Glyph != " " && x.Foreground != y.Foreground) return false;  // a blank shows no foreground
  }
  return true;
}

std::string Dump(const PaneScreen& screen) {
  std::string text;
  for (int row = 0; row < screen.Rows(); ++row) text += '|' + screen.Text(row) + "|\n";
  return text;
}

}  // namespace marletcal::e2e
