/*
 * Holds the display-wide scheme values and cuts each to its legal range as it is stored, so that
 * drawing code can combine two entries into one attribute byte. Reads and writes share one range
 * check.
 */
#include "screens/toolkit/colour_scheme.h"

#include "screens/toolkit/cell_buffer.h"

namespace marletcal {

namespace {
bool InRange(SchemeEntry entry) { return static_cast<int>(entry) < ColourScheme::EntryCount; }
std::size_t Index(SchemeEntry entry) { return static_cast<std::size_t>(entry); }
}  // namespace

// The values stand in the order of the SchemeEntry numbers, so a new entry must be added at the
// matching position.
ColourScheme::ColourScheme()
    : entries_{15, 7, 0, 1, 0, 0, 7, 0xB0, 8, 7, 0, 0, 7, 7, 0, 1, 0, 15} {}

int ColourScheme::Entry(SchemeEntry entry) const { return InRange(entry) ? entries_[Index(entry)] : 0; }

bool ColourScheme::SetEntry(SchemeEntry entry, int value) {
  if (!InRange(entry)) return false;
  int stored = value;
  if (entry == SchemeEntry::DesktopFill) {
    stored = value & 0xFF;
  } else if (entry == SchemeEntry::ActiveShadow || entry == SchemeEntry::ThreeDimensional) {
    stored = value != 0 ? 1 : 0;
  } else {
    // Masked, not clamped: 17 is stored as 1.
    stored = value & 0x0F;
  }
  entries_[Index(entry)] = stored;
  return true;
}

std::uint8_t ColourScheme::Attr(SchemeEntry foreground, SchemeEntry background) const {
  return MakeAttr(Colour(foreground), Colour(background));
}

}  // namespace marletcal
