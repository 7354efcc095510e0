#pragma once

#include <cstddef>

namespace marletcal {

// The offsets a pattern prints, one row each, top to bottom: First, then
// First + Step and so on down to Last. The sheet reader takes the rows'
// values from here too.
struct PatternRows {
  int First;
  int Last;
  int Step;  // negative: the values fall down the page

  constexpr std::size_t Count() const { return static_cast<std::size_t>((Last - First) / Step + 1); }
  constexpr int ValueAt(std::size_t row) const { return First + static_cast<int>(row) * Step; }
};

inline constexpr PatternRows CalibrationPatternRows{.First = 20, .Last = -20, .Step = -2};
inline constexpr PatternRows ColourPatternRows{.First = 8, .Last = -8, .Step = -1};

// A confirmation prints its value on this many label lines, alternating
// between the two directions or the two inks.
inline constexpr int ConfirmationLabelLines = 8;

}  // namespace marletcal
