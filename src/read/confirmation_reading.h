#pragma once

#include "read/measured_band.h"
#include "read/sheet_reading.h"
#include "read/upright_ink.h"

namespace marletcal {

// A confirmation: its label lines in one band, every second one printed right
// to left or in colour. The offset of every second line against the ones
// beside it is what the confirmed value leaves; the same whichever way up the
// sheet lies. Lines of two inks make it the black/colour confirmation.
SheetResult ReadConfirmation(const MeasuredBand& band, const UprightFrame& frame);

}  // namespace marletcal
