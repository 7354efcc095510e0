#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace marletcal {

// Printer geometry, in dots of 1/180 inch: the unit of the paper advance.
inline constexpr int DotsPerInch = 180;
inline constexpr int CellDots = 18;      // 10 characters per inch
inline constexpr int LineFeedDots = 30;  // 1/6 inch

// The inks of the colour command, by its argument.
enum class Ink : std::uint8_t { Black, Magenta, Cyan, Violet, Yellow, Red, Green };

// One character on paper: X is the left edge of its cell and Y the top of its
// line, both in dots from the sheet's printable origin; Byte is the code page
// 437 character.
struct PlacedGlyph {
  int X = 0;
  int Y = 0;
  std::uint8_t Byte = 0;
  Ink Colour = Ink::Black;
};

// What one sheet received before it was ejected.
struct PrinterSheet {
  std::size_t Number = 0;      // counted from 1 over the whole run
  std::vector<PlacedGlyph> Glyphs;
  int WidestColumns = 0;       // the longest line, in characters
  int LowestDot = 0;           // the paper position reached
  bool Ejected = false;        // ended by a form feed
};

}  // namespace marletcal
