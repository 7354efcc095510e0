#pragma once

#include <string>

#include "vprinter/sheet_raster.h"

namespace marletcal {

// Writes the raster as an 8-bit RGB PNG file; the error, or empty.
std::string WritePng(const SheetRaster& raster, const std::string& path);

}  // namespace marletcal
