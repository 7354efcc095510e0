#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "read/measuring/measured_band.h"
#include "read/measuring/sheet_reading.h"
#include "read/measuring/upright_ink.h"

namespace marletcal {

// A confirmation: its label lines in one band, every second one printed right
// to left or in colour. The offset of every second line against the ones
// beside it is what the confirmed value leaves; the same whichever way up the
// sheet lies. Lines of two inks make it the black/colour confirmation.
// In line art (black and white only, the scanner's 1-bit mode) magenta comes
// out as black or as a dither of it: lines that look alike there may be of
// either ink, and the sheet is refused rather than named.
enum class ScanTones { Grey, LineArt };
SheetResult ReadConfirmation(const MeasuredBand& band, const UprightFrame& frame, ScanTones tones);

// Line art: nearly every pixel pure black or pure white, from the count of
// pixels neither black nor white among all.
ScanTones TonesOf(std::size_t greys, std::size_t pixels);
std::size_t GreyPixels(std::span<const std::uint8_t> pixels);

}  // namespace marletcal
