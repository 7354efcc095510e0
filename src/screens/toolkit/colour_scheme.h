#pragma once

#include <array>
#include <cstdint>

namespace marletcal {

// The entries of the display-wide colour scheme, by their numbers.
enum class SchemeEntry : std::uint8_t {
  AccessKeyLetter = 0,   // access-key letter in button captions
  ActiveFrameBack = 1,
  ActiveFrameFore = 2,
  ActiveShadow = 3,      // switch: shadow under the active form
  ButtonCaption = 4,
  DesktopBack = 5,
  DesktopFore = 6,
  DesktopFill = 7,       // character
  DisabledItems = 8,
  MenuBack = 9,
  MenuText = 10,
  SelectedMenuBack = 11,
  SelectedMenuText = 12,
  ScrollBarBack = 13,
  ScrollBarFore = 14,
  ThreeDimensional = 15, // switch
  ActiveTitleBack = 16,  // frame and title of the active form
  ActiveTitleFore = 17,
};

// The display-wide colour scheme: 18 entries that belong to the whole screen,
// not to a form. ActiveShadow and ThreeDimensional are switches (0 off,
// anything else on), DesktopFill holds a code page 437 character, every other
// entry a colour 0-15.
class ColourScheme {
 public:
  static constexpr int EntryCount = 18;

  ColourScheme();  // the defaults

  // Entry value; an entry outside 0-17 reads as 0.
  int Entry(SchemeEntry entry) const;
  // Stores the value (colours are kept to 0-15, the fill character to a byte).
  // Returns false, changing nothing, for an entry outside 0-17.
  bool SetEntry(SchemeEntry entry, int value);

  // Convenience readings.
  std::uint8_t Colour(SchemeEntry entry) const { return static_cast<std::uint8_t>(Entry(entry) & 0x0F); }
  bool Switch(SchemeEntry entry) const { return Entry(entry) != 0; }
  std::uint8_t Attr(SchemeEntry foreground, SchemeEntry background) const;

 private:
  std::array<int, EntryCount> entries_{};
};

}  // namespace marletcal
