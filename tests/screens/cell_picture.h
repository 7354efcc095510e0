#pragma once

// Drawing tests compare pictures: a region of the screen as the text the user
// reads, and apart as a map of its colours.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "cp437/code_page_437.h"
#include "screens/toolkit/cell_buffer.h"

namespace marletcal::test {

struct Region {
  int Left = 0;
  int Top = 0;
  int Width = 1;
  int Height = 1;
};

inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The region's characters as UTF-8, each row ended by a newline.
inline std::string Picture(const CellBuffer& screen, Region region) {
  std::string out;
  for (int row = region.Top; row < region.Top + region.Height; ++row) {
    for (int column = region.Left; column < region.Left + region.Width; ++column)
      AppendUtf8(out, Cp437ToUnicode(screen.At(column, row).Char));
    out += '\n';
  }
  return out;
}

// One letter of a colour map and the attribute it stands for.
struct Shade {
  char Letter;
  std::uint8_t Attr;
};

// The region's attributes, one letter per cell as the legend names it ('?'
// for one it does not name), each row ended by a newline.
inline std::string ColourMap(const CellBuffer& screen, Region region, std::initializer_list<Shade> legend) {
  std::string out;
  for (int row = region.Top; row < region.Top + region.Height; ++row) {
    for (int column = region.Left; column < region.Left + region.Width; ++column) {
      char letter = '?';
      for (const Shade& shade : legend)
        if (shade.Attr == screen.At(column, row).Attr) letter = shade.Letter;
      out += letter;
    }
    out += '\n';
  }
  return out;
}

}  // namespace marletcal::test
