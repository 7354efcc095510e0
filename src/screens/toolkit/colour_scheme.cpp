#include "screens/toolkit/colour_scheme.h"

#include "screens/toolkit/cell_buffer.h"

namespace marletcal {

ColourScheme::ColourScheme()
    : entries_{15, 7, 0, 1, 0, 0, 7, 0xB0, 8, 7, 0, 0, 7, 7, 0, 1, 0, 15} {}

int ColourScheme::Entry(int entry) const {
  if (entry < 0 || entry >= EntryCount) return 0;
  return entries_[static_cast<std::size_t>(entry)];
}

bool ColourScheme::SetEntry(int entry, int value) {
  if (entry < 0 || entry >= EntryCount) return false;
  int stored = value;
  if (entry == DesktopFill) {
    stored = value & 0xFF;
  } else if (entry == ActiveShadow || entry == ThreeDimensional) {
    stored = value != 0 ? 1 : 0;
  } else {
    stored = value & 0x0F;
  }
  entries_[static_cast<std::size_t>(entry)] = stored;
  return true;
}

std::uint8_t ColourScheme::Attr(int foregroundEntry, int backgroundEntry) const {
  return MakeAttr(Colour(foregroundEntry), Colour(backgroundEntry));
}

}  // namespace marletcal
