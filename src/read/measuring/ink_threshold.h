#pragma once

#include <cstdint>

#include "read/measuring/ink_image.h"

namespace marletcal {

// The ink level above which a pixel is taken for ink: a share of the
// darkest ink on the sheet, so that blur and magenta still count, and never so
// low that noise on bare paper does.
std::uint8_t InkThreshold(const InkImage& ink);

}  // namespace marletcal
