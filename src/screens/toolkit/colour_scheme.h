#pragma once

#include <array>
#include <cstdint>

namespace marletcal {

// The display-wide colour scheme: 18 entries that belong to the whole screen,
// not to a form. Entries 3 and 15 are switches (0 off, anything else on),
// entry 7 holds a code page 437 character, every other entry a colour 0-15.
class ColourScheme {
 public:
  static constexpr int EntryCount = 18;

  static constexpr int AccessKeyLetter = 0;        // access-key letter in button captions
  static constexpr int ActiveFrameBack = 1;
  static constexpr int ActiveFrameFore = 2;
  static constexpr int ActiveShadow = 3;           // switch: shadow under the active form
  static constexpr int ButtonCaption = 4;
  static constexpr int DesktopBack = 5;
  static constexpr int DesktopFore = 6;
  static constexpr int DesktopFill = 7;            // character
  static constexpr int DisabledItems = 8;
  static constexpr int MenuBack = 9;
  static constexpr int MenuText = 10;
  static constexpr int SelectedMenuBack = 11;
  static constexpr int SelectedMenuText = 12;
  static constexpr int ScrollBarBack = 13;
  static constexpr int ScrollBarFore = 14;
  static constexpr int ThreeDimensional = 15;      // switch
  static constexpr int ActiveTitleBack = 16;       // frame and title of the active form
  static constexpr int ActiveTitleFore = 17;

  ColourScheme();  // the defaults

  // Entry value; out-of-range entries read as 0.
  int Entry(int entry) const;
  // Stores the value (colours are kept to 0-15, the fill character to a byte).
  // Returns false, changing nothing, for an entry outside 0-17.
  bool SetEntry(int entry, int value);

  // Convenience readings.
  std::uint8_t Colour(int entry) const { return static_cast<std::uint8_t>(Entry(entry) & 0x0F); }
  bool Switch(int entry) const { return Entry(entry) != 0; }
  std::uint8_t Attr(int foregroundEntry, int backgroundEntry) const;

 private:
  std::array<int, EntryCount> entries_{};
};

}  // namespace marletcal
