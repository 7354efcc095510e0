#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vprinter/sheet_raster.h"

namespace marletcal {

// Image files made from an RGB raster in the layouts a scanner or a camera
// writes, for the decoders' tests. A grey layout stores the raster's grey
// (GreyOf); an alpha layout stores white pixels as fully transparent black,
// so that the grey a decoder gives is the same in every layout.
enum class SampleLayout { Grey, GreyAlpha, Rgb, RgbAlpha, Palette };

struct FileLayout {
  SampleLayout Samples = SampleLayout::Grey;
  int BitDepth = 8;        // 8 or 16; a palette is 8
  double DotsPerInch = 0;  // 0: no resolution tag
  bool Interlaced = false; // PNG: Adam7
  bool Tiled = false;      // TIFF: tiles instead of strips
  bool Deflated = false;   // TIFF: compressed
  int ExifOrientation = 0; // JPEG: an Exif segment with this Orientation (1 to 8); 0 none
  bool Progressive = false; // JPEG: in several scans of rising detail
};

using FileBytes = std::vector<std::uint8_t>;

FileBytes PngBytes(const SheetRaster& raster, const FileLayout& layout);
FileBytes TiffBytes(const SheetRaster& raster, const FileLayout& layout);
// P2 or P5 for a grey layout, P3 or P6 for RGB; `plain` for the ASCII forms.
// A depth of 16 writes a maximum value of 65535.
FileBytes PnmBytes(const SheetRaster& raster, const FileLayout& layout, bool plain);
// Grey or RGB (YCbCr inside); the resolution goes in the JFIF header.
FileBytes JpegBytes(const SheetRaster& raster, const FileLayout& layout, int quality);

void WriteBytes(const std::string& path, const FileBytes& bytes);

}  // namespace marletcal
