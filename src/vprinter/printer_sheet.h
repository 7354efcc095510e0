#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace marletcal {

// Printer geometry, in dots of 1/180 inch: the unit of the paper advance.
inline constexpr int DotsPerInch = 180;
inline constexpr int CellDots = 18;      // 10 characters per inch
inline constexpr int LineFeedDots = 30;  // 1/6 inch

// The paper the sheets are cut to; only its length matters, the page is as
// wide as the carriage.
enum class Paper { A4, Letter };
// The length in dots: 297 mm and 11 inches.
constexpr int PaperLengthDots(Paper paper) { return paper == Paper::A4 ? 2105 : 11 * DotsPerInch; }

// A sheet holds at most this many characters (overprinting included), so
// that a sheet in progress has a size of its own whatever the stream.
// The margin on every side of the printable area.
inline constexpr int SheetMarginDots = DotsPerInch / 4;

inline constexpr std::size_t SheetGlyphLimit = 65536;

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
  int LengthDots = PaperLengthDots(Paper::Letter);  // of the paper it is cut from
  bool Ejected = false;        // ended by a form feed or by the paper's end
};

}  // namespace marletcal
