#pragma once

#include <cstdint>

namespace marletcal {

class Form;
class TextBox;

// Accepted calibration values lie in -20..20, black/colour alignment values
// in -8..8.
inline constexpr std::int16_t CalibrationLimit = 20;
inline constexpr std::int16_t AlignmentLimit = 8;

// Reads the typed text of the box into target (the rounded number, or the
// sentinel limit + 1 when the text is empty or reads as 0 without being "0").
// A value outside -limit..limit, or one that does not fit 16 bits, is
// refused: the box is emptied and the screen's range dialog is shown over it.
// Returns whether the value was accepted.
bool ValidateOffset(TextBox& box, std::int16_t limit, std::int16_t& target, Form& rangeDialog);

}  // namespace marletcal
