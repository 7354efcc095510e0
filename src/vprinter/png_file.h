#pragma once

#include <string>

#include "vprinter/sheet_raster.h"

namespace marletcal {

// Writes the raster as a PNG to `fd` (which it closes), quickly compressed:
// with a palette when the sheet has at most 256 colours, as it has but for
// many overlapping inks, else as 8-bit RGB. `name` is for the error; the
// error, or empty.
std::string WritePng(const SheetRaster& raster, int fd, const std::string& name);

}  // namespace marletcal
