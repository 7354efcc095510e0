#pragma once

namespace marletcal {

// The mechanical errors the virtual printer has, in steps of StepDots. A line
// printed right to left lands (BidiError - bidirectional offset) steps to the
// right of where it should; a coloured line lands (ColourError - black/colour
// offset) steps to the right of the black ones. The matching offset cancels
// the error.
struct FaultModel {
  int BidiError = 6;
  int ColourError = -2;
};

inline constexpr int StepDots = 2;

}  // namespace marletcal
