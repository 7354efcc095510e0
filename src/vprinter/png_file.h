#pragma once

#include <string>

#include "vprinter/sheet_raster.h"
#include "vprinter/unique_fd.h"
#include "vprinter/vprinter_error.h"

namespace marletcal {

// Writes the raster as a PNG to the file (and closes it), quickly compressed:
// with a palette when the sheet has at most 256 colours, as it has but for
// many overlapping inks, else as 8-bit RGB. `name` is for the error; the
// error, if any.
VprinterError WritePng(const SheetRaster& raster, UniqueFd file, const std::string& name);

}  // namespace marletcal
