#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "read/decoding/grey_image.h"

namespace marletcal {

// A phone stores a photo as its sensor saw it and says in the Exif
// Orientation tag how to turn it for showing: 1 as stored, 2 mirrored, 3
// turned half a turn, 4 flipped, 5 to 8 the same with rows and columns
// swapped (6: a quarter turn clockwise, 8: anticlockwise).

// The tag from a JPEG's APP1 segment ("Exif\0\0" and a TIFF structure), or 1
// when it has none or is not Exif.
int ExifOrientation(std::span<const std::uint8_t> app1);

// The image as it is meant to be seen. The pixels are copied once for a
// turn, in place for the rest.
GreyImage Oriented(GreyImage image, int orientation);

}  // namespace marletcal
