#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marletcal {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

// One character cell of the text display: a code page 437 byte and a PC text
// attribute (foreground 0-15 in the low nibble, background 0-15 in the high).
struct Cell {
  std::uint8_t Char = ' ';
  std::uint8_t Attr = 0x07;

  std::uint8_t Foreground() const { return Attr & 0x0F; }
  std::uint8_t Background() const { return static_cast<std::uint8_t>(Attr >> 4); }
  friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr std::uint8_t MakeAttr(int foreground, int background) {
  return static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

// The 80 x 25 screen as the user sees it. Knows nothing of forms; drawing
// outside the screen is clipped.
class CellBuffer {
 public:
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  Cell& At(int column, int row) { return cells_[Index(column, row)]; }
  static bool Contains(int column, int row) {
    return column >= 0 && column < ScreenColumns && row >= 0 && row < ScreenRows;
  }

  void Put(int column, int row, std::uint8_t ch, std::uint8_t attr) {
    if (Contains(column, row)) At(column, row) = Cell{ch, attr};
  }
  // Writes code page 437 bytes from (column, row) to the right.
  void PutText(int column, int row, std::string_view cp437, std::uint8_t attr) {
    for (char c : cp437) Put(column++, row, static_cast<std::uint8_t>(c), attr);
  }
  void Fill(int column, int row, int width, int height, std::uint8_t ch, std::uint8_t attr) {
    for (int r = row; r < row + height; ++r)
      for (int c = column; c < column + width; ++c) Put(c, r, ch, attr);
  }

  friend bool operator==(const CellBuffer&, const CellBuffer&) = default;

 private:
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(row * ScreenColumns + column);
  }
  std::array<Cell, ScreenColumns * ScreenRows> cells_{};
};

}  // namespace marletcal
